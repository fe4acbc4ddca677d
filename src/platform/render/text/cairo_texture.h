// Conversions between Cairo image surfaces (premultiplied ARGB32, top row first) and
// Texture2D (straight RGBA8, bottom row first).
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/engine/texture.h"

namespace engine {

std::shared_ptr<Texture2D> TextureFromCairoSurface(cairo_surface_t* surface);
// The surface's pixels as a texture holds them (straight alpha, bottom row first).
std::vector<Color32> PixelsFromCairoSurface(cairo_surface_t* surface);
// A new ARGB32 surface the caller destroys.
cairo_surface_t* CairoSurfaceFromTexture(const Texture2D& texture);

}  // namespace engine
