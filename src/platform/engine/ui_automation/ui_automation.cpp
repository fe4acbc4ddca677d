/*
 * Turns the state of live objects into JSON for dumps and gives automation a point to press and a
 * way to type. InstallUiAutomation hands three functions to DumpRegistry: one fills an object's
 * JSON, one picks a press point, one types into a field. Visibility is the shared centre: the
 * dump, the press point, the tap-target check and the cover check all ask it first, and use its
 * rectangle only when it answers Shown. Nothing is cached here, so each call reads the scene as it
 * stands.
 */
#include "platform/engine/ui_automation/ui_automation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/animation/animator.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/dump_registry.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_all.h"

namespace engine {

namespace {

constexpr size_t kPlayedStatesShown = 5;

// Rectangles that do not meet give zero width or height, never a negative one: spans 0 to 10 and
// 20 to 30 give x0 = 20, x1 = 10 and width 0. Visibility relies on this when it narrows one clip
// through several masks.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// One flat axis is enough to make an object invisible; a mirrored scale of -1 is not zero. Only
// the object's own scale is read, so Visibility asks again for each ancestor.
bool ScaledToZero(const Transform& t) {
    Vector3 s = t.localScale();
    return std::fabs(s.x) < 1e-5f || std::fabs(s.y) < 1e-5f;
}

// The alpha the canvas groups above `go` (and on it) leave, as the canvas draws it.
float GroupAlpha(const GameObject& go) {
    float alpha = 1;
    for (const GameObject* g = &go; g; g = g->parent()) {
        auto groups = g->GetComponents<CanvasGroup>();
        // Groups on one object are taken last to first, and ignoreParentGroups ends the walk at
        // once. With 0.5 here and 0.4 on the parent the result is 0.2, or 0.5 when the group here
        // ignores its parents.
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            if (!(*it)->enabled()) continue;
            alpha *= (*it)->alpha;
            if ((*it)->ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

std::string Hex(Color c) {
    // Clamping comes first so that a colour above 1 cannot need three hex digits; 0.5 becomes
    // 127.5, rounds to 128 and prints as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

std::string SpriteName(const Sprite& s) {
    if (!s.name.empty()) return s.name;
    return s.texture() ? s.texture()->name : std::string{};
}

// The order decides the answer: a button that also carries an Image must report "Button", so
// composite controls are tested before the plain graphics they are built from. Null means the dump
// gets no "widget" key.
const char* WidgetType(GameObject& go) {
    if (go.GetComponent<Dropdown>()) return "Dropdown";
    if (go.GetComponent<InputField>()) return "InputField";
    if (go.GetComponent<Slider>()) return "Slider";
    if (go.GetComponent<Toggle>()) return "Toggle";
    if (go.GetComponent<Button>()) return "Button";
    if (go.GetComponent<ScrollRect>()) return "ScrollRect";
    if (go.GetComponent<Text>()) return "Text";
    if (go.GetComponent<Image>()) return "Image";
    if (go.GetComponent<Canvas>()) return "Canvas";
    return nullptr;
}

nlohmann::json DescribeAnimator(const Animator& a) {
    nlohmann::json j;
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    j["state"] = info.name;
    j["normalizedTime"] = info.normalizedTime;
    // Both start as empty objects, so the keys are present even without a controller. Parameters
    // that are neither bool nor int are left out.
    nlohmann::json bools = nlohmann::json::object(), ints = nlohmann::json::object();
    if (a.controller)
        for (auto& [name, p] : a.controller->parameters) {
            if (p.type == AnimatorController::ParameterType::Bool) bools[name] = a.GetBool(name);
            if (p.type == AnimatorController::ParameterType::Int) ints[name] = a.GetInteger(name);
        }
    j["bools"] = bools;
    j["ints"] = ints;
    const auto& played = a.playedStates();
    // Keeps the tail of the list: with 8 played states, from is 3 and entries 3 to 7 are written.
    // The size test comes first because the unsigned subtraction would wrap on a shorter list.
    size_t from = played.size() > kPlayedStatesShown ? played.size() - kPlayedStatesShown : 0;
    j["played"] =
        std::vector<std::string>(played.begin() + static_cast<std::ptrdiff_t>(from), played.end());
    return j;
}

void DescribeWidgets(GameObject& go, nlohmann::json& j) {
    if (const char* type = WidgetType(go)) j["widget"] = type;
    if (auto* t = go.GetComponent<Text>()) {
        // A disabled text draws nothing (an input's placeholder once there is text).
        j[t->enabled() ? "text" : "disabledText"] = t->text;
    }
    if (auto* img = go.GetComponent<Image>()) {
        if (img->sprite) j["sprite"] = SpriteName(*img->sprite);
        j["color"] = Hex(img->color);
        j["fillAmount"] = img->fillAmount;
    }
    if (auto* s = go.GetComponent<Selectable>()) j["interactable"] = s->IsInteractable();
    if (auto* f = go.GetComponent<InputField>()) {
        // Written after the Text branch, so on an object with both components the field's
        // displayed text wins.
        j["text"] = f->displayText();
        j["focused"] = f->isFocused();
    }
    if (auto* s = go.GetComponent<Slider>()) j["value"] = s->value();
    if (auto* t = go.GetComponent<Toggle>()) j["isOn"] = t->isOn();
    if (auto* d = go.GetComponent<Dropdown>()) {
        j["value"] = d->value();
        int v = d->value();
        // A value outside the options gives an empty caption instead of an out-of-range read, for
        // example value 3 with three options.
        j["caption"] = v >= 0 && v < static_cast<int>(d->options.size()) ? d->options[v].text : "";
        j["expanded"] = d->IsExpanded();
    }
    if (auto* g = go.GetComponent<CanvasGroup>()) j["alpha"] = g->alpha;
    if (auto* a = go.GetComponent<Animator>()) j["animator"] = DescribeAnimator(*a);
}

void Contribute(GameObject& go, nlohmann::json& j) {
    // Widgets are described before visibility is asked, so an object outside any canvas still gets
    // its "animator" entry, and a hidden one keeps its text and values.
    DescribeWidgets(go, j);
    Rect r;
    switch (ui_automation::Visibility(go, &r)) {
        case ui_automation::Seen::NotUi:
            return;
        case ui_automation::Seen::Hidden:
            j["visible"] = false;
            return;
        case ui_automation::Seen::Shown:
            j["visible"] = true;
            j["screenRect"] = {r.x, r.y, r.width, r.height};
            return;
    }
}

std::optional<Vector2> PressPoint(GameObject& go) {
    Rect r;
    if (ui_automation::Visibility(go, &r) != ui_automation::Seen::Shown) return std::nullopt;
    // The centre of the visible part, not of the whole rectangle: a button half scrolled out of a
    // mask is pressed on the half that shows.
    return r.center();
}

// The part of a text's rectangle its lines take (screen pixels), placed by its alignment; the
// whole rectangle when no text service measures it.
Rect InkRect(const Text& text) {
    const Rect world = text.rectTransform()->WorldRect();
    const Rect local = text.rectTransform()->rect();
    // Also keeps the divisions by the local size below from dividing by zero.
    if (!TextService::installed() || local.width <= 0 || local.height <= 0) return world;
    const Vector2 size = TextService::Measure(text.MakeRequest());
    // Measured sizes are in local units, and world over local is the scale on screen. A local
    // width of 200 shown 400 wide turns a measured 50 into 100; longer text is cut to the
    // rectangle.
    const float w = std::min(local.width, size.x) * world.width / local.width;
    const float h = std::min(local.height, size.y) * world.height / local.height;
    // The alignment is read as a 3 by 3 grid, rows from the top: a % 3 is the column, a / 3 the
    // row. Value 5 is column 2, row 1, so the text takes the right edge and half of the spare
    // height. Reordering that enum would break this.
    const int a = static_cast<int>(text.alignment);
    const float x = world.x + (world.width - w) * 0.5f * static_cast<float>(a % 3);
    const float y = world.y + (world.height - h) * 0.5f * static_cast<float>(2 - a / 3);
    return {x, y, w, h};
}

}  // namespace

namespace ui_automation {

// visibleRect is written only on Shown, so callers must test the result before reading it. Cheap
// state checks come first, then one walk to the root gathers disabled canvases, zero scales and
// masks.
Seen Visibility(GameObject& go, Rect* visibleRect) {
    RectTransform* rt = go.rectTransform();
    if (!rt || !Canvas::Of(&go)) return Seen::NotUi;
    if (go.destroyed() || !go.activeInHierarchy()) return Seen::Hidden;
    if (GroupAlpha(go) <= 0) return Seen::Hidden;
    Rect clip{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (const GameObject* g = &go; g; g = g->parent()) {
        if (auto* c = g->GetComponent<Canvas>(); c && !c->enabled()) return Seen::Hidden;
        if (ScaledToZero(*g->transform())) return Seen::Hidden;
        // A mask limits what lies below it, not its own rectangle, so the object itself is left
        // out.
        if (g != &go && ui_detail::ClipsSubtree(g))
            if (RectTransform* mask = g->rectTransform()) clip = Intersect(clip, mask->WorldRect());
    }
    Rect own = rt->WorldRect();
    Rect seen = Intersect(own, clip);
    bool shown = (own.width > 0 && own.height > 0)
                     ? seen.width > 0 && seen.height > 0
                     // A zero-size object (a bare container) counts where its centre is.
                     : clip.width > 0 && clip.height > 0 && own.center().x >= clip.xMin() &&
                           own.center().x <= clip.xMax() && own.center().y >= clip.yMin() &&
                           own.center().y <= clip.yMax();
    if (!shown) return Seen::Hidden;
    if (visibleRect)
        *visibleRect =
            own.width > 0 && own.height > 0 ? seen : Rect{own.center().x, own.center().y, 0, 0};
    return Seen::Shown;
}

std::vector<std::string> SmallTapTargets(float minSide) {
    std::vector<std::string> small;
    for (Selectable* control : GameObject::FindObjectsOfType<Selectable>()) {
        GameObject& go = *control->gameObject();
        // Shown also guarantees a RectTransform, which the next step dereferences unchecked.
        if (!control->enabled() || !control->IsInteractable() || Visibility(go) != Seen::Shown)
            continue;
        // The whole control, not the part a scroll area shows now.
        const Rect own = go.rectTransform()->WorldRect();
        // The shorter side decides: 200 by 30 is listed for a minSide of 44, while a side of
        // exactly 44 passes.
        if (std::min(own.width, own.height) < minSide) small.push_back(go.transform()->Path());
    }
    return small;
}

GameObject* CoveringObject(GameObject& go) {
    auto* text = go.GetComponent<Text>();
    Rect seenRect;
    // Visibility stands last so that seenRect is filled whenever this test lets the call go on.
    if (!text || !text->enabled() || text->text.empty() || Visibility(go, &seenRect) != Seen::Shown)
        return nullptr;
    const Rect textRect = Intersect(seenRect, InkRect(*text));
    // Overlaps thinner than this are anti-aliased edges, not a hidden word.
    constexpr float kSliver = 3;
    // Graphics are visited in drawing order, so whatever comes after the text is drawn over it.
    // The flag outlives the canvas loop, which makes graphics of later canvases count too.
    bool passedText = false;
    GameObject* cover = nullptr;
    for (Canvas* canvas : Canvas::AllLiveSorted()) {
        canvas->ForEachGraphic([&](Graphic& g, const Canvas::GraphicContext& ctx) {
            // The visit itself has no early end, so the remaining graphics are passed over here
            // and the outer loop stops after this canvas.
            if (cover) return;
            if (&g == text) {
                passedText = true;
                return;
            }
            GameObject* other = g.gameObject();
            if (!passedText || other == &go || other->transform()->IsChildOf(go.transform()))
                return;
            // Group alpha times own alpha: 0.5 with 0.08 gives 0.04, too faint to hide a word.
            if (ctx.alpha * g.color.a < 0.05f) return;
            if (auto* t = dynamic_cast<Text*>(&g); t && t->text.empty()) return;
            Rect seen;
            if (Visibility(*other, &seen) != Seen::Shown) return;
            Rect overlap = Intersect(seen, textRect);
            // Both sides must exceed the sliver, so a long strip 2 pixels high covers nothing.
            if (overlap.width > kSliver && overlap.height > kSliver) cover = other;
        });
        if (cover) break;
    }
    return cover;
}

bool TypeInto(GameObject& go, const std::string& text) {
    InputField* field = nullptr;
    for (GameObject* g = &go; g && !field; g = g->parent()) field = g->GetComponent<InputField>();
    if (!field || !field->isActiveAndEnabled() || !field->IsInteractable()) return false;
    field->ActivateInputField();
    // Activation may not take, and text must not be set on a field without focus.
    if (!field->isFocused()) return false;
    field->SetText(text);
    field->DeactivateInputField();
    return true;
}

}  // namespace ui_automation

void InstallUiAutomation() {
    // The flag has no lock, so installation belongs on one thread.
    static bool installed = false;
    if (installed) return;
    installed = true;
    DumpRegistry::Add(Contribute);
    DumpRegistry::AddScreenPoint(PressPoint);
    DumpRegistry::AddTextInput(ui_automation::TypeInto);
}

}  // namespace engine
