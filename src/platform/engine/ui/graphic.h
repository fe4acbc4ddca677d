// Drawable widgets: the Graphic base, Image and Text.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui/canvas.h"

namespace engine {

// Minimum, preferred and flexible size along one axis, as layout groups read them.
struct LayoutSize {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class Graphic : public Behaviour {
public:
    uint16_t uiRole() const override { return kUiGraphic; }
    Graphic() = default;
    Graphic(const Graphic& o)
        : Behaviour(o),
          color(o.color),
          raycastTarget(o.raycastTarget),
          ambientMotion(o.ambientMotion) {}

    Color color = Color::white();
    bool raycastTarget = true;
    // Its motion is ambient: a slow idle loop (see DrawCommand::ambient).
    bool ambientMotion = false;

    RectTransform* rectTransform() const;
    Canvas* canvas() const { return Canvas::Of(gameObject()); }

    // The colour multiplier of a selectable's transition (normal, pressed, disabled...).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // The colour drawn: colour times transition tint.
    Color drawColor() const { return color * tint_; }

    // Screen-space corners: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 out[4]) const;
    bool ContainsScreenPoint(Vector2 p) const;

    // Appends the commands that draw this graphic, its alpha multiplied by `alpha`.
    virtual void Populate(DrawList& out, float alpha, const Rect& clip) const = 0;
    // Own size wishes for layout (a text's measured size, a sprite's pixel size).
    virtual LayoutSize GetLayoutSize(int axis) const { return {}; }

protected:
    void OnAttached() override { ui_detail::EnsureSystems(); }
    std::string SourceName() const;

private:
    Color tint_ = Color::white();  // runtime state, not copied
};

class Image : public Graphic {
public:
    // Sliced: the picture cut in nine by `sliceBorder`; its corners keep their size, its edges
    // stretch along their side and its middle both ways (a rounded card of any shape).
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    Image() = default;
    explicit Image(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}
    Image(const Image&) = default;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    Vector4 sliceBorder;  // left, bottom, right, top, in the sprite's pixels
    // Sprite pixels per canvas unit for the borders of a sliced image: 0.5 draws them twice
    // as large.
    float pixelsPerUnitMultiplier = 1;

    // Sets the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void Populate(DrawList& out, float alpha, const Rect& clip) const override;
    LayoutSize GetLayoutSize(int axis) const override;

private:
    Rect DrawRectLocal() const;  // the rect, letterboxed when preserving aspect
    DrawCommand SlicedCommand(const Rect& local, const Rect& uv, Color color,
                              const std::shared_ptr<Texture2D>& texture, const std::string& source,
                              const Rect& clip) const;
};

// The right-to-left text widget: the backend shapes the text through TextService.
class Text : public Graphic {
public:
    Text() { color = Color::black(); }
    explicit Text(std::string t, float size = 32) : Text() {
        text = std::move(t);
        fontSize = size;
    }
    Text(const Text&) = default;

    std::string text;  // UTF-8
    float fontSize = 32;
    std::string fontFamily = "Noto Naskh Arabic";
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool rightToLeft = true;

    // The request sent to the backend for the current rectangle (its colour is opaque: alpha
    // travels in the command's tint, so fading never reshapes the text).
    TextRequest MakeRequest() const;
    // Measured size, (0, 0) when no text service is installed.
    Vector2 preferredSize() const;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }

    void Populate(DrawList& out, float alpha, const Rect& clip) const override;
    LayoutSize GetLayoutSize(int axis) const override;
};

}  // namespace engine
