// Text colour applied when the rasterised text is drawn, so one cached copy serves every
// colour and fade of the same text.
#pragma once

#include "platform/engine/draw_list.h"

namespace render {

struct TintedText {
    engine::TextRequest request;  // what to rasterise
    engine::Color tint;           // what to multiply it by when drawn
};

// Text in plain glyphs is rasterised white and coloured at draw time; text with colour
// glyphs (emoji) keeps its colour in the request, since a tint would darken the emoji. The
// alpha is always applied at draw time.
TintedText TintAtDrawTime(const engine::TextRequest& request, engine::Color tint);

// Whether the text holds characters drawn from a colour font (emoji and pictographs).
bool HasColourGlyphs(const std::string& utf8);

}  // namespace render
