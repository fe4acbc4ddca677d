// TextMesh: text standing in the world (labels over 3D objects, AR captions). It is sent to
// the backend as a Text command at the projected position, so Arabic is shaped like any
// other text; its size follows the distance from a perspective camera.
#pragma once

#include <string>

#include "platform/engine/rendering/renderer.h"
#include "platform/engine/text_anchor.h"

namespace engine {

class TextMesh : public Renderer {
public:
    TextMesh() = default;
    explicit TextMesh(std::string t) : text(std::move(t)) {}

    std::string text;
    float characterSize = 0.5f;  // world units of one line's height
    Color color = Color::black();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    std::string fontFamily = "Noto Naskh Arabic";
    bool bold = false;

    // The request as drawn by `view` (font size in pixels) and its screen rectangle.
    bool Layout(const WorldView& view, TextRequest& request, Rect& rect) const;

    void Draw(WorldView& view) override;
};

}  // namespace engine
