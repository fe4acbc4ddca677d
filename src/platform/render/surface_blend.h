// Alpha blending of 32-bit pixels whose four bytes are the colour channels and alpha: the
// loops under the software drawing of sparse layers and translucent fills.
//
// Pixels are in the target's byte layout; the byte at `alphaShift` holds alpha in a source
// and becomes the target's alpha (a + d * (255 - a) / 255) in the result, as SDL blends.
#pragma once

#include <SDL.h>

namespace render {

// x / 255, rounded, for x in 0..255*255.
inline Uint32 Div255(Uint32 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// (s * a + d * (255 - a)) / 255 for two 8-bit lanes at bits 0 and 16 at once.
inline Uint32 BlendLanes(Uint32 s, Uint32 d, Uint32 a) {
    Uint32 t = s * a + d * (255 - a) + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// `p` (its alpha byte already 255) over `d` with alpha `a`.
inline Uint32 BlendPixel(Uint32 p, Uint32 d, Uint32 a) {
    return BlendLanes(p & 0x00FF00FFu, d & 0x00FF00FFu, a) |
           (BlendLanes((p >> 8) & 0x00FF00FFu, (d >> 8) & 0x00FF00FFu, a) << 8);
}

// Blends `n` source pixels, each with its own alpha, over `d`.
void BlendSpan(const Uint32* s, Uint32* d, int n, Uint8 alphaShift);
// Blends one colour (its alpha byte 255) with alpha `a` over `n` pixels of `d`.
void BlendConstant(Uint32 colour, Uint32 a, Uint32* d, int n);

}  // namespace render
