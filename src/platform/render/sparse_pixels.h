// Pixels kept as runs of their visible ones only, blended straight into a 32-bit surface.
//
// SDL's software renderer blends every pixel of a copy, seen or not, and resamples a scaled
// copy on every frame. A layer drawn from runs costs in proportion to what it shows: opaque
// runs are copied as they are, translucent ones blended, transparent pixels cost nothing. A
// magnified pattern is resampled once, at the size it is shown. The pixels are kept in the
// target's own layout, so a layer is made for one pixel format.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/texture.h"

namespace render {

class SparsePixels {
public:
    SparsePixels() = default;
    // Whether pixels can be kept and blended for `format`: 32 bits, one byte a channel.
    static bool Supports(const SDL_PixelFormat* format);
    // `rgba`: `height` rows of `width` straight-alpha pixels, top row first.
    static SparsePixels FromRows(const engine::Color32* rgba, int width, int height,
                                 const SDL_PixelFormat& format);
    // The whole texture resampled to `width` x `height` (top row first) with its filter mode;
    // a repeating texture wraps around at its edges, so its tiles join without a seam.
    static SparsePixels Resampled(const engine::Texture2D& texture, int width, int height,
                                  const SDL_PixelFormat& format);

    int width() const { return width_; }
    int height() const { return height_; }
    Uint32 format() const { return layout_.format; }  // the SDL pixel format made for
    size_t visiblePixels() const { return pixels_.size(); }

    // Blends the part `source` of these pixels with its top-left corner at (`x`, `y`) of
    // `target`, inside `clip`, each pixel's colour and alpha multiplied by `tint`, as SDL
    // blends a texture with colour and alpha modulation. False, drawing nothing, when
    // `target` has another pixel format than the one these pixels were made for.
    bool BlendInto(SDL_Surface* target, SDL_Rect source, int x, int y, SDL_Rect clip,
                   SDL_Color tint) const;

private:
    struct Span {
        uint16_t x = 0, length = 0;
        bool opaque = false;  // every pixel of it
        uint32_t first = 0;   // index of its first pixel in pixels_
    };
    struct Layout {
        Uint32 format = 0;
        Uint8 r = 0, g = 0, b = 0, a = 0;  // bit offsets; `a` is the fourth byte
        bool targetHasAlpha = false;
    };
    static Layout LayoutOf(const SDL_PixelFormat& format);
    void AddRow(const engine::Color32* row);

    int width_ = 0, height_ = 0;
    Layout layout_;
    std::vector<uint32_t> rowStart_;  // index of each row's first span; one more at the end
    std::vector<Span> spans_;
    std::vector<Uint32> pixels_;  // in the target's layout, alpha in the fourth byte
};

}  // namespace render
