/*
 * Checks decoding of PNG and JPEG data, the refusal of damaged or oversized pictures, and saving
 * and loading of files. WritePng and WriteJpeg build their input directly with libpng and libjpeg,
 * so the decoder is not judged merely by the engine's own encoder. File rows run from the top down
 * while texture rows run from the bottom up, and many checks compare across that flip. Several
 * helpers alter valid JPEG bytes to make headers that lie or data that breaks off. The last tests
 * need the engine fixture for its data folder, log and frame driver.
 */
#include "platform/engine/assets/image_codec.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <filesystem>
#include <functional>

#include "platform/engine/random.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// The write callback for libpng, which hands over the file in pieces; the pointer registered with
// png_set_write_fn is the Bytes that collects them.
void AppendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Writes a PNG with raw libpng. `rows` are top-down, already in the file's sample layout.
// With `headerOnly` the file stops after the header chunks.
Bytes WritePng(int w, int h, int colorType, int depth, const std::vector<Bytes>& rows,
               const std::function<void(png_structp, png_infop)>& extra = {},
               bool headerOnly = false) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. Both pointers were set before this call and do
    // not change afterwards, so they can still be destroyed, and the caller gets empty bytes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, w, h, depth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency belong to the chunks that png_write_info writes, so they have to be
    // set before it and after the header fields.
    if (extra) extra(png, info);
    png_write_info(png, info);
    // Stopping here lets a few bytes claim a huge picture without any pixel rows having to exist.
    if (!headerOnly) {
        for (const auto& row : rows) png_write_row(png, row.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

// `configure` runs after the defaults are set (progression, scan scripts).
Bytes WriteJpeg(int w, int h, J_COLOR_SPACE space, const std::function<Bytes(int y)>& row,
                const std::function<void(jpeg_compress_struct&)>& configure = {}) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error manager must be in place before the compressor is created, since that call can
    // already report errors. The standard one ends the process on a fatal error, so callers must
    // pass valid settings.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates the memory itself and enlarges it as needed.
    // The pointer and size are final only after jpeg_finish_compress, and the caller has to free
    // the buffer.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = space == JCS_GRAYSCALE ? 1 : 3;
    cinfo.in_color_space = space;
    // The defaults depend on the input colour space, so that is set first; quality and the
    // caller's changes then override them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    if (configure) configure(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < h; ++y) {
        // The row must stay alive while libjpeg reads through p, and it must hold width times
        // components bytes.
        Bytes r = row(y);
        JSAMPROW p = r.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

// Top row: black, blue, red; bottom row: white, half-transparent green, a grey-blue.
const Color32 kTop[3] = {{0, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}};
// The half-transparent green must come back as 0, 255, 0, 128; a decoder that multiplied colour by
// alpha would change the 255.
const Color32 kBottom[3] = {{255, 255, 255, 255}, {0, 255, 0, 128}, {10, 20, 30, 255}};

Bytes Rgba8Row(const Color32* c) {
    Bytes r;
    for (int i = 0; i < 3; ++i) r.insert(r.end(), {c[i].r, c[i].g, c[i].b, c[i].a});
    return r;
}

Bytes Rgba16Row(const Color32* c) {
    Bytes r;
    for (int i = 0; i < 3; ++i)
        for (uint8_t v : {c[i].r, c[i].g, c[i].b, c[i].a}) r.insert(r.end(), {v, v});
    return r;
}

Texture2D Decoded(const Bytes& bytes) {
    Texture2D t(1, 1);
    // ASSERT cannot be used in a function that returns a value, so the tests check the size before
    // reading pixels.
    EXPECT_TRUE(LoadImage(t, bytes));
    return t;
}

TEST(ImageCodec, PurePngColoursReadBackExactlyWithTheTopRowOnTop) {
    Texture2D t =
        Decoded(WritePng(3, 2, PNG_COLOR_TYPE_RGBA, 8, {Rgba8Row(kTop), Rgba8Row(kBottom)}));
    ASSERT_EQ(t.width(), 3);
    ASSERT_EQ(t.height(), 2);
    // Pixel (0, 0) is the bottom-left.
    EXPECT_EQ(t.GetPixel32(0, 0), kBottom[0]);
    EXPECT_EQ(t.GetPixel32(1, 0), kBottom[1]);
    EXPECT_EQ(t.GetPixel32(2, 0), kBottom[2]);
    // In a picture two rows high, y = 1 is the top row, which was written first.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(t.GetPixel32(x, 1), kTop[x]);
    // The float read of pure colours is exact, as a tracing letter compares them.
    EXPECT_EQ(t.GetPixel(0, 1), Color(0, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(1, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(t.GetPixel(2, 1), Color(1, 0, 0, 1));
}

TEST(ImageCodec, EveryPngColourTypeExpandsToTheSameRgba) {
    const Color32 opaqueTop[3] = {{0, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}};
    auto rgb = [](const Color32* c) {
        Bytes r;
        for (int i = 0; i < 3; ++i) r.insert(r.end(), {c[i].r, c[i].g, c[i].b});
        return r;
    };
    struct Case {
        const char* name;
        Bytes png;
        Color32 expectTopLeft, expectTopRight;
    };
    png_color palette[3] = {{0, 0, 0}, {0, 0, 255}, {255, 0, 0}};
    png_byte alpha[3] = {255, 40, 255};
    // The palette row holds the indices 0, 1 and 2. In the 1-bit row the pixels are read from the
    // highest bit, so 0b10100000 gives white, black, white and the five low bits are padding.
    std::vector<Case> cases = {
        {"rgb8", WritePng(3, 1, PNG_COLOR_TYPE_RGB, 8, {rgb(opaqueTop)}), kTop[0], kTop[2]},
        {"rgba16", WritePng(3, 1, PNG_COLOR_TYPE_RGBA, 16, {Rgba16Row(kTop)}), kTop[0], kTop[2]},
        {"palette with transparency",
         WritePng(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {{0, 1, 2}},
                  [&](png_structp p, png_infop i) {
                      png_set_PLTE(p, i, palette, 3);
                      png_set_tRNS(p, i, alpha, 3, nullptr);
                  }),
         kTop[0], kTop[2]},
        {"gray8",
         WritePng(3, 1, PNG_COLOR_TYPE_GRAY, 8, {{0, 128, 255}}),
         {0, 0, 0, 255},
         {255, 255, 255, 255}},
        {"gray1",
         WritePng(3, 1, PNG_COLOR_TYPE_GRAY, 1, {{0b10100000}}),
         {255, 255, 255, 255},
         {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.png.empty());
        Texture2D t = Decoded(c.png);
        ASSERT_EQ(t.width(), 3);
        EXPECT_EQ(t.GetPixel32(0, 0), c.expectTopLeft);
        EXPECT_EQ(t.GetPixel32(2, 0), c.expectTopRight);
    }
    // The index refers to the palette entry in the list above, so that entry has to stay third.
    // Its middle colour is the one given alpha 40.
    Texture2D p = Decoded(cases[2].png);
    EXPECT_EQ(p.GetPixel32(1, 0), (Color32{0, 0, 255, 40})) << "palette alpha is kept";
}

TEST(ImageCodec, JpegDecodesColourAndGreyWithRowsFlipped) {
    // Top half red, bottom half blue.
    Bytes colour = WriteJpeg(16, 16, JCS_RGB, [](int y) {
        Bytes r;
        for (int x = 0; x < 16; ++x)
            r.insert(r.end(), {uint8_t(y < 8 ? 255 : 0), 0, uint8_t(y < 8 ? 0 : 255)});
        return r;
    });
    Texture2D t = Decoded(colour);
    ASSERT_EQ(t.width(), 16);
    ASSERT_EQ(t.height(), 16);
    // Rows 13 and 2 from the bottom are file rows 2 and 13, well away from the colour change at
    // row 8. The wide limits allow for JPEG's losses.
    Color32 top = t.GetPixel32(4, 13), bottom = t.GetPixel32(4, 2);
    EXPECT_GT(top.r, 230);
    EXPECT_LT(top.b, 25);
    EXPECT_GT(bottom.b, 230);
    EXPECT_LT(bottom.r, 25);
    EXPECT_EQ(top.a, 255);

    Bytes grey = WriteJpeg(8, 8, JCS_GRAYSCALE, [](int) { return Bytes(8, 200); });
    // The single grey component must be copied into all three colours, so they are compared with
    // each other exactly.
    Color32 g = Decoded(grey).GetPixel32(3, 3);
    EXPECT_NEAR(g.r, 200, 2);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
}

TEST(ImageCodec, BadDataIsRefusedAndTheTextureIsKept) {
    Bytes png = WritePng(3, 2, PNG_COLOR_TYPE_RGBA, 8, {Rgba8Row(kTop), Rgba8Row(kBottom)});
    Bytes jpeg = WriteJpeg(64, 64, JCS_RGB, [](int y) { return Bytes(64 * 3, uint8_t(y * 4)); });
    Bytes badCrc = png;
    // A PNG ends with a 12-byte end chunk, preceded by the 4-byte checksum of the data chunk.
    // Position size - 20 is therefore in the last four data bytes, and the chunk no longer matches
    // its checksum.
    badCrc[badCrc.size() - 20] ^= 0x5a;  // inside the IDAT data
    // One pixel more than the 16384 that PicturesAtTheSideLimitAreAccepted allows, at three bytes
    // a pixel.
    Bytes wideRow(16385 * 3, 0);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // At 9000x8000 both sides are within the limit, but 72 million pixels take 288 million bytes
    // as RGBA, so the refusal has to come from the total size. The cut of 12 bytes removes exactly
    // the end chunk and leaves all pixel data in place.
    std::vector<Case> cases = {
        {"empty", {}, "not a PNG"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
        {"png signature only", Bytes(png.begin(), png.begin() + 8), ""},
        {"png cut in half", Bytes(png.begin(), png.begin() + png.size() / 2), ""},
        {"png cut before its end chunk", Bytes(png.begin(), png.end() - 12), ""},
        {"png with a damaged data chunk", badCrc, ""},
        {"jpeg cut in half", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), "truncated"},
        {"jpeg header only", Bytes(jpeg.begin(), jpeg.begin() + 4), ""},
        {"png wider than the side limit", WritePng(16385, 1, PNG_COLOR_TYPE_RGB, 8, {wideRow}), ""},
        {"png header of 9000x8000 (over the byte limit)",
         WritePng(9000, 8000, PNG_COLOR_TYPE_RGB, 8, {}, {}, true), "too large"},
        {"jpeg wider than the side limit",
         WriteJpeg(16385, 1, JCS_RGB, [&](int) { return wideRow; }), "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D t(5, 4, {1, 2, 3, 4});
        t.name = "kept";
        // The unchanged version shows that a refused load does not even mark the texture as
        // modified.
        uint64_t version = t.version();
        EXPECT_FALSE(LoadImage(t, c.bytes));
        EXPECT_EQ(t.width(), 5);
        EXPECT_EQ(t.height(), 4);
        EXPECT_EQ(t.GetPixel32(2, 2), (Color32{1, 2, 3, 4}));
        EXPECT_EQ(t.version(), version);
        std::string error;
        // Decoded a second time through the lower call, because that one gives the reason for the
        // refusal.
        EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A grey progressive picture; with `refinements` its scan script sends every AC coefficient
// in a scan of its own and refines each once: 1 + 63 + 63 valid scans.
Bytes ProgressiveJpeg(bool manyScans) {
    // Static because libjpeg keeps the pointer to the script and still reads it after the
    // configure callback has returned.
    static std::vector<jpeg_scan_info> script;
    return WriteJpeg(
        64, 64, JCS_GRAYSCALE, [](int y) { return Bytes(64, uint8_t(y * 3)); },
        [manyScans](jpeg_compress_struct& c) {
            jpeg_simple_progression(&c);
            if (!manyScans) return;
            // The first scan carries the DC coefficient alone; in a progressive file it has to
            // come before the AC scans.
            script = {{1, {0}, 0, 0, 0, 0}};
            // With ah = 0 each coefficient is sent without its lowest bit (al = 1), and with ah =
            // 1 that bit follows (al = 0). For k = 5 the entries are {5, 5, 0, 1} and later {5, 5,
            // 1, 0}.
            for (int ah = 0; ah < 2; ++ah)
                for (int k = 1; k < 64; ++k) script.push_back({1, {0}, k, k, ah, 1 - ah});
            c.scan_info = script.data();
            c.num_scans = static_cast<int>(script.size());
        });
}

// The frame header (SOF) of a JPEG claims another size.
Bytes WithJpegSize(Bytes jpeg, uint16_t w, uint16_t h) {
    for (size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            // After the two marker bytes come a 2-byte length and one precision byte, so height is
            // at offset 5 and width at 7, high byte first. A width of 16384 is written as 0x40,
            // 0x00. The compressed data stays as it was.
            jpeg[i + 5] = h >> 8, jpeg[i + 6] = h & 0xff;
            jpeg[i + 7] = w >> 8, jpeg[i + 8] = w & 0xff;
            break;
        }
    return jpeg;
}

// Garbage between two header segments: libjpeg skips it with a corrupt-data warning.
Bytes WithGarbageBeforeFrame(Bytes jpeg) {
    // The search starts after the two-byte start marker, which must remain first for the data to
    // be recognised as a JPEG.
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            jpeg.insert(jpeg.begin() + static_cast<long>(i), {0x12, 0x34, 0x56});
            // The insertion moves the marker three bytes on, so without this the loop would keep
            // finding it and never end.
            break;
        }
    return jpeg;
}

TEST(ImageCodec, HostilePicturesAreRefusedFromTheirHeadersOrFirstWarning) {
    const Bytes progressive = ProgressiveJpeg(false);
    std::string error;
    // The unaltered picture must decode, or the refusals below would prove nothing about the
    // changes made to it.
    ASSERT_TRUE(DecodeImage(progressive.data(), progressive.size(), &error)) << error;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // 16384x4096 keeps both sides within the limit but needs 256 MiB as RGBA. The 1-bit PNG would
    // need just 8 MiB in its own format, so the limit has to count decoded size. 4096x4096 needs
    // 64 MiB and is not too large, which leaves the missing data as the reason.
    const Case cases[] = {
        {"progressive jpeg claiming 16384x4096", WithJpegSize(progressive, 16384, 4096),
         "too large"},
        {"progressive jpeg cut short", Bytes(progressive.begin(), progressive.end() - 40),
         "truncated"},
        {"jpeg with garbage between segments", WithGarbageBeforeFrame(progressive),
         "extraneous bytes"},
        {"progressive jpeg of 127 scans", ProgressiveJpeg(true), "more than 100 scans"},
        {"png header claiming 16384x4096",
         WritePng(16384, 4096, PNG_COLOR_TYPE_GRAY, 1, {}, {}, true), "too large"},
        {"69-byte png claiming 4096x4096",
         WritePng(4096, 4096, PNG_COLOR_TYPE_RGB, 8, {}, {}, true), "too short for its size"},
    };
    for (const auto& c : cases) {
        // Cleared so that a message from the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ImageCodec, PicturesAtTheSideLimitAreAccepted) {
    Texture2D t(1, 1);
    // The accepted side of the limit: 16384 passes here, while 16385 is refused above.
    EXPECT_TRUE(LoadImage(t, WritePng(16384, 1, PNG_COLOR_TYPE_RGB, 8, {Bytes(16384 * 3, 7)})));
    EXPECT_EQ(t.width(), 16384);
    EXPECT_EQ(t.GetPixel32(16383, 0), (Color32{7, 7, 7, 255}));
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    Texture2D original(37, 23);
    // A fixed seed gives the same pixels on each run. Alpha is random as well, so colours under
    // low alpha must survive unchanged, and the unequal sides would expose swapped dimensions.
    Random::InitState(1);
    for (auto& p : original.mutablePixels())
        p = {uint8_t(Random::Range(0, 256)), uint8_t(Random::Range(0, 256)),
             uint8_t(Random::Range(0, 256)), uint8_t(Random::Range(0, 256))};
    Bytes png = EncodeToPNG(original);
    ASSERT_EQ(DetectImageFormat(png.data(), png.size()), ImageFormat::Png);
    Texture2D copy(2, 2);
    ASSERT_TRUE(LoadImage(copy, png));
    EXPECT_EQ(copy.width(), 37);
    EXPECT_EQ(copy.height(), 23);
    EXPECT_EQ(copy.pixels(), original.pixels());
}

// The tests above work on bytes in memory; these also need the data folder, the log and the
// driver.
class ImageFilesTest : public rubo_test::EngineTest {};

TEST_F(ImageFilesTest, SavedPictureLoadsBackAndReplacesAnOlderFileWholly) {
    namespace fs = std::filesystem;
    std::string path = dataDir() + "/captures/today/shot.png";
    // The larger picture is saved first, so that leftovers of it would show if the second save did
    // not replace the file completely.
    Texture2D big(40, 40, {9, 8, 7, 255});
    Texture2D small(2, 3, {0, 0, 255, 255});
    ASSERT_TRUE(SaveTextureAsPNG(big, path));
    ASSERT_TRUE(SaveTextureAsPNG(small, path));
    auto loaded = LoadTextureFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "shot");
    EXPECT_EQ(loaded->width(), 2);
    EXPECT_EQ(loaded->GetPixel(1, 2), Color(0, 0, 1, 1));
    int files = 0;
    // Counts regular files in the target folder, so anything other than the picture itself raises
    // the total above 1.
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        files += !!e.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST_F(ImageFilesTest, DecodingOnAWorkerCompletesOnTheMainThread) {
    auto good = DecodeImageAsync(
        WritePng(3, 2, PNG_COLOR_TYPE_RGBA, 8, {Rgba8Row(kTop), Rgba8Row(kBottom)}), "thumb");
    auto bad = DecodeImageAsync(Bytes{'n', 'o'}, "bad");
    // Holds even if the worker has already finished, because no frame has run since the request to
    // deliver the result.
    EXPECT_FALSE(good->isDone()) << "completes through the main-thread queue only";
    ASSERT_TRUE(driver.Until([&] { return good->isDone() && bad->isDone(); }, 10));
    ASSERT_TRUE(good->texture);
    EXPECT_EQ(good->texture->name, "thumb");
    EXPECT_EQ(good->texture->GetPixel32(2, 1), kTop[2]);
    // A failed decode also becomes done, with no texture and the reason in error, so waiting on
    // isDone does not hang.
    EXPECT_FALSE(bad->texture);
    EXPECT_NE(bad->error.find("not a PNG"), std::string::npos);
}

TEST_F(ImageFilesTest, MissingOrUnwritablePathsFailQuietly) {
    EXPECT_FALSE(LoadTextureFile(dataDir() + "/none.png"));
    EXPECT_TRUE(log.Contains("none.png"));
    EXPECT_FALSE(File::ReadAllBytes(dataDir() + "/none.png"));
    ASSERT_TRUE(File::WriteAllText(dataDir() + "/file", "x"));
    // The parent of this path is an ordinary file, so the write cannot succeed, and the check
    // after it shows that the file kept its contents.
    EXPECT_FALSE(File::WriteAllText(dataDir() + "/file/inside", "y")) << "a file is no folder";
    EXPECT_EQ(File::ReadAllText(dataDir() + "/file"), "x");
}

}  // namespace
