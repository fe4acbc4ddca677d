/*
 * Copies pixels between Cairo image surfaces and textures, converting alpha and row order on the
 * way. Both directions walk the surface by its stride and mirror the row index as h - 1 - y, so a
 * picture sent there and back keeps its orientation. The alpha arithmetic is rounded to 8 bits, so
 * faint colours may come back slightly changed.
 */
#include "platform/render/text/cairo_texture.h"

#include <algorithm>

namespace engine {

std::vector<Color32> PixelsFromCairoSurface(cairo_surface_t* surface) {
    // Finishes pending drawing before the memory is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<Color32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may exceed 4 * w, so rows are found through the byte pointer.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        Color32* dst = &pixels[static_cast<size_t>(h - 1 - y) * w];
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Nothing can be recovered from zero alpha, and the division below needs a nonzero
            // one.
            if (a == 0) {
                dst[x] = {0, 0, 0, 0};
                continue;
            }
            // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives (16320 + 64) / 128 = 128.
            // The cap covers channels larger than their alpha.
            auto un = [a](uint32_t c) {
                return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            dst[x] = {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff),
                      static_cast<uint8_t>(a)};
        }
    }
    return pixels;
}

std::shared_ptr<Texture2D> TextureFromCairoSurface(cairo_surface_t* surface) {
    auto texture = std::make_shared<Texture2D>(cairo_image_surface_get_width(surface),
                                               cairo_image_surface_get_height(surface));
    texture->mutablePixels() = PixelsFromCairoSurface(surface);
    return texture;
}

cairo_surface_t* CairoSurfaceFromTexture(const Texture2D& texture) {
    const int w = texture.width(), h = texture.height();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto& pixels = texture.pixels();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const Color32* src = &pixels[static_cast<size_t>(h - 1 - y) * w];
        for (int x = 0; x < w; ++x) {
            uint32_t a = src[x].a;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre(src[x].r) << 16) | (pre(src[x].g) << 8) | pre(src[x].b);
        }
    }
    // Tells Cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace engine
