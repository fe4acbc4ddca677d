// The accessory chooser of the profile menu: one cell per accessory of each body part, locked
// until owned; tapping an owned cell makes the mascot wear it (kept in the child record in
// memory until the profile menu saves it).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Accessory : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> isSelectedImg, isLockedImg, isLockedFilter;
    engine::Ref<engine::Image> accessoryImg;
    engine::Ref<engine::Button> myBtn;
    engine::Color lockedColor{0.45f, 0.45f, 0.5f, 1};
    engine::Color initCol = engine::Color::white();

    // Locked mark and filter shown, picture tinted, button disabled.
    void isLocked();
    // Marks hidden, picture in its colour, button enabled, scale 1.
    void isEnabled();
    // Selected mark shown, scale multiplied by 1.2.
    void isSelected();
};

class Accessory_Manager : public engine::Behaviour {
public:
    // Index = accessory index.
    std::vector<engine::Ref<Accessory>> upperBodySelectedAccessories, downBodySelectedAccessories;
    // The grids of the two tabs; the tab buttons show one of them.
    engine::Ref<engine::GameObject> upperBodyPanel, downBodyPanel;
    uint8_t indexOFSelection = 0;  // 0: upper-body tab, 1: lower-body tab

    void Start() override { LoadAvailableAccessories(); }

    void Select_Up_Or_Down_Accessories(int indexOFSelection);
    void Select_Accessory(int index);
    void LoadAvailableAccessories();

    const Accessory* upperSelectedAccessory() const { return upperSelected_.get(); }
    const Accessory* downSelectedAccessory() const { return downSelected_.get(); }

private:
    engine::Ref<Accessory> upperSelected_, downSelected_;
};

}  // namespace rubo
