/*
 * Turns a text in the world into one Text command. Layout projects the object's position, derives
 * a pixel font size from the scale at that point, and places the measured box so that its anchor
 * falls on the projected point. Draw lets Layout fill the command in place and adds it only when
 * that succeeds.
 */
#include "platform/engine/rendering/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"

namespace engine {

namespace {

TextAlignment AlignmentOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
            return TextAlignment::TopLeft;
        case TextAnchor::UpperCenter:
            return TextAlignment::Top;
        case TextAnchor::UpperRight:
            return TextAlignment::TopRight;
        case TextAnchor::MiddleLeft:
            return TextAlignment::Left;
        case TextAnchor::MiddleCenter:
            return TextAlignment::Center;
        case TextAnchor::MiddleRight:
            return TextAlignment::Right;
        case TextAnchor::LowerLeft:
            return TextAlignment::BottomLeft;
        case TextAnchor::LowerCenter:
            return TextAlignment::Bottom;
        case TextAnchor::LowerRight:
            return TextAlignment::BottomRight;
    }
    return TextAlignment::Center;
}

}  // namespace

bool TextMesh::Layout(const WorldView& view, TextRequest& request, Rect& rect) const {
    Vector3 at = transform()->position();
    auto p = view.Project(at);
    if (!p.inFront || text.empty()) return false;
    float scale = std::fabs(transform()->lossyScale().y);
    // With characterSize 0.5, scale 2 and 30 pixels per unit the font is 30 pixels high; the
    // absolute scale keeps a mirrored object's text positive.
    float fontSize = characterSize * scale * view.PixelsPerUnit(at);
    if (fontSize < 1) return false;
    request.text = text;
    request.fontFamily = fontFamily;
    request.fontSize = fontSize;
    request.bold = bold;
    request.color = color;
    request.alignment = AlignmentOf(anchor);
    Vector2 size = TextService::installed() ? TextService::Measure(request) : Vector2{};
    if (size.x <= 0 || size.y <= 0) {
        // Without a shaper, a generous box keeps the anchor right for whatever draws it.
        int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        // The length counts bytes, line breaks included: "ab\nc" at 20 pixels gives 48 by 52.
        size = {fontSize * 0.6f * static_cast<float>(text.size()), fontSize * 1.3f * lines};
    }
    // This relies on the anchors being numbered row by row from UpperLeft as 0: 5 gives column 2,
    // row 1. Row 0 puts the box's top edge on the point, row 2 its bottom edge.
    int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float x = p.screen.x - size.x * (col * 0.5f);
    float y = p.screen.y - size.y * (1.0f - row * 0.5f);
    rect = {x, y, size.x, size.y};
    return true;
}

void TextMesh::Draw(WorldView& view) {
    DrawCommand cmd;
    if (!Layout(view, cmd.text, cmd.rect)) return;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.source = SourceName();
    view.Add(sortingOrder, view.Project(transform()->position()).depth, std::move(cmd));
}

}  // namespace engine
