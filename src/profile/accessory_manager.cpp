/*
 * Drives the accessory cells from the user record of the account. Loading locks the cells, unlocks
 * those named in the owned lists and then marks the worn ones, in that order because each step
 * overrides the look left by the one before. A selection writes the new index to the record in
 * memory and moves the mark to another cell. Both raise the shared flag Rubo::isSkinChanged.
 */
#include "profile/accessory_manager.h"

#include "accounts/account.h"
#include "platform/engine/game_object.h"
#include "profile/rubo.h"
#include "shell/tools.h"

namespace rubo {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The cell of an index, or nothing for an index outside the cells.
engine::Ref<Accessory> Cell(const std::vector<engine::Ref<Accessory>>& cells, long index) {
    if (index < 0 || index >= static_cast<long>(cells.size())) return {};
    return cells[static_cast<size_t>(index)];
}

void UnlockOwned(const std::vector<engine::Ref<Accessory>>& cells, const std::string& owned) {
    for (const std::string& entry : Tools::Split(owned, '-')) {
        char* end = nullptr;
        const long index = std::strtol(entry.c_str(), &end, 10);
        // The whole entry must be a number: in "3-4a-5" the middle one is skipped and 5 is still
        // unlocked.
        if (end == entry.c_str() || *end != '\0') continue;
        if (auto cell = Cell(cells, index)) cell->isEnabled();
    }
}

}  // namespace

void Accessory::isLocked() {
    Show(isLockedImg, true);
    Show(isLockedFilter, true);
    Show(isSelectedImg, false);
    if (accessoryImg) accessoryImg->color = lockedColor;
    if (myBtn) myBtn->interactable = false;
}

// A command, not a query: it puts the cell in its owned, unselected look. Resetting the scale
// undoes the growth from isSelected.
void Accessory::isEnabled() {
    Show(isLockedImg, false);
    Show(isLockedFilter, false);
    Show(isSelectedImg, false);
    if (accessoryImg) accessoryImg->color = initCol;
    if (myBtn) myBtn->interactable = true;
    transform()->SetLocalScale({1, 1, 1});
}

void Accessory::isSelected() {
    Show(isSelectedImg, true);
    transform()->SetLocalScale(transform()->localScale() * 1.2f);
}

void Accessory_Manager::LoadAvailableAccessories() {
    for (auto* cells : {&upperBodySelectedAccessories, &downBodySelectedAccessories})
        for (auto& cell : *cells)
            if (cell) cell->isLocked();
    const User& child = Account::GetInstance().user;
    UnlockOwned(upperBodySelectedAccessories, child.upperBodyAccessoriesOwned);
    UnlockOwned(downBodySelectedAccessories, child.downBodyAccessoriesOwned);
    upperSelected_ = Cell(upperBodySelectedAccessories, child.upperBodyAccessoriesWeared);
    downSelected_ = Cell(downBodySelectedAccessories, child.downBodyAccessoriesWeared);
    if (upperSelected_) upperSelected_->isSelected();
    if (downSelected_) downSelected_->isSelected();
    Rubo::isSkinChanged = true;
}

void Accessory_Manager::Select_Up_Or_Down_Accessories(int selection) {
    // Also decides which cells and which worn index Select_Accessory works on.
    indexOFSelection = selection == 1 ? 1 : 0;
    Show(upperBodyPanel, indexOFSelection == 0);
    Show(downBodyPanel, indexOFSelection == 1);
}

void Accessory_Manager::Select_Accessory(int index) {
    User& child = Account::GetInstance().user;
    const bool upper = indexOFSelection == 0;
    auto& cells = upper ? upperBodySelectedAccessories : downBodySelectedAccessories;
    auto& selected = upper ? upperSelected_ : downSelected_;
    (upper ? child.upperBodyAccessoriesWeared : child.downBodyAccessoriesWeared) = index;
    // The old cell is reset before the new one is marked, so tapping the same cell twice ends at
    // scale 1.2, not 1.44.
    if (selected) selected->isEnabled();
    // An index outside the cells, such as -1, leaves no cell marked, though it has been stored in
    // the record.
    selected = Cell(cells, index);
    if (selected) selected->isSelected();
    Rubo::isSkinChanged = true;
}

}  // namespace rubo
