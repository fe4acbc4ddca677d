/*
 * Turns an image into runs of its non-transparent pixels, row by row, and blends those runs into a
 * 32-bit surface. FromRows and Resampled both feed rows, top first, to AddRow, which appends to
 * three linked arrays: row starts index the spans, and spans index the packed pixels. Each factory
 * then closes the row index with one extra entry, which BlendInto needs to find the end of the
 * last row. A format should pass Supports beforehand, because LayoutOf works out the alpha offset
 * without checking the masks.
 */
#include "platform/render/sparse_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/surface_blend.h"

namespace render {

using engine::Color32;

namespace {

// One texel of a texture (rows bottom-up), its coordinates wrapped or clamped.
struct Texels {
    const std::vector<Color32>& bottomUp;
    int width, height;
    bool repeat;
    Color32 At(int x, int y) const {  // y counted from the top
        if (repeat) {
            // The remainder keeps the sign of x in C++, so the width is added and the remainder
            // taken again: with width 4, -1 gives -1, then 3, the last column.
            x = ((x % width) + width) % width;
            y = ((y % height) + height) % height;
        } else {
            x = std::clamp(x, 0, width - 1);
            y = std::clamp(y, 0, height - 1);
        }
        // Flips the row, as y counts from the top while storage starts at the bottom: y = 0 reads
        // row height - 1.
        return bottomUp[static_cast<size_t>(height - 1 - y) * width + x];
    }
};

// Bilinear sample weighted by alpha, so transparent texels lend no colour to their
// neighbours' edges.
Color32 Bilinear(const Texels& t, float u, float v) {
    // Floor, not a cast, because u and v can fall below zero at the edges: -0.25 must give texel
    // -1 with fx 0.75, where a cast would give texel 0 and a negative fraction.
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const float fx = u - x0, fy = v - y0;
    const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    const Color32 c[4] = {t.At(x0, y0), t.At(x0 + 1, y0), t.At(x0, y0 + 1), t.At(x0 + 1, y0 + 1)};
    float r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < 4; ++i) {
        const float wa = w[i] * c[i].a;
        // Sums colour times alpha, so dividing by the summed alpha below restores straight colour.
        // Half opaque white and half transparent black gives a = 127.5 and r = 255, stored as
        // white with alpha 128 rather than as grey.
        r += wa * c[i].r, g += wa * c[i].g, b += wa * c[i].b, a += wa;
    }
    // Such an alpha would round to 0 anyway, and returning here also keeps the divisions below
    // away from zero.
    if (a < 0.5f) return {0, 0, 0, 0};
    auto q = [](float x) { return static_cast<uint8_t>(std::clamp(x + 0.5f, 0.0f, 255.0f)); };
    return {q(r / a), q(g / a), q(b / a), q(a)};
}

}  // namespace

bool SparsePixels::Supports(const SDL_PixelFormat* f) {
    if (!f || f->BytesPerPixel != 4) return false;
    // A channel has to fill exactly eight bits from its shift, so formats with wider or narrower
    // channels are refused. A missing alpha mask is accepted, since the fourth byte is then simply
    // spare.
    auto byteMask = [](Uint32 mask, Uint8 shift) { return mask == (0xFFu << shift); };
    return byteMask(f->Rmask, f->Rshift) && byteMask(f->Gmask, f->Gshift) &&
           byteMask(f->Bmask, f->Bshift) && (f->Amask == 0 || byteMask(f->Amask, f->Ashift));
}

SparsePixels::Layout SparsePixels::LayoutOf(const SDL_PixelFormat& f) {
    // The three colour bytes take three of the offsets 0, 8, 16, 24; alpha takes the fourth.
    const int alpha = 48 - f.Rshift - f.Gshift - f.Bshift;
    // The four offsets add up to 48, so what the colours leave over is alpha's: red 16, green 8
    // and blue 0 give 24.
    return {f.format, f.Rshift, f.Gshift, f.Bshift, static_cast<Uint8>(alpha), f.Amask != 0};
}

void SparsePixels::AddRow(const Color32* row) {
    // Recorded before any span is added, so row y owns the spans from rowStart_[y] up to
    // rowStart_[y + 1]. A fully transparent row adds none, and its two entries are equal.
    rowStart_.push_back(static_cast<uint32_t>(spans_.size()));
    const Layout& l = layout_;
    int x = 0;
    while (x < width_) {
        while (x < width_ && row[x].a == 0) ++x;
        if (x == width_) break;
        const bool opaque = row[x].a == 255;
        const int begin = x;
        // A run ends where opacity changes, so BlendInto can choose copy or blend once per span.
        // Alphas 0, 255, 255, 128, 0 give an opaque span at 1 of length 2 and a translucent one at
        // 3 of length 1. The length limit keeps it within uint16_t.
        while (x < width_ && row[x].a != 0 && (row[x].a == 255) == opaque && x - begin < 0xFFFF)
            ++x;
        spans_.push_back({static_cast<uint16_t>(begin), static_cast<uint16_t>(x - begin), opaque,
                          static_cast<uint32_t>(pixels_.size())});
        for (int i = begin; i < x; ++i)
            pixels_.push_back((Uint32{row[i].r} << l.r) | (Uint32{row[i].g} << l.g) |
                              (Uint32{row[i].b} << l.b) | (Uint32{row[i].a} << l.a));
    }
}

SparsePixels SparsePixels::FromRows(const Color32* rgba, int width, int height,
                                    const SDL_PixelFormat& format) {
    SparsePixels out;
    out.width_ = std::clamp(width, 0, 0xFFFF);
    out.height_ = std::max(0, height);
    out.layout_ = LayoutOf(format);
    // Sized once: a screen layer is large, and growing by doubling would hold twice its size.
    const Color32* end = rgba + static_cast<size_t>(out.width_) * out.height_;
    out.pixels_.reserve(
        static_cast<size_t>(std::count_if(rgba, end, [](const Color32& c) { return c.a != 0; })));
    out.rowStart_.reserve(static_cast<size_t>(out.height_) + 1);
    for (int y = 0; y < out.height_; ++y) out.AddRow(rgba + static_cast<size_t>(y) * width);
    out.rowStart_.push_back(static_cast<uint32_t>(out.spans_.size()));
    out.spans_.shrink_to_fit();
    out.pixels_.shrink_to_fit();
    return out;
}

SparsePixels SparsePixels::Resampled(const engine::Texture2D& texture, int width, int height,
                                     const SDL_PixelFormat& format) {
    // At least 1 each way, because the scales below divide by these sizes; at most 0xFFFF wide,
    // because spans hold 16-bit columns.
    width = std::clamp(width, 1, 0xFFFF);
    height = std::max(1, height);
    const Texels t{texture.pixels(), texture.width(), texture.height(),
                   texture.wrapMode == engine::TextureWrapMode::Repeat};
    const float sx = static_cast<float>(t.width) / width;
    const float sy = static_cast<float>(t.height) / height;
    const bool point = texture.filterMode == engine::FilterMode::Point;
    SparsePixels out;
    out.width_ = width;
    out.height_ = height;
    out.layout_ = LayoutOf(format);
    std::vector<Color32> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples at pixel centres. Going from 4 texels to 8 pixels, x = 0 gives u = 0.25;
            // Bilinear takes texel centres as whole numbers, so it gets -0.25 and mixes texel -1
            // (a quarter) with texel 0 (three quarters). The mins in the point case hold the index
            // inside the texture should the product round up to its size.
            const float u = (x + 0.5f) * sx, v = (y + 0.5f) * sy;
            row[x] = point ? t.At(std::min(static_cast<int>(u), t.width - 1),
                                  std::min(static_cast<int>(v), t.height - 1))
                           : Bilinear(t, u - 0.5f, v - 0.5f);
        }
        out.AddRow(row.data());
    }
    out.rowStart_.push_back(static_cast<uint32_t>(out.spans_.size()));
    out.spans_.shrink_to_fit();
    out.pixels_.shrink_to_fit();
    return out;
}

bool SparsePixels::BlendInto(SDL_Surface* target, SDL_Rect source, int x, int y, SDL_Rect clip,
                             SDL_Color tint) const {
    // The stored pixels are already packed for one format and are written without conversion, so
    // another format cannot be served. The later returns of true also cover draws that turn out
    // empty; false means the target could not be used.
    if (!target || !target->format || target->format->format != layout_.format) return false;
    if (tint.a == 0) return true;
    // Source limited to these pixels, then the destination to the target and the clip.
    if (source.x < 0) x -= source.x, source.w += source.x, source.x = 0;
    // The order matters: y and the height must use the negative offset before it is reset. With
    // source.y = -3 and y = 10, drawing starts at 13 with three rows fewer.
    if (source.y < 0) y -= source.y, source.h += source.y, source.y = 0;
    source.w = std::min(source.w, width_ - source.x);
    source.h = std::min(source.h, height_ - source.y);
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect area{x, y, source.w, source.h};
    if (source.w <= 0 || source.h <= 0 || !SDL_IntersectRect(&area, &whole, &area) ||
        !SDL_IntersectRect(&area, &clip, &area))
        return true;

    // SDL allows direct access to the pixels of such a surface only while it is locked. Nothing
    // returns between here and the unlock at the end, and an exit added there would have to unlock
    // too.
    const bool locked = SDL_MUSTLOCK(target);
    if (locked && SDL_LockSurface(target) != 0) return false;
    const Layout& l = layout_;
    const Uint32 alphaByte = 0xFFu << l.a;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    // A pixel multiplied by the tint; its alpha byte returned apart and set to 255 in it, which
    // makes the blend of that byte the target's alpha: a + d * (255 - a) / 255.
    auto modulated = [&](Uint32 p, Uint32& a) {
        a = (p >> l.a) & 0xFF;
        if (plain) return p | alphaByte;
        a = Div255(a * tint.a);
        auto channel = [&](Uint8 shift, Uint8 m) { return Div255(((p >> shift) & 0xFF) * m); };
        return (channel(l.r, tint.r) << l.r) | (channel(l.g, tint.g) << l.g) |
               (channel(l.b, tint.b) << l.b) | alphaByte;
    };
    // Carries the clipping back to source columns: with x = 100, source.x = 0 and a clip starting
    // at 110, from is 10. Spans are then cut to [from, to) instead of testing each pixel.
    const int from = source.x + (area.x - x), to = from + area.w;  // source columns
    for (int ty = area.y; ty < area.y + area.h; ++ty) {
        const int row = source.y + (ty - y);
        Uint32* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                                 static_cast<ptrdiff_t>(ty) * target->pitch);
        const int shift = x - source.x;  // target column minus source column
        for (uint32_t s = rowStart_[row]; s < rowStart_[row + 1]; ++s) {
            const Span& span = spans_[s];
            const int begin = std::max<int>(span.x, from);
            const int end = std::min<int>(span.x + span.length, to);
            if (begin >= end) continue;
            const Uint32* in = pixels_.data() + span.first + (begin - span.x);
            if (plain) {
                // Opaque pixels were packed with alpha 255 in the target's layout, so with a
                // white, opaque tint their bytes are already the result.
                if (span.opaque)
                    std::memcpy(line + begin + shift, in,
                                static_cast<size_t>(end - begin) * sizeof(Uint32));
                else
                    BlendSpan(in, line + begin + shift, end - begin, l.a);
                continue;
            }
            for (int sx = begin; sx < end; ++sx, ++in) {
                Uint32 a = 0;
                const Uint32 p = modulated(*in, a);
                if (a == 0) continue;
                Uint32& d = line[sx + shift];
                // Decided on the alpha after the tint, so an opaque span still gets blended when
                // the tint is translucent.
                if (a == 255) {
                    d = p;
                    continue;
                }
                // Blends two bytes at a time: the mask picks bytes 0 and 2, the shift by 8 brings
                // down bytes 1 and 3, and the empty byte above each gives its product room.
                d = BlendLanes(p & 0x00FF00FFu, d & 0x00FF00FFu, a) |
                    (BlendLanes((p >> 8) & 0x00FF00FFu, (d >> 8) & 0x00FF00FFu, a) << 8);
            }
        }
    }
    if (locked) SDL_UnlockSurface(target);
    return true;
}

}  // namespace render
