/*
 * Builds widget trees from a few primitives. MakeObject creates a child with a position and size,
 * MakeImage and MakeText put a graphic on it, and the larger builders combine these and then hand
 * the parts to the widget component through its reference fields. Place writes the whole anchor
 * layout and Stretch is its fill-the-parent case, so calling either one after a builder replaces
 * the position and size that builder was given.
 */
#include "platform/engine/ui/ui_builders.h"

#include "platform/engine/ui/layout.h"

namespace engine::ui {

Canvas* MakeCanvas(const std::string& name, Vector2 referenceResolution, int sortingOrder,
                   float matchWidthOrHeight) {
    GameObject* go = GameObject::CreateUI(name);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = matchWidthOrHeight;
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Comes after the scaler is configured, so this refresh works from the given resolution and
    // match value, not the defaults.
    canvas->RefreshLayout();
    return canvas;
}

// Sets position and size only; anchors and pivot stay as CreateUI leaves them, so use Place
// afterwards for any other anchoring.
GameObject* MakeObject(Parent parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent.transform);
    RectTransform* rt = go->rectTransform();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

// With equal anchors sizeDelta is the size itself; with anchors apart it is added to the span
// between them, so a negative value shrinks the rectangle.
void Place(RectTransform* rt, Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
           Vector2 sizeDelta, Vector2 pivot) {
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = anchoredPosition;
    rt->sizeDelta = sizeDelta;
}

void PlaceBackButton(RectTransform* rt, Vector2 size) {
    // The direction is looked up from the object, so it must already sit under its canvas.
    const bool rtl = IsRightToLeft(rt->gameObject());
    const Vector2 corner{rtl ? 1.0f : 0.0f, 1};
    const float inX = 30 + size.x / 2, inY = 30 + size.y / 2;
    // The pivot is the centre, hence the half size in the offset: a 150 by 150 button gets (105,
    // -105) from the top left, or (-105, -105) from the top right, leaving 30 units to each edge.
    Place(rt, corner, corner, {rtl ? -inX : inX, -inY}, size);
}

void Stretch(RectTransform* rt, float inset) {
    // The inset is taken from both sides: 10 in a 600 by 100 parent gives 580 by 80.
    Place(rt, {0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset});
}

Image* MakeImage(Parent parent, const std::string& name, Color color, Vector2 position,
                 Vector2 size) {
    auto* img = MakeObject(parent, name, position, size)->AddComponent<Image>();
    img->color = color;
    return img;
}

Image* MakeImage(Parent parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                 Vector2 position, Vector2 size, bool preserveAspect) {
    auto* img = MakeObject(parent, name, position, size)->AddComponent<Image>(std::move(sprite));
    img->preserveAspect = preserveAspect;
    return img;
}

Image* MakePanel(Parent parent, const std::string& name, Color color) {
    Image* img = MakeImage(parent, name, color);
    Stretch(img->rectTransform());
    return img;
}

Text* MakeText(Parent parent, const std::string& name, const std::string& text, float fontSize,
               Vector2 position, Vector2 size, Color color) {
    auto* t = MakeObject(parent, name, position, size)->AddComponent<Text>(text, fontSize);
    t->color = color;
    return t;
}

namespace {
Text* StretchedLabel(Parent parent, const std::string& name, const std::string& text,
                     float fontSize, float inset = 0) {
    Text* t = MakeText(parent, name, text, fontSize);
    Stretch(t->rectTransform(), inset);
    // Lets presses fall through to the background, whose object carries the control.
    t->raycastTarget = false;
    return t;
}
}  // namespace

Button* MakeButton(Parent parent, const std::string& name, const std::string& label,
                   Vector2 position, Vector2 size, Color background, float fontSize) {
    Image* img = MakeImage(parent, name, background, position, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    if (!label.empty()) StretchedLabel(img, "Text", label, fontSize);
    return b;
}

Button* MakeButton(Parent parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                   Vector2 position, Vector2 size) {
    Image* img = MakeImage(parent, name, std::move(sprite), position, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    return b;
}

InputField* MakeInputField(Parent parent, const std::string& name, const std::string& placeholder,
                           Vector2 position, Vector2 size, float fontSize) {
    Image* bg = MakeImage(parent, name, Color::white(), position, size);
    Text* ph = StretchedLabel(bg, "Placeholder", placeholder, fontSize, 10);
    ph->color = Color{0.5f, 0.5f, 0.5f, 0.8f};
    // Shares the placeholder's inset, so typed text takes the same area as the hint.
    Text* txt = StretchedLabel(bg, "Text", "", fontSize, 10);
    auto* f = bg->gameObject()->AddComponent<InputField>();
    f->targetGraphic = bg;
    f->textComponent = txt;
    f->placeholder = ph;
    return f;
}

Slider* MakeSlider(Parent parent, const std::string& name, float minValue, float maxValue,
                   float value, Vector2 position, Vector2 size) {
    GameObject* root = MakeObject(parent, name, position, size);
    // The root has no graphic of its own, so this image keeps its raycasts and gives the pointer
    // the whole track to hit.
    Stretch(MakeImage(root, "Background", Color{0.8f, 0.8f, 0.8f, 1})->rectTransform());
    GameObject* fillArea = MakeObject(root, "Fill Area");
    Stretch(fillArea->rectTransform());
    Image* fill = MakeImage(fillArea, "Fill", Color{0.3f, 0.6f, 1, 1});
    Place(fill->rectTransform(), {0, 0}, {0, 1}, {0, 0}, {0, 0});
    fill->raycastTarget = false;
    GameObject* handleArea = MakeObject(root, "Handle Slide Area");
    Stretch(handleArea->rectTransform());
    Image* handle = MakeImage(handleArea, "Handle", Color::white());
    // Full height and as wide as the slider is high, so a 500 by 40 slider gets a 40 by 40 handle.
    Place(handle->rectTransform(), {0, 0}, {0, 1}, {0, 0}, {size.y, 0});
    auto* s = root->AddComponent<Slider>();
    s->targetGraphic = handle;
    s->fillRect = fill->rectTransform();
    s->handleRect = handle->rectTransform();
    s->minValue = minValue;
    s->maxValue = maxValue;
    // The range must be in place first because values are clamped to it: 5 on a 0..10 slider would
    // become 1 under the default maximum.
    s->SetValueWithoutNotify(value);
    return s;
}

Toggle* MakeToggle(Parent parent, const std::string& name, bool isOn, const std::string& label,
                   Vector2 position, Vector2 size) {
    GameObject* root = MakeObject(parent, name, position, size);
    Image* bg = MakeImage(root, "Background", Color::white());
    Stretch(bg->rectTransform());
    Image* check = MakeImage(bg, "Checkmark", Color{0.2f, 0.7f, 0.3f, 1});
    // Leaves a margin of 15% of the height on each side: 12 units in an 80 by 80 box, for a 56 by
    // 56 mark.
    Stretch(check->rectTransform(), size.y * 0.15f);
    check->raycastTarget = false;
    // The label's centre lies half the box plus 210 to the left and its width is 400, which leaves
    // a 10-unit gap: beside an 80-wide box it spans -450 to -50, and the box starts at -40.
    if (!label.empty()) {
        // Right-to-left screens read the label to the left of the box.
        Text* t = MakeText(root, "Label", label, size.y * 0.5f, {-(size.x * 0.5f + 210), 0},
                           {400, size.y});
        // Keeps a short label next to the box instead of at the far end of its 400 units.
        t->alignment = TextAlignment::Right;
    }
    auto* tg = root->AddComponent<Toggle>();
    tg->targetGraphic = bg;
    tg->graphic = check;
    // A new Toggle starts on, so an off state has to be written too; doing it silently keeps setup
    // from counting as a change.
    tg->SetIsOnWithoutNotify(isOn);
    return tg;
}

Dropdown* MakeDropdown(Parent parent, const std::string& name,
                       const std::vector<std::string>& options, Vector2 position, Vector2 size,
                       float fontSize) {
    Image* bg = MakeImage(parent, name, Color::white(), position, size);
    Text* caption = StretchedLabel(bg, "Label", "", fontSize, 10);
    auto* d = bg->gameObject()->AddComponent<Dropdown>();
    d->targetGraphic = bg;
    // Wired before the options go in, so the dropdown already has its caption when it receives
    // them.
    d->captionText = caption;
    d->AddOptions(options);
    return d;
}

ScrollRect* MakeScrollView(Parent parent, const std::string& name, Vector2 position, Vector2 size,
                           bool horizontal, bool vertical, Color background) {
    Image* bg = MakeImage(parent, name, background, position, size);
    GameObject* viewport = MakeObject(bg, "Viewport");
    Stretch(viewport->rectTransform());
    viewport->AddComponent<RectMask2D>();
    GameObject* content = MakeObject(viewport, "Content");
    // The content hangs from the top corner where reading starts, so the first items show.
    const float start = IsRightToLeft(viewport) ? 1.0f : 0.0f;
    // The pivot matches the anchor corner, so content that grows extends down and away from the
    // reading edge while its first item stays put. It starts at the size of the view.
    Place(content->rectTransform(), {start, 1}, {start, 1}, {0, 0}, size, {start, 1});
    auto* s = bg->gameObject()->AddComponent<ScrollRect>();
    s->viewport = viewport->rectTransform();
    s->content = content->rectTransform();
    s->horizontal = horizontal;
    s->vertical = vertical;
    return s;
}

}  // namespace engine::ui
