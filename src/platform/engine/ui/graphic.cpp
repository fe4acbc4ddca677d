/*
 * Turns image and text widgets into draw commands, reports the sizes they ask of layout, and tests
 * whether a screen point lies inside a widget. Populate drops a graphic that has no RectTransform
 * or has faded out, then works out its shape. Image builds that shape in the rectangle's local
 * space, picks texture coordinates there, and transforms the points to the screen last, as a fan,
 * a nine-part grid or one quad. Text instead sends a request scaled to screen pixels, and its
 * layout queries measure the same request in canvas units.
 */
#include "platform/engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"

namespace engine {

// ---- Graphic ----

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

std::string Graphic::SourceName() const {
    return transform() ? transform()->Path() : name();
}

void Graphic::GetScreenCorners(Vector2 out[4]) const {
    RectTransform* rt = rectTransform();
    // Four equal corners give ContainsScreenPoint an area of zero, so a graphic without a
    // RectTransform is never hit.
    if (!rt) {
        for (int i = 0; i < 4; ++i) out[i] = {};
        return;
    }
    Vector3 c[4];
    rt->GetWorldCorners(c);
    for (int i = 0; i < 4; ++i) out[i] = c[i].xy();
}

bool Graphic::ContainsScreenPoint(Vector2 p) const {
    Vector2 c[4];
    GetScreenCorners(c);
    // Inside a convex quad when on the same side of all four edges; a collapsed quad (a panel
    // scaled to zero) contains nothing.
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = c[i], b = c[(i + 1) % 4];
        // Sums to twice the signed area. Its sign depends on the winding, which a mirrored
        // transform reverses, so only the magnitude is tested.
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-6f) return false;
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = c[i], b = c[(i + 1) % 4];
        // The cross product's sign tells which side of the edge the point is on. Zero sets neither
        // flag, so a point exactly on the border counts as inside.
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) pos = true;
        if (cross < 0) neg = true;
    }
    return !(pos && neg);
}

// ---- Image ----

Rect Image::DrawRectLocal() const {
    // Needs a RectTransform; Populate checks for one before calling.
    Rect r = rectTransform()->rect();
    if (!preserveAspect || !sprite || sprite->rect().height <= 0 || r.height <= 0) return r;
    float spriteAspect = sprite->rect().width / sprite->rect().height;
    float rectAspect = r.width / r.height;
    // A sprite wider in shape than the rect keeps the full width and is centred vertically:
    // 200x100 in a 100x100 rect gives a height of 50, moved up by 25. Otherwise the height is kept
    // and the width shrinks in the same way.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

namespace {

// Where a ray from the centre of `r` at `degrees` (0 = up, clockwise) leaves the rectangle.
Vector2 RayExit(const Rect& r, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d{std::sin(a), std::cos(a)};
    Vector2 c = r.center();
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer is the
    // exit. A ray almost parallel to a pair of sides gets a huge distance, so the other pair
    // decides and nothing divides by zero.
    float tx = std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e30f;
    float t = std::min(tx, ty);
    return c + d * t;
}

// Whether the screen bounds of `local` (a rect in rt's space) and `clip` share no area.
bool OutsideClip(const RectTransform& rt, const Rect& local, const Rect& clip) {
    // Compares bounding boxes, so a rotated rect may be kept although it misses the clip, but one
    // that overlaps it is not dropped. Touching edges count as outside.
    Vector3 world[4] = {{local.xMin(), local.yMin(), 0},
                        {local.xMin(), local.yMax(), 0},
                        {local.xMax(), local.yMax(), 0},
                        {local.xMax(), local.yMin(), 0}};
    rt.TransformPoints(world, 4);
    float x0 = world[0].x, x1 = world[0].x, y0 = world[0].y, y1 = world[0].y;
    for (const Vector3& p : world) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return x1 <= clip.xMin() || x0 >= clip.xMax() || y1 <= clip.yMin() || y0 >= clip.yMax();
}

}  // namespace

void Image::Populate(DrawList& out, float alpha, const Rect& clip) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = drawColor();
    c.a *= alpha;
    if (c.a <= 0) return;
    Rect local = DrawRectLocal();
    // Every shape below stays inside the draw rect: one wholly outside the clip draws nothing.
    if (clip.width > 0 && clip.height > 0 && OutsideClip(*rt, local, clip)) return;
    std::shared_ptr<Texture2D> tex = sprite ? sprite->texture() : nullptr;
    // Without a usable texture the coordinates span 0 to 1. Otherwise the sprite's pixel rect
    // becomes fractions of the texture: x 64 and width 32 in a 256-pixel texture give 0.25 and
    // 0.125.
    Rect uv{0, 0, 1, 1};
    if (tex && tex->width() > 0 && tex->height() > 0) {
        Rect sr = sprite->rect();
        uv = {sr.x / tex->width(), sr.y / tex->height(), sr.width / tex->width(),
              sr.height / tex->height()};
    }
    auto toScreen = [&](Vector2 p) { return rt->TransformPoint({p.x, p.y, 0}).xy(); };
    // Measures against the whole draw rect, not the filled part, so a partial fill uncovers the
    // picture instead of squeezing it.
    auto uvAt = [&](Vector2 p) {
        float u = local.width > 0 ? (p.x - local.x) / local.width : 0;
        float v = local.height > 0 ? (p.y - local.y) / local.height : 0;
        return Vector2{uv.x + u * uv.width, uv.y + v * uv.height};
    };
    float fill = Mathf::Clamp01(fillAmount);
    // A full fill needs no special shape: both partial-fill branches require fill below 1, so it
    // ends as the plain quad.
    if (type == Type::Filled && fill <= 0) return;
    std::string source = SourceName();

    if (type == Type::Filled && fillMethod == FillMethod::Radial360 && fill < 1) {
        // A fan from the centre, split at the rectangle's corners so it follows the edges.
        static const float kStart[4] = {180, 90, 0, 270};
        // The second modulo keeps a negative origin inside the table: -1 becomes 3.
        float start = kStart[((fillOrigin % 4) + 4) % 4];
        float sweep = 360.0f * fill;
        float dir = fillClockwise ? 1.0f : -1.0f;
        // Angle from straight up to the top-right corner: 45 for a square, about 63.4 for 200x100.
        // The other three corners mirror it.
        float ca = std::atan2(local.width, local.height) * Mathf::Rad2Deg;
        std::vector<float> rel{0};
        for (float corner : {ca, 180 - ca, 180 + ca, 360 - ca}) {
            // How far the fill travels from its start to reach this corner; adding 720 keeps
            // fmod's argument positive. For a square filled halfway clockwise from the bottom, the
            // corners lie at 225, 315, 45 and 135, and the sweep of 180 keeps 45 and 135, giving
            // three triangles.
            float r = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
            // A corner exactly at the start or the end is left out, as it would only add a
            // triangle with no area.
            if (r > 0 && r < sweep) rel.push_back(r);
        }
        std::sort(rel.begin(), rel.end());
        rel.push_back(sweep);
        std::vector<float> angles;
        for (float r : rel) angles.push_back(start + dir * r);
        DrawCommand cmd;
        cmd.texture = tex;
        cmd.source = source;
        cmd.clip = clip;
        Vector2 centre = local.center();
        for (size_t i = 0; i + 1 < angles.size(); ++i) {
            Vector2 a = RayExit(local, angles[i]), b = RayExit(local, angles[i + 1]);
            for (Vector2 p : {centre, a, b}) cmd.vertices.push_back({toScreen(p), c, uvAt(p)});
        }
        out.Add(std::move(cmd));
        return;
    }

    // A sliced image without a texture falls through to the plain quad.
    if (type == Type::Sliced && tex) {
        out.Add(SlicedCommand(local, uv, c, tex, source, clip));
        return;
    }

    Rect r = local;
    if (type == Type::Filled && fill < 1) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        // A horizontal fill starts at the start edge of the layout direction.
        bool fromEnd = (fillOrigin == 1) != (horizontal && IsRightToLeft(gameObject()));
        if (horizontal) {
            // From the end, the strip is moved so its far edge stays put: width 200 at fill 0.25
            // starts 150 in and is 50 wide.
            float w = r.width * fill;
            r = {fromEnd ? r.xMax() - w : r.x, r.y, w, r.height};
        } else {
            float h = r.height * fill;
            r = {r.x, fromEnd ? r.yMax() - h : r.y, r.width, h};
        }
    }
    Vector3 world[4] = {{r.xMin(), r.yMin(), 0},
                        {r.xMin(), r.yMax(), 0},
                        {r.xMax(), r.yMax(), 0},
                        {r.xMax(), r.yMin(), 0}};
    rt->TransformPoints(world, 4);
    Vector2 corners[4] = {world[0].xy(), world[1].xy(), world[2].xy(), world[3].xy()};
    // Sampled at the corners of the filled part, so the texture area shrinks along with the quad.
    Vector2 uv0 = uvAt({r.xMin(), r.yMin()}), uv1 = uvAt({r.xMax(), r.yMax()});
    out.AddQuad(corners, c, tex, {uv0.x, uv0.y, uv1.x - uv0.x, uv1.y - uv0.y}, source, clip);
}

DrawCommand Image::SlicedCommand(const Rect& local, const Rect& uv, Color c,
                                 const std::shared_ptr<Texture2D>& tex, const std::string& source,
                                 const Rect& clip) const {
    // The floor keeps a zero or negative multiplier from dividing by zero or flipping the borders.
    const float scale = 1.0f / std::max(pixelsPerUnitMultiplier, 1e-3f);
    float left = sliceBorder.x * scale, bottom = sliceBorder.y * scale;
    float right = sliceBorder.z * scale, top = sliceBorder.w * scale;
    // A rect smaller than its borders shrinks them in proportion.
    if (left + right > local.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 become 15 and 5, which leaves the middle column no
        // width.
        const float k = local.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > local.height && bottom + top > 0) {
        const float k = local.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[4] = {local.xMin(), local.xMin() + left, local.xMax() - right, local.xMax()};
    const float ys[4] = {local.yMin(), local.yMin() + bottom, local.yMax() - top, local.yMax()};
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // These use the unscaled borders: the multiplier and the shrinking change the size drawn, not
    // which texels belong to a border.
    const float us[4] = {uv.xMin(), uv.xMin() + sliceBorder.x / tw, uv.xMax() - sliceBorder.z / tw,
                         uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + sliceBorder.y / th, uv.yMax() - sliceBorder.w / th,
                         uv.yMax()};
    RectTransform* rt = rectTransform();
    DrawCommand cmd;
    cmd.texture = tex;
    cmd.source = source;
    cmd.clip = clip;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // A zero border or a used-up middle makes an empty cell, which adds no vertices.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            Vector3 world[4] = {{xs[col], ys[row], 0},
                                {xs[col], ys[row + 1], 0},
                                {xs[col + 1], ys[row + 1], 0},
                                {xs[col + 1], ys[row], 0}};
            rt->TransformPoints(world, 4);
            const Vector2 texel[4] = {{us[col], vs[row]},
                                      {us[col], vs[row + 1]},
                                      {us[col + 1], vs[row + 1]},
                                      {us[col + 1], vs[row]}};
            // Two triangles share the diagonal from corner 0 to corner 2, so `world` and `texel`
            // must list their corners in the same order.
            for (int i : {0, 1, 2, 0, 2, 3}) cmd.vertices.push_back({world[i].xy(), c, texel[i]});
        }
    return cmd;
}

LayoutSize Image::GetLayoutSize(int axis) const {
    if (!sprite) return {};
    float s = axis == 0 ? sprite->rect().width : sprite->rect().height;
    return {0, s, 0};
}

void Image::SetNativeSize() {
    if (!sprite || !rectTransform()) return;
    rectTransform()->SetSize(sprite->rect().size());
}

// ---- Text ----

namespace {
// The scale of the root canvas above `rt`: canvas units to screen pixels for a layout that no
// animation has scaled.
float CanvasScaleAbove(const RectTransform* rt) {
    // Climbs while the parent has a RectTransform; without such a parent, `rt` itself is the top.
    // A zero scale becomes 1 because Populate divides by the result.
    const Transform* top = rt;
    for (const Transform* t = rt->parent(); t && t->gameObject()->rectTransform(); t = t->parent())
        top = t;
    float s = std::fabs(top->lossyScale().y);
    return s > 0 ? s : 1;
}
}  // namespace

TextRequest Text::MakeRequest() const {
    TextRequest r;
    r.text = text;
    r.fontFamily = fontFamily;
    r.fontSize = fontSize;
    r.bold = bold;
    r.color = {color.r, color.g, color.b, 1};
    r.alignment = alignment;
    r.lineSpacing = lineSpacing;
    r.rightToLeft = rightToLeft;
    // The wrap width follows the current rectangle, so the request changes when the widget is
    // resized.
    if (wrap && rectTransform()) r.maxWidth = std::max(0.0f, rectTransform()->rect().width);
    return r;
}

Vector2 Text::preferredSize() const {
    if (!TextService::installed() || text.empty()) return {0, 0};
    TextRequest r = MakeRequest();
    // Measures without the wrap width, so the result does not depend on the current rectangle.
    r.maxWidth = 0;
    return TextService::Measure(r);
}

LayoutSize Text::GetLayoutSize(int axis) const {
    if (!TextService::installed() || text.empty()) return {};
    // For the height of wrapped text, the rectangle's width must already be settled, since the
    // request reads it.
    TextRequest r = MakeRequest();
    if (axis == 0) r.maxWidth = 0;  // the width it wants; the height it needs at its width
    Vector2 s = TextService::Measure(r);
    return {0, axis == 0 ? s.x : s.y, 0};
}

void Text::Populate(DrawList& out, float alpha, const Rect& clip) const {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Color c = drawColor();
    float a = c.a * alpha;
    if (a <= 0) return;
    // The request is in canvas units; the backend draws in screen pixels. The text is laid
    // out at the canvas's own scale, in whole pixels, so a scale animation above it reuses one
    // rasterised copy, drawn scaled.
    float scale = std::fabs(rt->lossyScale().y);
    if (scale <= 0) return;
    float layoutScale = CanvasScaleAbove(rt);
    TextRequest r = MakeRequest();
    // The tinted colour replaces the plain one from MakeRequest, while alpha goes separately to
    // AddText.
    r.color = {c.r, c.g, c.b, 1};
    // Size 32 on a canvas scaled by 1.5 is requested at 48. If an animation halves the widget, the
    // request stays at 48 and drawScale becomes 0.5.
    r.fontSize = std::max(1.0f, std::round(r.fontSize * layoutScale));
    r.maxWidth = std::round(r.maxWidth * layoutScale);
    out.AddText(r, rt->WorldRect(), {1, 1, 1, a}, SourceName(), clip);
    float drawScale = scale / layoutScale;
    // Acts on the text just added, so nothing may be added to the list between AddText and this
    // call.
    if (std::fabs(drawScale - 1) > 1e-3f) out.SetLastTextScale(drawScale);
}

}  // namespace engine
