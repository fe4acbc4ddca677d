/*
 * Turns PNG and JPEG bytes into bottom-up RGBA pixels, and textures back into PNG. DecodeImage
 * picks the decoder by signature and owns the objects it works on, because libpng and libjpeg
 * report errors here by longjmp back into DecodePng or DecodeJpeg. Both check the claimed size
 * before they allocate pixels. A texture is changed only by Fill, after a decode has fully
 * succeeded; the asynchronous path decodes on a worker and leaves Fill to the main thread. SVG
 * bytes branch off earlier, in TextureFromBytes.
 */
#include "platform/engine/assets/image_codec.h"

#include <jerror.h>  // needs jpeglib.h first
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <semaphore>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/render/svg/svg_picture.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "pixels are copied as packed RGBA8");

namespace {

// Both limits are needed: 16384x1024 is exactly maxPixels and passes, while 16384x1025 has allowed
// sides but too many pixels. The 64-bit parameters keep w * h from wrapping for any 32-bit sizes.
bool WithinLimits(uint64_t w, uint64_t h, std::string& error) {
    if (w == 0 || h == 0) {
        error = "empty picture";
        return false;
    }
    if (w > ImageLimits::maxSide || h > ImageLimits::maxSide || w * h > ImageLimits::maxPixels) {
        error = "picture too large (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        return false;
    }
    return true;
}

// ---- PNG ----

// The filtered rows a PNG's compressed data must unpack to, at the least, compared with what
// `size` bytes can unpack to at the most.
bool PlausiblePngSize(uint64_t w, uint64_t h, int depth, int colorType, size_t size,
                      std::string& error) {
    // Grey and palette pictures keep one channel.
    int channels = 1;
    if (colorType == 2)
        channels = 3;  // RGB
    else if (colorType == 4)
        channels = 2;  // grey + alpha
    else if (colorType == 6)
        channels = 4;  // RGBA
    // Bits are rounded up to whole bytes, plus one filter byte per row. A 100x100 RGBA picture at
    // depth 8 has rows of 401 bytes, 40100 in all, so at a ratio of 1100 it needs a file of at
    // least 37 bytes.
    const uint64_t rowBytes = (w * channels * std::max(depth, 1) + 7) / 8 + 1;
    if (rowBytes * h > uint64_t{size} * ImageLimits::maxPngRatio) {
        error = "picture data too short for its size (" + std::to_string(w) + "x" +
                std::to_string(h) + ")";
        return false;
    }
    return true;
}

// Serves libpng as both its read source and its error target. The data is borrowed from the
// caller, and pos never passes size.
struct PngReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    std::string error;
    std::vector<png_bytep> rows;
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    // Comparing with what is left, rather than adding n to pos, cannot overflow. png_error does
    // not return, so the copy below runs only when enough bytes remain.
    if (n > r->size - r->pos) png_error(png, "truncated data");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

// libpng requires that an error handler does not return. The text is copied first because
// DecodeImage reads it after the png struct has been destroyed.
void PngError(png_structp png, png_const_charp message) {
    static_cast<PngReader*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// Warnings are dropped, so a PNG that only causes warnings still decodes, unlike a JPEG.
void PngWarning(png_structp, png_const_charp) {}

// Every C++ object touched after setjmp lives in `r` or `out`, owned by the caller, so a
// longjmp out of libpng skips no destructor.
bool DecodePng(PngReader& r, DecodedImage& out) {
    // The size is checked from the header chunk before libpng reads further, so a small
    // file claiming a huge picture is refused at once.
    if (r.size >= 26 && std::memcmp(r.data + 12, "IHDR", 4) == 0) {
        auto be32 = [](const uint8_t* p) {
            return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
        };
        // The 8-byte signature, chunk length and chunk type take 16 bytes; width, height, depth
        // and colour type follow at 16, 20, 24 and 25, hence the minimum of 26. Data without this
        // layout goes on to libpng, and the size is checked again after png_read_info.
        const uint64_t w = be32(r.data + 16), h = be32(r.data + 20);
        if (!WithinLimits(w, h, r.error)) return false;
        if (!PlausiblePngSize(w, h, r.data[24], r.data[25], r.size, r.error)) return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // An error in any later libpng call comes back here with a nonzero value. The two pointers are
    // not changed after setjmp, so they still hold good values for the cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &r, PngRead);
    png_set_user_limits(png, ImageLimits::maxSide, ImageLimits::maxSide);
    png_set_chunk_malloc_max(png, 64u << 20);
    png_read_info(png, info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, nullptr, nullptr, nullptr);
    if (!WithinLimits(w, h, r.error)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // These steps bring every colour type to 8-bit RGBA: palette and grey become RGB, low depths
    // are widened, 16 bits are cut to 8, and transparency entries become alpha. The filler then
    // adds an opaque alpha where there is none.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow all the transformations above, so that the row size read next is that of the
    // converted rows.
    png_read_update_info(png, info);
    // libpng writes this many bytes through each row pointer; a longer row would run over its
    // neighbour or past the vector.
    if (png_get_rowbytes(png, info) != size_t{w} * 4) png_error(png, "unexpected row layout");

    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels.resize(size_t{w} * h);
    r.rows.resize(h);
    // Flips the picture: with w = 4 and h = 3, file row 0 is written at pixel 8 and file row 2 at
    // pixel 0.
    for (png_uint_32 y = 0; y < h; ++y)
        r.rows[y] = reinterpret_cast<png_bytep>(&out.pixels[size_t{h - 1 - y} * w]);
    png_read_image(png, r.rows.data());
    // Reads on to the end of the file's chunks, so data cut off after the last pixel row is still
    // refused.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Nothing to flush for a memory buffer, but a null pointer would make libpng use its default,
// which treats the io pointer as a FILE.
void PngFlush(png_structp) {}

// The caller owns out and rows so that a longjmp skips no destructor. After a failure out may hold
// part of a file, which EncodeToPNG discards.
bool EncodePng(const Texture2D& t, Bytes& out, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    const int w = t.width(), h = t.height();
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // libpng's row type is not const, though writing leaves the caller's pixels unchanged.
    auto* base = const_cast<Color32*>(t.pixels().data());
    rows.resize(h);
    for (int y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(base + static_cast<size_t>(h - 1 - y) * w);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---- JPEG ----

struct JpegError {
    // Must stay the first member: libjpeg holds a pointer to mgr, and the handlers cast it back to
    // JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

// Replaces libjpeg's default handler, which would end the process. The message is formatted before
// the jump, while cinfo is still alive.
void JpegErrorExit(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    cinfo->err->format_message(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

// libjpeg only warns about corrupt data (a truncated stream padded with grey, a bad Huffman
// code, a broken progression) and decodes on; any warning ends the decode as corrupt.
void JpegMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace messages
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    if (cinfo->err->msg_code == JWRN_JPEG_EOF)
        std::strcpy(e->message, "truncated data");
    else
        cinfo->err->format_message(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

// Called between scans while a progressive picture is read in: refuses one with too many.
void JpegProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > ImageLimits::maxJpegScans) {
        auto* e = reinterpret_cast<JpegError*>(cinfo->err);
        std::snprintf(e->message, sizeof e->message, "more than %d scans",
                      ImageLimits::maxJpegScans);
        std::longjmp(e->jump, 1);
    }
}

// Size refusals are written to error and library failures to err.message; DecodeImage looks at
// them in that order.
bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out, JpegError& err,
                std::string& error) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegMessage;
    // The error manager and this jump target must be ready before jpeg_create_decompress, which
    // can already report an error.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = JpegProgress;
    // Set after the create call, which clears the struct apart from its error pointer and client
    // data and makes the memory manager used on the next line.
    cinfo.progress = &progress;
    cinfo.mem->max_memory_to_use = static_cast<long>(ImageLimits::maxJpegWorkBytes);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!WithinLimits(cinfo.image_width, cinfo.image_height, error)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Must stand between reading the header, which sets a default, and starting the decode. It is
    // a libjpeg-turbo format with opaque alpha; a source it cannot convert, such as CMYK, ends in
    // an error.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const size_t w = cinfo.output_width, h = cinfo.output_height;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels.resize(w * h);
    while (cinfo.output_scanline < h) {
        // output_scanline is the next file row and is advanced by each read, so with h = 3 the
        // rows land at 2, 1, 0.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&out.pixels[(h - 1 - cinfo.output_scanline) * w]);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Reads to the end of the picture; a warning raised here still makes the whole decode fail,
    // though all rows are filled.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

// Null or too short data gives Unknown instead of being read.
ImageFormat DetectImageFormat(const uint8_t* data, size_t size) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data && size >= 8 && std::memcmp(data, png, 8) == 0) return ImageFormat::Png;
    if (data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::optional<DecodedImage> DecodeImage(const uint8_t* data, size_t size, std::string* error) {
    DecodedImage out;
    std::string why;
    bool ok = false;
    switch (DetectImageFormat(data, size)) {
        case ImageFormat::Png: {
            PngReader r;
            r.data = data;
            r.size = size;
            ok = DecodePng(r, out);
            why = r.error;
            break;
        }
        case ImageFormat::Jpeg: {
            JpegError err;
            ok = DecodeJpeg(data, size, out, err, why);
            if (!ok && why.empty()) why = err.message;
            break;
        }
        case ImageFormat::Unknown:
            why = "not a PNG or JPEG picture";
            break;
    }
    if (!ok) {
        // error is written only on failure, with a general text when the decoder left no reason.
        if (error) *error = why.empty() ? "bad picture data" : why;
        return std::nullopt;
    }
    return out;
}

namespace {

// Gives "image not loaded into star: truncated data", or "image not loaded: truncated data" for an
// unnamed texture.
void WarnNotLoaded(const std::string& name, const std::string& error) {
    Debug::LogWarning("image not loaded" + (name.empty() ? std::string() : " into " + name) + ": " +
                      error);
}

// The size is set first, then the decoded vector is moved in; it must hold exactly width * height
// pixels.
void Fill(Texture2D& texture, DecodedImage&& image) {
    texture.Resize(image.width, image.height);
    texture.mutablePixels() = std::move(image.pixels);
    texture.Apply();
}

}  // namespace

bool LoadImage(Texture2D& texture, const uint8_t* data, size_t size) {
    std::string error;
    auto image = DecodeImage(data, size, &error);
    if (!image) {
        WarnNotLoaded(texture.name, error);
        return false;
    }
    Fill(texture, std::move(*image));
    return true;
}

// The worker owns the bytes and shares the request, so the caller may drop either. The work scope
// is created before the thread starts and lasts until the thread's function object is destroyed.
std::shared_ptr<ImageDecodeRequest> DecodeImageAsync(Bytes bytes, std::string name) {
    auto request = std::make_shared<ImageDecodeRequest>();
    std::thread([request, bytes = std::move(bytes), name = std::move(name),
                 work = BackgroundWork::Scope()] {
        // A gallery page asks for dozens of pictures at once: a few decode at a time, so the
        // memory a decode may take is held only a few times over.
        static std::counting_semaphore<> slots(2);
        // The semaphore is shared by all requests: a third one waits here, already holding its
        // compressed bytes.
        slots.acquire();
        std::string error;
        auto image = DecodeImage(bytes.data(), bytes.size(), &error);
        slots.release();
        MainThreadQueue::Post([request, image = std::move(image), error, name]() mutable {
            if (image) {
                request->texture = std::make_shared<Texture2D>(1, 1);
                request->texture->name = name;
                Fill(*request->texture, std::move(*image));
            } else {
                request->error = error;
                WarnNotLoaded(name, error);
            }
            // Comes last, so the texture or the error is in place by the time the request counts
            // as complete.
            request->Complete();
        });
    }).detach();
    return request;
}

std::shared_ptr<Texture2D> TextureFromBytes(const Bytes& bytes, const std::string& name) {
    // Tested first because DecodeImage knows no SVG. Bytes that look like SVG but fail to parse
    // give nullptr and are not tried as PNG or JPEG.
    if (render::LooksLikeSvg(bytes.data(), bytes.size())) {
        std::string error;
        auto t = render::SvgTexture(
            render::SvgPicture::FromBytes(bytes.data(), bytes.size(), &error), name);
        if (!t) Debug::LogWarning("not a readable SVG picture: " + name + ": " + error);
        return t;
    }
    auto t = std::make_shared<Texture2D>(1, 1);
    t->name = name;
    if (!LoadImage(*t, bytes)) return nullptr;
    return t;
}

Bytes EncodeToPNG(const Texture2D& texture) {
    Bytes out;
    std::vector<png_bytep> rows;
    if (!EncodePng(texture, out, rows)) {
        Debug::LogError("PNG encoding failed for " + texture.name);
        return {};
    }
    return out;
}

std::shared_ptr<Texture2D> LoadTextureFile(const std::string& path) {
    auto bytes = File::ReadAllBytes(path);
    if (!bytes) {
        Debug::LogWarning("picture file not readable: " + path);
        return nullptr;
    }
    return TextureFromBytes(*bytes, std::filesystem::path(path).stem().string());
}

bool SaveTextureAsPNG(const Texture2D& texture, const std::string& path) {
    Bytes png = EncodeToPNG(texture);
    // The empty check keeps a failed encoding from replacing an existing file with an empty one.
    return !png.empty() && File::WriteAllBytes(path, png);
}

}  // namespace engine
