/*
 * Turns a texture into PNG bytes with libpng's simplified API, and stores them in a file. WritePng
 * relies on EncodePng returning no bytes on failure, after logging the reason.
 */
#include "platform/render/png_writer.h"

#include <png.h>

#include <cstring>

#include "platform/engine/file.h"
#include "platform/engine/log.h"

namespace render {

std::vector<uint8_t> EncodePng(const engine::Texture2D& texture) {
    png_image image;
    // libpng wants the fields that are not set below to be zero.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = PNG_FORMAT_RGBA;
    // Screenshots are taken inside runs: favour speed over the last bytes of size.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Rows are stored bottom row first: a negative stride tells libpng so.
    const auto* pixels = reinterpret_cast<const uint8_t*>(texture.pixels().data());
    // A picture 100 pixels wide has a stride of 400, passed as -400.
    png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // With no buffer, libpng only reports the size needed; the second call encodes into a buffer
    // of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr)) {
        engine::Debug::LogError(std::string("PNG encoding failed: ") + image.message);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, nullptr)) {
        engine::Debug::LogError(std::string("PNG encoding failed: ") + image.message);
        return {};
    }
    // The second call sets size to the bytes it really wrote.
    out.resize(size);
    return out;
}

bool WritePng(const engine::Texture2D& texture, const std::string& path) {
    std::vector<uint8_t> bytes = EncodePng(texture);
    if (bytes.empty()) return false;
    std::string error;
    if (!engine::File::WriteAllBytes(path, bytes, &error)) {
        engine::Debug::LogError("cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace render
