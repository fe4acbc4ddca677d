/*
 * Moves text colour out of the cached request and into the tint used when drawing. The text is
 * decoded code point by code point, and one in the colour glyph ranges is enough to keep the
 * request's own red, green and blue.
 */
#include "platform/render/text_tint.h"

#include <cstdint>

namespace render {

namespace {

// The code point starting at `i`, advancing `i`; malformed bytes count as one unit.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b = byte(i);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the string gives its lead byte alone, so no read passes the
    // end and `i` still advances.
    if (i + extra >= s.size()) {
        ++i;
        return b;
    }
    // Bytes E2 86 92 have extra = 2: E2 & 0F is 2, then 86 gives 0x86 and 92 gives 0x2192.
    uint32_t cp = extra ? b & (0x3F >> extra) : b;
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    i += 1 + extra;
    return cp;
}

bool IsColourGlyph(uint32_t cp) {
    return (cp >= 0x2190 && cp <= 0x2BFF) ||  // arrows, symbols, dingbats
           cp == 0xFE0F ||                    // emoji presentation selector
           cp >= 0x1F000;                     // emoji and pictographs
}

}  // namespace

bool HasColourGlyphs(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();)
        if (IsColourGlyph(NextCodePoint(utf8, i))) return true;
    return false;
}

TintedText TintAtDrawTime(const engine::TextRequest& request, engine::Color tint) {
    TintedText out{request, tint};
    const engine::Color c = request.color;
    out.tint.a *= c.a;
    if (HasColourGlyphs(request.text)) {
        out.request.color = {c.r, c.g, c.b, 1};
    } else {
        out.request.color = engine::Color::white();
        out.tint = {tint.r * c.r, tint.g * c.g, tint.b * c.b, out.tint.a};
    }
    return out;
}

}  // namespace render
