// A drop-down list: a tap opens a list of its options above everything on the canvas, a tap
// on an option picks it, a tap outside closes the list. A list longer than the room below the
// dropdown scrolls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/ui/selectable.h"

namespace engine {

class ScrollRect;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    Dropdown() = default;
    Dropdown(const Dropdown& o)
        : Selectable(o),
          captionText(o.captionText),
          captionImage(o.captionImage),
          options(o.options),
          itemColor(o.itemColor),
          selectedItemColor(o.selectedItemColor),
          itemTextColor(o.itemTextColor),
          onValueChanged(o.onValueChanged),
          value_(o.value_) {}

    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    Color itemColor = Color::white();
    Color selectedItemColor{0.85f, 0.9f, 1, 1};
    Color itemTextColor = Color::black();
    Event<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; listeners hear only real changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& opts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list's object (children "Item 0", "Item 1", ...), or nullptr; it is the
    // content of the scroll area listScroll().
    GameObject* list() const { return list_.get(); }
    ScrollRect* listScroll() const;

    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> listRoot_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
