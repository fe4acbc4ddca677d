/*
 * Runs the hook game around CollectableSequence, a text list of kind numbers whose first entry is
 * the item wanted now. Start fills it for the level or the infinite mode, then places rocks and
 * items from it. A right catch removes the first entry, and the preview step shows the new one or
 * ends the play when none is left. The two spawned lists record what lies on the field, so that
 * new places keep clear of it. Update runs the clock of the wanted item, and an empty clock ends
 * the play.
 */
#include "minigames/hook_collector/game_000110_game_manager.h"

#include <algorithm>
#include <cmath>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/level_table.h"
#include "minigames/hook_collector/game_000110_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;

using Rules = Hook_Collector_Rules;

namespace {
// The spoken and shown praise of a right item (the infinite mode adds its points).
const std::string kWellDone = "!أحسنت \n +";
// Cut at the first space, which drops the line break and the plus sign that only a points value
// should follow.
const std::string kWellDoneAlone = kWellDone.substr(0, kWellDone.find(' '));
}  // namespace

// obstaclesLength is static and outlives a scene, so a raised count would otherwise carry over
// into a later play.
void Game_000110_GameManager::ResetStatics() {
    obstaclesLength = 5;
}

bool Game_000110_GameManager::Is_Playing() const {
    // A sped-up play still counts as playing; only a zero time scale or the end of the game does
    // not.
    return !Game_Over_Manager::isOver && Time::timeScale() > 0;
}

void Game_000110_GameManager::Start() {
    if (kinds.empty()) return;
    if (Game_Over_Manager::isLevel)
        Level_Mode_Behaviour();
    else
        Inifinite_Mode_Behaviour();
    // Counted before a catch shortens the sequence, because the stars are worked out from the full
    // number of wanted items.
    wantedItems = static_cast<int>(Rules::Sequence_Entries(CollectableSequence).size());
    if (scoreBoard) scoreBoard->SetActive(!Game_Over_Manager::isLevel);
    if (scoreValueTxt) scoreValueTxt->text = std::to_string(score);
    if (wellDoneTxt) wellDoneTxt->text = kWellDoneAlone;
    if (tutorialPanel)
        tutorialPanel->SetActive(Game_Over_Manager::isLevel && Game_Over_Manager::levelIndex == 0);
    Spawn_Obstacles();
    Spawn_Collectables();
    Fetch_Demanded_Collectable_And_Preview();
}

void Game_000110_GameManager::Level_Mode_Behaviour() {
    const int index = Game_Over_Manager::levelIndex;
    if (index >= 0 && static_cast<size_t>(index) < levels.size()) {
        CollectableSequence = levels[static_cast<size_t>(index)].sequence;
        // The cast keeps eight bits, so a level's rock count must lie within 0 to 255.
        obstaclesLength = static_cast<uint8_t>(levels[static_cast<size_t>(index)].obstacles);
    } else {
        // A level outside the table asks for the first six kinds in order, or fewer when fewer
        // exist; the rock count stays as it was.
        CollectableSequence.clear();
        for (int kind = 0; kind < std::min<int>(6, static_cast<int>(kinds.size())); ++kind)
            CollectableSequence = Rules::With_Entry(CollectableSequence, kind);
    }
}

void Game_000110_GameManager::Inifinite_Mode_Behaviour() {
    if (RuboGO) RuboGO->SetActive(false);
    if (ZimoGO) ZimoGO->SetActive(true);
    // One random kind plus two that differ from those already held gives three wanted items, given
    // enough kinds. Rocks come only later, through Score_Manager.
    CollectableSequence = std::to_string(Random::Range(0, static_cast<int>(kinds.size())));
    obstaclesLength = 0;
    Add_Random_Index_To_Collectable_Sequence();
    Add_Random_Index_To_Collectable_Sequence();
}

void Game_000110_GameManager::Add_Random_Index_To_Collectable_Sequence() {
    // Drawn among the kinds the sequence does not hold (whole entries: 1 is not in 10).
    if (auto kind = Rules::Draw_Kind_Not_In(CollectableSequence, static_cast<int>(kinds.size())))
        CollectableSequence = Rules::With_Entry(CollectableSequence, *kind);
}

void Game_000110_GameManager::Spawn_Collectables() {
    for (int kind : Rules::Sequence_Entries(CollectableSequence)) Spawn_Collectable(kind);
}

// Places one item of the kind and records it in spawnedElements; a kind without a template gives
// null and changes nothing.
Game_000110_Collectable* Game_000110_GameManager::Spawn_Collectable(int kind) {
    if (kind < 0 || static_cast<size_t>(kind) >= Collectables.size()) return nullptr;
    const Prefab& templ = Collectables[static_cast<size_t>(kind)];
    if (!templ.root()) return nullptr;
    // The size is read from the template, because a spawned item's Awake sets its own scale to
    // zero.
    const Vector2 at = Element_To_Spawn_Pos(templ.root()->transform()->localScale().x);
    GameObject* go = Instantiate(templ, field ? field.get() : nullptr);
    go->SetName("Item_" + std::to_string(kind));
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* c = go->GetComponent<Game_000110_Collectable>();
    if (c) spawnedElements.push_back(c);
    return c;
}

void Game_000110_GameManager::Spawn_Obstacles() {
    if (ObstaclesCollectables.empty()) return;
    // Tops the rocks up to obstaclesLength, so the same call serves the first fill, regrowth and a
    // raised count: with 4 of 5 standing it adds one.
    while (spawnedObstaclesCount < obstaclesLength) {
        const Prefab& templ = ObstaclesCollectables[static_cast<size_t>(
            Random::Range(0, static_cast<int>(ObstaclesCollectables.size())))];
        const Vector2 at = Element_To_Spawn_Pos(templ.root()->transform()->localScale().x);
        GameObject* go = Instantiate(templ, field ? field.get() : nullptr);
        go->SetName("Rock_" + std::to_string(spawnedObstaclesCount));
        go->transform()->SetPosition({at.x, at.y, 0});
        if (auto* c = go->GetComponent<Game_000110_Collectable>()) spawnedObstacles.push_back(c);
        ++spawnedObstaclesCount;
    }
}

// Offers random places to Free_Position along with the places already taken and a test of the
// hook's reach. A missing bound gives the origin.
Vector2 Game_000110_GameManager::Element_To_Spawn_Pos(float templateScale,
                                                      const Game_000110_Collectable* except) {
    if (!boundsLeftX || !boundsRightX || !boundsLowerY || !boundsUpperY) return {};
    const float left = boundsLeftX->position().x, right = boundsRightX->position().x;
    const float low = boundsLowerY->position().y, high = boundsUpperY->position().y;
    std::vector<Vector2> taken;
    for (const auto* list : {&spawnedElements, &spawnedObstacles})
        for (const auto& c : *list)
            if (c && c.get() != except) taken.push_back(c->transform()->position().xy());
    auto draw = [&] {
        // Truncation puts places on whole units, towards zero: 3.7 becomes 3 and -3.7 becomes -3.
        return Vector2{std::trunc(Random::Range(left, right)),
                       std::trunc(Random::Range(low, high))};
    };
    // Every place must be within the hook's reach, or a wanted item could never be caught.
    Vector2 pivot;
    if (player && player->hookRotationCenterPosition)
        pivot = player->hookRotationCenterPosition->position().xy();
    auto reachable = [&](Vector2 p) {
        // Half a unit is kept back from the full reach, so an item does not lie at its very limit.
        // Without a player every place passes.
        return !player || (p - pivot).magnitude() <= Rules::HOOK_REACH - 0.5f;
    };
    return Rules::Free_Position(draw, taken, 2 * templateScale, reachable);
}

// Shows the first entry as wanted and the second as next. It must follow any change of the
// sequence, as it also ends the play once the sequence is empty.
void Game_000110_GameManager::Fetch_Demanded_Collectable_And_Preview() {
    const auto entries = Rules::Sequence_Entries(CollectableSequence);
    auto sprite = [&](int kind) {
        return kind >= 0 && static_cast<size_t>(kind) < kindSprites.size()
                   ? kindSprites[static_cast<size_t>(kind)]
                   : nullptr;
    };
    if (!entries.empty()) {
        if (previewOfDemandedImg) {
            previewOfDemandedImg->gameObject()->SetActive(true);
            previewOfDemandedImg->sprite = sprite(entries[0]);
        }
        // A negative kind turns into a huge size_t and fails this test, so one comparison guards
        // both ends.
        if (demandedNameTxt && static_cast<size_t>(entries[0]) < kinds.size())
            demandedNameTxt->text = kinds[static_cast<size_t>(entries[0])].name;
        // The wanted item is named aloud each time it changes.
        if (entries[0] != shownKind_ && static_cast<size_t>(entries[0]) < kindVoices.size())
            UI_Sounds::Say_Next(kindVoices[static_cast<size_t>(entries[0])]);
        shownKind_ = entries[0];
    } else {
        if (previewOfDemandedImg) previewOfDemandedImg->gameObject()->SetActive(false);
        if (demandedNameTxt) demandedNameTxt->text.clear();
        Finish(true);
    }
    if (previewOfNextImg) {
        previewOfNextImg->gameObject()->SetActive(entries.size() > 1);
        if (entries.size() > 1) previewOfNextImg->sprite = sprite(entries[1]);
    }
}

void Game_000110_GameManager::Check_Collected_Item(Game_000110_Collectable& c) {
    if (Game_Over_Manager::isOver || !player) return;
    const auto entries = Rules::Sequence_Entries(CollectableSequence);
    // Whole names are compared, so kind 1 does not match an item named 10.
    const bool right = !entries.empty() && c.myName == std::to_string(entries[0]);
    if (right) {
        if (tutorialPanel) tutorialPanel->SetActive(false);
        // Taken off the list before anything new is spawned, so the caught item does not block a
        // place.
        std::erase_if(spawnedElements, [&](const auto& e) { return e.get() == &c; });
        PlaySfx(collectItemRightSFX);
        player->Item_Correspondence_Behaviour(true);
        CollectableSequence = Rules::Without_First_Entry(CollectableSequence);
        if (!Game_Over_Manager::isLevel) {
            ++elementsCollectedTotalCount;
            // The caught kind has already left the sequence, so it may be drawn again. From 4, 7,
            // 2 a catch of 4 leaves 7, 2; drawing 5 gives 7, 2, 5, and the third entry is the one
            // to spawn.
            Add_Random_Index_To_Collectable_Sequence();
            const auto now = Rules::Sequence_Entries(CollectableSequence);
            if (now.size() > 2) Spawn_Collectable(now[2]);
            // Must come before timerLeft is refilled, since the points depend on the seconds left.
            Score_Inc();
            Score_Manager();
        }
        // The seconds left count toward the stars before a last item wins the level.
        totalTime += timerLeft;
        timerLeft = INIT_TIME_PER_ITEM;
        if (canvasAnimator) canvasAnimator->Play(WELL_DONE_ANIM, -1, 0);
        Fetch_Demanded_Collectable_And_Preview();
        return;
    }
    const bool rock = c.isRock();
    int kind = -1;
    // An item wanted later is caught too early: it is lost to the hook, so a new one must be
    // spawned or its turn could not be met.
    const bool later = !rock && Parse_Table_Int(c.myName, kind) &&
                       Rules::Sequence_Holds(CollectableSequence, kind);
    if (later) Replace_Item(c);
    if (rock) Remove_Rock(c);
    player->Item_Correspondence_Behaviour(false);
    PlaySfx(collectItemWrongSFX);
}

// Restores what an explosion destroys without sound or score. The item wanted now is covered too,
// since the whole sequence is searched.
void Game_000110_GameManager::Explode_Collected_Item(Game_000110_Collectable& c) {
    int kind = -1;
    if (c.isRock())
        Remove_Rock(c);
    else if (Parse_Table_Int(c.myName, kind) && Rules::Sequence_Holds(CollectableSequence, kind))
        Replace_Item(c);
}

void Game_000110_GameManager::Replace_Item(Game_000110_Collectable& c) {
    int kind = -1;
    if (!Parse_Table_Int(c.myName, kind)) return;
    // The old entry goes first, which frees its place for the new item.
    std::erase_if(spawnedElements, [&](const auto& e) { return e.get() == &c; });
    Spawn_Collectable(kind);
}

void Game_000110_GameManager::Remove_Rock(Game_000110_Collectable& c) {
    std::erase_if(spawnedObstacles, [&](const auto& e) { return e.get() == &c; });
    // Lowering the count is what lets Spawn_Obstacles add a rock after the delay.
    if (spawnedObstaclesCount > 0) --spawnedObstaclesCount;
    StartCoroutine(Regrow_Rocks(Random::Range(1, 5)));
}

Routine Game_000110_GameManager::Regrow_Rocks(int seconds) {
    co_await WaitForSeconds(static_cast<float>(seconds));
    // Refills all missing rocks at once: if two were removed, the first wait to end brings back
    // both and the second finds nothing to add.
    if (!Game_Over_Manager::isOver) Spawn_Obstacles();
}

void Game_000110_GameManager::Score_Inc() {
    const int increment = Rules::Score_Increment(timerLeft, elementsCollectedTotalCount);
    score += increment;
    if (scoreValueTxt) scoreValueTxt->text = std::to_string(score);
    if (wellDoneTxt) wellDoneTxt->text = kWellDone + std::to_string(increment);
}

void Game_000110_GameManager::Score_Manager() {
    // Speed_Up works on this copy, and the fields and the time scale take its values only when it
    // reports a change.
    Hook_Pace pace{diffIncTarget, Time::timeScale(), obstaclesLength};
    if (!Rules::Speed_Up(pace, elementsCollectedTotalCount)) return;
    diffIncTarget = pace.diffIncTarget;
    obstaclesLength = static_cast<uint8_t>(pace.obstaclesLength);
    // The item clock runs on scaled time, so a new time scale changes its pace as well.
    Time::SetTimeScale(pace.timeScale);
    Spawn_Obstacles();
}

void Game_000110_GameManager::Update() {
    if (Game_Over_Manager::isOver || kinds.empty()) return;
    if (timerLeft > 0) {
        timerLeft = std::max(0.0f, timerLeft - Time::deltaTime());
        if (timerImg) timerImg->fillAmount = timerLeft / INIT_TIME_PER_ITEM;
    }
    // Finish is called on each frame until isOver is set, so it has to tolerate repeated calls.
    if (timerLeft <= 0) Finish(false);
}

// The infinite mode ignores isWin and hands over its score. In a level, catches with 4, 6 and 5 s
// left give the stars a totalTime of 15 for 3 items.
void Game_000110_GameManager::Finish(bool isWin) {
    if (Game_Over_Manager::isOver || !gameOverMan) return;
    if (!Game_Over_Manager::isLevel)
        gameOverMan->In_Game_Score_Panel_Handler(score);
    else if (isWin)
        gameOverMan->WinLoseLevelManager(true, Rules::Stars_For(totalTime, wantedItems));
    else
        gameOverMan->WinLoseLevelManager(false);
}

void Game_000110_GameManager::PlaySfx(const AudioClipPtr& clip) {
    Play_Game_Effect(myAudioSource, clip);
}

}  // namespace rubo
