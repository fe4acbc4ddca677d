// Text shaping and rasterisation with Pango and Cairo (HarfBuzz shaping, fontconfig fonts).
//
// Arabic is shaped and laid out right to left; mixed Arabic and Latin text is ordered by the
// Unicode bidirectional algorithm. The paragraph direction comes from the first strong
// letter of the text; text without one (digits, emoji, punctuation) takes
// TextRequest::rightToLeft. Emoji are drawn in their own colours from Noto Color Emoji, and
// missing letters fall back through fontconfig.
//
// Rasterised textures hold straight (not premultiplied) RGBA: glyphs in TextRequest::color
// with coverage in alpha, emoji in their own colours, transparent elsewhere. The texture is
// the tight box of the laid-out text; lines inside it follow the request's horizontal
// alignment, and the caller places the box inside its rectangle. Row 0 is the bottom line of
// pixels, as for every Texture2D.
//
// Results are cached by request content (least recently used first out, bounded by bytes).
// Cached textures are shared: never modify one. Main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/engine/draw_list.h"

namespace engine {

class TextRenderer {
public:
    // Size in pixels of the laid-out text (the size of the texture Rasterize returns).
    static Vector2 Measure(const TextRequest& request);
    // nullptr for empty text.
    static std::shared_ptr<Texture2D> Rasterize(const TextRequest& request);

    static void SetCacheBudget(size_t bytes);  // default 16 MiB of pixels, 2,048 entries
    static size_t cacheBytes();
    static size_t cacheEntries();
    static void ClearCache();

    // Largest font size and texture side accepted; requests beyond are clamped.
    static constexpr float maxFontSize = 512;
    static constexpr int maxTextureSide = 8192;
};

// Makes TextService::Measure and TextService::Rasterize use the TextRenderer.
void InstallTextService();

}  // namespace engine
