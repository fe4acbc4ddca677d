/*
 * Builds the option list when it opens and destroys it when it closes; in between, the dropdown
 * keeps only the chosen index and the options. Show puts a blocker on the canvas root and a scroll
 * view with one button per option over it. A click on an option goes through SetValue and then
 * Hide, a click on the blocker only hides. Code that edits the public options directly has to call
 * RefreshShownValue itself.
 */
#include "platform/engine/ui/dropdown.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_builders.h"

namespace engine {

void Dropdown::SetValueWithoutNotify(int v) {
    int count = static_cast<int>(options.size());
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart, as its
    // upper bound would be -1.
    value_ = count == 0 ? 0 : Mathf::Clamp(v, 0, count - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    int before = value_;
    SetValueWithoutNotify(v);
    // Compares after clamping: with three options and value 2, SetValue(9) stays at 2 and raises
    // no event.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& opts) {
    options.insert(options.end(), opts.begin(), opts.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Listeners are not told of this return to 0.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The range is checked again because options may have been shortened directly since value_ was
    // set.
    const OptionData* shown =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.get()) t->text = shown ? shown->text : std::string();
    if (Image* img = captionImage.get()) {
        img->sprite = shown ? shown->image : nullptr;
        img->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || options.empty()) return;
    Canvas* canvas = Canvas::Of(gameObject());
    RectTransform* self = gameObject()->rectTransform();
    if (!canvas || !self) return;
    RectTransform* root = canvas->rectTransform();

    // A transparent full-screen blocker under the list: a tap outside closes it.
    Image* blocker = ui::MakePanel(root, "Blocker", Color::clear());
    auto* close = blocker->gameObject()->AddComponent<Button>();
    // The listeners hold a Ref because the list hangs under the canvas root and does not share the
    // dropdown's place in the tree.
    Ref<Dropdown> me(this);
    close->onClick.AddListener([me] {
        if (me) me->Hide();
    });
    blocker_ = blocker->gameObject();

    Rect r = self->rect();
    float itemHeight = r.height;
    float fontSize = captionText ? captionText->fontSize : 40;
    // Just below the dropdown, in the canvas's space, and no further down than the canvas: a
    // longer list scrolls inside that room (at least three items high, so a dropdown near the
    // bottom edge still offers a usable list).
    Vector3 below = root->InverseTransformPoint(self->TransformPoint({r.center().x, r.yMin(), 0}));
    const float fullHeight = itemHeight * static_cast<float>(options.size());
    // With 80-unit items and the canvas bottom at -540, a start at -100 leaves 440 units, so ten
    // items (800) scroll. A start at -500 leaves 40, which is raised to 240.
    const float room = std::max(below.y - root->rect().yMin(), itemHeight * 3);
    const float height = std::min(fullHeight, room);
    ScrollRect* scroll =
        ui::MakeScrollView(root, "Dropdown List", {}, {r.width, height}, false, true, itemColor);
    RectTransform* lrt = scroll->gameObject()->rectTransform();
    // With the pivot at the top middle, the list hangs down from `below`.
    lrt->pivot = {0.5f, 1};
    lrt->SetLocalPosition(below);
    scroll->content->sizeDelta = {r.width, fullHeight};
    listRoot_ = scroll->gameObject();
    GameObject* list = scroll->content->gameObject();
    list_ = list;

    for (size_t i = 0; i < options.size(); ++i) {
        Color bg = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
        Button* item = ui::MakeButton(list, "Item " + std::to_string(i), options[i].text, {},
                                      {0, itemHeight}, bg, fontSize);
        // Anchored to the content's top edge, with each centre half an item into its slot: at
        // height 80, item 0 sits at -40 and item 2 at -200.
        ui::Place(item->gameObject()->rectTransform(), {0, 1}, {1, 1},
                  {0, -itemHeight * (static_cast<float>(i) + 0.5f)}, {0, itemHeight});
        if (Text* label = item->GetComponentInChildren<Text>()) label->color = itemTextColor;
        if (options[i].image) {
            Image* icon = ui::MakeImage(item, "Item Image", options[i].image,
                                        {-r.width * 0.5f + itemHeight * 0.5f, 0},
                                        {itemHeight * 0.8f, itemHeight * 0.8f});
            icon->raycastTarget = false;
        }
        int index = static_cast<int>(i);
        item->onClick.AddListener([me, index] {
            if (!me) return;
            me->SetValue(index);
            me->Hide();
        });
    }
    // The chosen option in view: the list opens scrolled to it.
    if (fullHeight > height && options.size() > 1)
        scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(value_) /
                                                         static_cast<float>(options.size() - 1));
}

ScrollRect* Dropdown::listScroll() const {
    return listRoot_ ? listRoot_->GetComponent<ScrollRect>() : nullptr;
}

void Dropdown::Hide() {
    if (listRoot_) Destroy(listRoot_.get());
    if (blocker_) Destroy(blocker_.get());
    // Resetting the refs makes IsExpanded() false at once, so the list can be opened again.
    listRoot_.reset();
    list_.reset();
    blocker_.reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is not a child of the dropdown, so it would stay on screen if the dropdown were
    // switched off without this.
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsExpanded())
        Hide();
    else
        Show();
}

}  // namespace engine
