// SVG art through librsvg: a document parsed once, drawn at whatever size a screen needs.
//
//   std::string error;
//   auto picture = render::SvgPicture::FromBytes(bytes.data(), bytes.size(), &error);
//   auto texture = render::SvgTexture(picture, "apple");   // at the document's own size
//
// A texture made by SvgTexture carries the picture as its `vectorArt`: the renderer draws it
// afresh at the size it takes on the target instead of stretching the texture's pixels.
// Drawing is thread-safe for one picture (librsvg keeps no state per draw), but a picture is
// normally made and drawn on the main thread.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/texture.h"

typedef struct _RsvgHandle RsvgHandle;

namespace render {

// What an SVG file may be: larger documents are refused before they are parsed.
struct SvgLimits {
    static constexpr size_t maxBytes = size_t{2} << 20;
    static constexpr int maxSide = 4096;
};

class SvgPicture : public engine::VectorArt {
public:
    // nullptr, with the reason in `error`, for data that is not a drawable SVG document (not
    // XML, no <svg> root, no size, larger than SvgLimits). `color`, a CSS colour such as
    // "#1E88E5", is what the document's `currentColor` paints with.
    static std::shared_ptr<SvgPicture> FromBytes(const uint8_t* data, size_t size,
                                                 std::string* error = nullptr,
                                                 std::string_view color = {});
    ~SvgPicture() override;
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    // The document's own size in pixels (its width and height, else its view box).
    double width() const { return width_; }
    double height() const { return height_; }

    // The whole document stretched over `w` x `h` pixels, bottom row first.
    std::vector<engine::Color32> Draw(int w, int h) const override;
    // Draws the document stretched over the rectangle on a Cairo context (the art toolkit
    // composes pictures this way). False when librsvg fails to draw it.
    bool DrawInto(cairo_t* cr, double x, double y, double w, double h) const;

private:
    SvgPicture() = default;
    RsvgHandle* handle_ = nullptr;
    double width_ = 0, height_ = 0;
};

// A texture of the picture at `width` x `height` pixels (the document's own size, rounded, when
// 0), named `name`, carrying the picture for drawing at other sizes.
std::shared_ptr<engine::Texture2D> SvgTexture(std::shared_ptr<const SvgPicture> picture,
                                              const std::string& name, int width = 0,
                                              int height = 0);

// Whether bytes look like an SVG document (an XML or <svg> start), before parsing them.
bool LooksLikeSvg(const uint8_t* data, size_t size);

}  // namespace render
