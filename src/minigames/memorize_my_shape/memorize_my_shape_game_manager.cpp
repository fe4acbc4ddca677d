/*
 * Runs the turns of a picking game. Save_Element takes each tap, locks further taps through
 * canPlay, and starts either Next_Turn or Loss. Next_Turn clears the board and has
 * Level_Scale_Manager lay out another turn or end the run, then unlocks. selectedElements keeps
 * the picks in order for the whole run and serves both to detect a repeat and to copy earlier
 * shapes, while spawnedElements holds just the current turn.
 */
#include "minigames/memorize_my_shape/memorize_my_shape_game_manager.h"

#include <algorithm>
#include <string>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

using namespace engine;
using Rules = Memorize_My_Shape_Rules;

// Null for a number outside 0 to 5. Callers here stay within the range, since their numbers come
// from Group_Lengths or from a shape drawn by those lengths.
std::vector<std::shared_ptr<Sprite>>* Memorize_My_Shape_Game_Manager::Group(int g) {
    std::vector<std::shared_ptr<Sprite>>* groups[] = {&Group_0_Sprites_Like, &Group_1_Sprites_Like,
                                                      &Group_2_Sprites_Like, &Group_3_Sprites_Like,
                                                      &Group_4_Sprites_Like, &Group_5_Sprites_Like};
    return g >= 0 && g < GROUP_SPRITES_LENGTH ? groups[g] : nullptr;
}

std::vector<int> Memorize_My_Shape_Game_Manager::Group_Lengths() {
    std::vector<int> lengths;
    for (int g = 0; g < GROUP_SPRITES_LENGTH; ++g)
        lengths.push_back(static_cast<int>(Group(g)->size()));
    return lengths;
}

void Memorize_My_Shape_Game_Manager::Start() {
    totalSahpesCount = 0;
    for (int length : Group_Lengths()) totalSahpesCount += length;
    Show_Score();
    // With no picks yet there is nothing to copy, so the fourth place is filled with a new shape
    // as well and all four are new.
    Spawn_Elements(4, 3);
    if (gameOverMan) gameOverMan->HowToPlayBtn(true);
    canPlay = true;
}

// Compares identities rather than objects: a shape shown again is a fresh copy, so its pointer
// differs from the pick it stands for.
bool Memorize_My_Shape_Game_Manager::Is_Shape_Saved(Shape_Id id) const {
    for (const auto& e : selectedElements)
        if (e && Shape_Id{e->groupIndex, e->myIndex} == id) return true;
    return false;
}

bool Memorize_My_Shape_Game_Manager::Is_Shape_Spawned(Shape_Id id) const {
    for (const auto& e : spawnedElements)
        if (e && Shape_Id{e->groupIndex, e->myIndex} == id) return true;
    return false;
}

// The shape comes back wired to its tap but still with the default identity 0, 0; the caller must
// call Set_Me on it.
Memorize_My_Shape_Element* Memorize_My_Shape_Game_Manager::Create_Shape(GameObject* parent,
                                                                        int number) {
    if (!element || !parent) return nullptr;
    GameObject* go = Instantiate(element, parent->transform());
    go->SetName("Shape" + std::to_string(number));
    auto* shape = go->GetComponent<Memorize_My_Shape_Element>();
    if (auto* button = go->GetComponent<Button>())
        button->onClick.AddPersistentListener(shape, &Memorize_My_Shape_Element::Click_Me);
    return shape;
}

// Follows the plan entry by entry: a filled entry becomes a copy of a pick, an empty one a new
// shape. With 5 picks and a turn of 6 with 3 new, the copies are picks 5, 4 and 3.
void Memorize_My_Shape_Game_Manager::Spawn_Elements(int totalElementsLength,
                                                    int newElementsLength) {
    std::vector<Shape_Id> picks;
    for (const auto& e : selectedElements)
        if (e) picks.push_back({e->groupIndex, e->myIndex});
    const auto plan = Rules::Turn_Plan(picks, totalElementsLength, newElementsLength);
    size_t copied = selectedElements.size();
    int number = 0;
    for (const auto& entry : plan) {
        Memorize_My_Shape_Element* shape = Create_Shape(elementsSpawnLocation.get(), number++);
        if (!shape) return;
        if (entry) {
            // The plan copies the picks from the most recent one back.
            const auto& source = selectedElements[--copied];
            shape->Set_Me(this, *source);
            spawnedElements.push_back(shape);
        } else if (!Spawn_New_Elements(shape)) {
            // Removed at once, so the leftover object is not counted among the grid's children
            // below.
            DestroyImmediate(shape->gameObject());
        }
    }
    // Each shape of the turn takes a random place among the board's cells.
    Transform* grid = elementsSpawnLocation->transform();
    for (const auto& shape : spawnedElements)
        if (shape && grid->childCount() > 1)
            shape->transform()->SetSiblingIndex(
                Random::Range(0, static_cast<int>(grid->childCount()) - 1));
    // Comes after the shuffle, because cells are given out in child order.
    Place_Children(elementsSpawnLocation.get(), cellSize, perRow);
}

bool Memorize_My_Shape_Game_Manager::Spawn_New_Elements(Memorize_My_Shape_Element* shape) {
    // Picks and shapes already on the board both count as taken, so no new shape doubles another
    // one of its turn.
    std::vector<Shape_Id> taken;
    for (const auto* list : {&selectedElements, &spawnedElements})
        for (const auto& e : *list)
            if (e) taken.push_back({e->groupIndex, e->myIndex});
    const auto id = Rules::Pick_Free_Shape(Group_Lengths(), taken);
    if (!id) return false;
    shape->Set_Me(this, (*Group(id->group))[static_cast<size_t>(id->index)], id->group, id->index);
    spawnedElements.push_back(shape);
    return true;
}

// Gives the i-th live child the i-th slot. columns must be above 0, as Grid_Slots returns no slots
// otherwise.
void Memorize_My_Shape_Game_Manager::Place_Children(GameObject* parent, float cell, int columns) {
    if (!parent) return;
    Transform* t = parent->transform();
    std::vector<RectTransform*> live;
    for (int i = 0; i < static_cast<int>(t->childCount()); ++i)
        if (auto* rt = dynamic_cast<RectTransform*>(t->GetChild(i)))
            if (!rt->gameObject()->destroyed()) live.push_back(rt);
    const auto slots = Rules::Grid_Slots(static_cast<int>(live.size()), columns, cell);
    for (size_t i = 0; i < live.size(); ++i) live[i]->anchoredPosition = slots[i];
}

void Memorize_My_Shape_Game_Manager::Save_Element(Memorize_My_Shape_Element* picked) {
    if (!canPlay || !picked || Game_Over_Manager::isOver || Time::timeScale() == 0) return;
    // Locked before anything else, so a second tap in the same turn is ignored. Next_Turn unlocks
    // it; Loss leaves it locked.
    canPlay = false;
    const Shape_Id id{picked->groupIndex, picked->myIndex};
    // Asked before the pick is stored, or every pick would find itself and count as a repeat.
    const bool repeated = Is_Shape_Saved(id);
    selectedElements.push_back(picked);
    if (!repeated) {
        if (picked->myAnim) picked->myAnim->Play(Memorize_My_Shape_Element::CORRECT_STATE);
        Play_Game_Effect(myAudioSource.get(), correctClip);
        Play_Game_Effect(myAudioSource1.get(), beachSea);
        ++solvedPatterns;
        StartCoroutine(Next_Turn());
        return;
    }
    if (myAnim) myAnim->Play(FINAL_STATE);
    Play_Game_Effect(myAudioSource.get(), wrongClip);
    if (picked->myAnim) picked->myAnim->Play(Memorize_My_Shape_Element::WRONG_STATE);
    StartCoroutine(Loss());
    int number = 0;
    for (const auto& pick : selectedElements) {
        Memorize_My_Shape_Element* shown = Create_Shape(finalElementsSpawnLocation.get(), number++);
        if (!shown || !pick) continue;
        shown->Set_Me(this, *pick);
        // The repeated pick is in the list twice and both are marked: after A, B, C, B the second
        // and fourth shapes are wrong.
        const bool wrong = Shape_Id{pick->groupIndex, pick->myIndex} == id;
        if (shown->wrongImg) shown->wrongImg->SetActive(wrong);
        if (shown->rightImg) shown->rightImg->SetActive(!wrong);
        if (auto* button = shown->GetComponent<Button>()) button->interactable = false;
    }
    Place_Children(finalElementsSpawnLocation.get(), finalCellSize, finalPerRow);
}

void Memorize_My_Shape_Game_Manager::Level_Scale_Manager() {
    const auto turn = Rules::Level_Scale(solvedPatterns, totalSahpesCount);
    if (turn.runEnds) {
        if (gameOverMan) gameOverMan->In_Game_Score_Panel_Handler(score);
        return;
    }
    Spawn_Elements(turn.shapes, turn.newShapes);
}

void Memorize_My_Shape_Game_Manager::Show_Score() {
    if (scoreTxt) scoreTxt->text = std::to_string(score);
}

// The blocker sits at 2 while the wave runs and goes back to 1 when the turn opens.
void Memorize_My_Shape_Game_Manager::Set_Sea_Order(int index) {
    if (Sea_Blocker) Sea_Blocker->transform()->SetSiblingIndex(index);
}

Routine Memorize_My_Shape_Game_Manager::Next_Turn() {
    Set_Sea_Order(2);
    if (myAnim) myAnim->Play(SEA_STATE);
    score += Rules::POINTS_PER_PICK;
    Show_Score();
    // The board is changed after this wait, once the wave has had its second to come in.
    co_await WaitForSeconds(WAVE_IN_SECONDS);

    // The picks wait hidden for the turns that show them again; the rest go.
    for (const auto& shape : spawnedElements) {
        if (!shape) continue;
        if (std::find(selectedElements.begin(), selectedElements.end(), shape) !=
            selectedElements.end()) {
            // Picks are kept because selectedElements still needs their picture and identity, and
            // they leave the grid so that they take no cell. Copies are not in that list and are
            // destroyed with the unpicked shapes.
            shape->transform()->SetParent(pickedElementsHolder ? pickedElementsHolder->transform()
                                                               : nullptr);
            shape->gameObject()->SetActive(false);
        } else {
            DestroyImmediate(shape->gameObject());
        }
    }
    // Must come before the next layout: shapes still listed here would count as taken, and the
    // unpicked ones could not be drawn again.
    spawnedElements.clear();
    Level_Scale_Manager();
    co_await WaitForSeconds(WAVE_OUT_SECONDS);

    if (myAudioSource1) myAudioSource1->Stop();
    // Taps open 3.5 s after the pick, when both waits are over.
    canPlay = true;
    Set_Sea_Order(1);
}

Routine Memorize_My_Shape_Game_Manager::Loss() {
    co_await WaitForSeconds(END_DISPLAY_SECONDS);
    // Checked after the wait, as the game may have ended during the display.
    if (!Game_Over_Manager::isOver && gameOverMan) gameOverMan->In_Game_Score_Panel_Handler(score);
}

}  // namespace rubo
