// PNG files from pictures in memory (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/texture.h"

namespace render {

// RGBA PNG bytes of the texture, top row first as image files expect; empty on failure.
std::vector<uint8_t> EncodePng(const engine::Texture2D& texture);
// Writes the PNG to `path` (replacing it); false, with a log line, on failure.
bool WritePng(const engine::Texture2D& texture, const std::string& path);

}  // namespace render
