#include "map/progress_manager.h"

#include <cmath>

#include "accounts/account.h"
#include "map/map_element_level.h"
#include "map/video_element_level.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/tools.h"
#include "shell/ui/main_menu_trigger.h"
#include "shell/ui/tutorial_handler.h"
#include "shell/ui/ui_handler.h"

namespace rubo {

using engine::PlayerPrefs;

namespace {
void EnsureStaticsReset() {
    engine::Engine::Get().AddResetHook(&Progress_Manager::ResetStatics);
}
}  // namespace

void Progress_Manager::ResetStatics() {
    levelReached.clear();
    isFirstTimeLoadProfile = true;
    dictionnaryProgressReached = 0;
    // Matching the counter here does not cancel the merge: the flag set above still sends the next
    // Get_Stored_Levels through it.
    syncedProfileLoad_ = Account::profileLoadCount;
}

// A missing node becomes an empty id instead of being skipped, so that position j means the same
// node in the layout, in the returned states and in allLevels.
Map_Layout Progress_Manager::Layout() const {
    Map_Layout layout;
    auto ids = [](const std::vector<engine::Ref<Map_Element_Level>>& nodes) {
        std::vector<std::string> out;
        for (const auto& n : nodes) out.push_back(n ? n->myLevelName : std::string());
        return out;
    };
    layout.allLevels = ids(allLevels);
    layout.firstLevels = ids(firstLevels);
    layout.lastLevels = ids(lastLevels);
    return layout;
}

namespace {
// A map opened with no child profile in memory (started on its own) must not overwrite the
// stored account with an empty child record.
void SaveRecord() {
    if (Account::GetInstance().user.name.empty()) {
        engine::Debug::LogWarning(
            "map: no child profile loaded; progress is kept on this device only");
        return;
    }
    Account::Save_User();
}
}  // namespace

void Progress_Manager::Get_Stored_Levels() {
    User& child = Account::GetInstance().user;
    if (syncedProfileLoad_ != Account::profileLoadCount) {
        syncedProfileLoad_ = Account::profileLoadCount;
        isFirstTimeLoadProfile = true;
    }
    bool changed = false;
    if (isFirstTimeLoadProfile) {
        // The record's list comes first; entries finished on this device since the record was
        // last written (a gallery item, the app closed before the map opened) are kept too.
        const std::string local = PlayerPrefs::GetString(Constants::LEVEL_REACHED, "");
        levelReached = Merge_Level_Lists(child.levelReached, local);
        PlayerPrefs::SetString(Constants::LEVEL_REACHED, levelReached);
        isFirstTimeLoadProfile = false;
        changed = levelReached != child.levelReached;
    } else {
        levelReached = Remove_Redendency(PlayerPrefs::GetString(Constants::LEVEL_REACHED, ""));
        changed = true;  // the local list is saved on every later opening
    }
    child.levelReached = levelReached;
    if (Sync_Level_Stars()) changed = true;
    if (changed) SaveRecord();
}

bool Progress_Manager::Sync_Level_Stars() {
    User& child = Account::GetInstance().user;
    std::map<std::string, int> local;
    for (const std::string& id : Tools::Split(levelReached, '-'))
        local[id] = PlayerPrefs::GetInt(id + "stars", 0);
    const auto merged = Merge_Level_Stars(child.levelStars, local);
    // This device's stars keys are a cache of the record: a level earned on another device, or
    // before a sign-out emptied the store, shows its stars here too.
    for (const auto& [id, stars] : merged)
        if (PlayerPrefs::GetInt(id + "stars", 0) < stars) PlayerPrefs::SetInt(id + "stars", stars);
    const std::string text = Format_Level_Stars(merged);
    if (text == child.levelStars) return false;
    child.levelStars = text;
    return true;
}

void Progress_Manager::Awake() {
    EnsureStaticsReset();
    Get_Stored_Levels();
    // Must be read before the nodes recount their stars, because LateUpdate compares the new total
    // with this one to decide whether to save.
    starsAtOpening_ = Account::GetInstance().user.starsCollected;
    dictionnaryProgressReached = 0;
    std::vector<std::string> lastIds = Layout().lastLevels;
    // Ids beyond the chunk images are dropped, so the completed count cannot exceed the number of
    // images. With two completed chunks reachedMapChunk_ is 3: images 0 to 2 keep their colour and
    // the loop below dims from index 3 on.
    lastIds.resize(std::min(lastIds.size(), mapChunksImg.size()));
    const int completed = Completed_Chunks(levelReached, lastIds);
    reachedMapChunk_ = static_cast<uint8_t>(completed + 1);
    dictionnaryProgressReached = static_cast<uint8_t>(completed);
    for (size_t i = reachedMapChunk_; i < mapChunksImg.size(); ++i)
        if (mapChunksImg[i]) mapChunksImg[i]->color = disabledMapColor;
}

void Progress_Manager::Start() {
    const std::string& recordList = Account::GetInstance().user.levelReached;
    if (!firstLevels.empty() && firstLevels[0] &&
        recordList.find(firstLevels[0]->myLevelName) == std::string::npos &&
        firstLevelFirstOpenMapVideoElement) {
        firstLevelFirstOpenMapVideoElement->Load_Youtube_Player_Scene();
        YoutubePlayerCustomTouch::isPlayingVideoFromHome = false;
    }
    Levels_Sate();
}

void Progress_Manager::Levels_Sate() {
    // The rubo:: prefix is needed, since inside the class the plain name finds this member and not
    // the rule function.
    const Levels_State_Result r =
        rubo::Levels_Sate(Account::GetInstance().user.levelReached, Layout());
    indexOfLastLevelReached_ = r.indexOfLastLevelReached;
    reachedLevelIndex_ = r.reachedLevelIndex;
    for (size_t j = 0; j < allLevels.size(); ++j)
        if (allLevels[j]) allLevels[j]->Set_My_State(r.states[j]);
    // reachedLevelIndex_ is a count, hence the minus one: with five open nodes, index 4 glows.
    if (reachedLevelIndex_ > 0 && allLevels[static_cast<size_t>(reachedLevelIndex_ - 1)])
        allLevels[static_cast<size_t>(reachedLevelIndex_ - 1)]
            ->Start_Glowing_Last_Level_Reached_Indicator();
    if (indexOfLastLevelReached_ > 0) {
        if (Tutorial_Handler::isPlayingTutorial)
            centringAfterTutorial_ = true;
        else
            StartCoroutine(Center_Map_To_Last_Level());
    }
}

void Progress_Manager::Update() {
    if (centringAfterTutorial_) {
        if (Tutorial_Handler::isPlayingTutorial) return;
        // The tutorial has ended: the map scrolls to the child's node now; the taps on the
        // tutorial's pages were not touches of the map.
        centringAfterTutorial_ = false;
        isMapTouched_ = false;
        StartCoroutine(Center_Map_To_Last_Level());
        return;
    }
    // One touch is enough: the flag stays set, polling stops, and a running centring loop sees it
    // on its next pass.
    if (isMapTouched_) return;
    bool touched = engine::Input::GetMouseButtonDown(0);
    for (int i = 0; !touched && i < engine::Input::touchCount(); ++i)
        touched = engine::Input::GetTouch(i).phase == engine::TouchPhase::Began;
    if (touched) isMapTouched_ = true;
}

void Progress_Manager::LateUpdate() {
    // The nodes' stars were recounted into the record during the first frame: save the new
    // total once.
    if (starsSaved_) return;
    starsSaved_ = true;
    if (Account::GetInstance().user.starsCollected != starsAtOpening_) SaveRecord();
}

// Measures in the window's space because the window stays still while the node travels with the
// container. A node 300 pixels right of the centre gives 300 / 20 = 15 map units at the default
// scale.
float Progress_Manager::TargetX(const Map_Element_Level& target) const {
    engine::Transform* window = mapContainerSlider->parent();
    const engine::Vector3 world = target.transform()->position();
    const float x = window ? window->InverseTransformPoint(world).x : world.x;
    return x / pixelsPerMapUnit;
}

// Moves the container rather than the node, so the direction is opposite to the side the node lies
// on: a node to the right sends the map left. A frame of 0.02 s shifts it by 0.02 * 50 * 20 = 20
// pixels, one map unit. The references are tested again on every pass because objects can go away
// while the coroutine is suspended.
engine::Routine Progress_Manager::Center_Map_To_Last_Level() {
    if (!mapContainerSlider || reachedLevelIndex_ <= 0) co_return;
    engine::Ref<Map_Element_Level> target = allLevels[static_cast<size_t>(reachedLevelIndex_ - 1)];
    if (!target) co_return;
    const float direction = TargetX(*target) > 0 ? -1.0f : 1.0f;
    centring_ = true;
    float lastX = TargetX(*target);
    for (;;) {
        if (isMapTouched_ || !target || !mapContainerSlider ||
            Centring_Done(TargetX(*target), direction))
            break;
        engine::Vector3 p = mapContainerSlider->localPosition();
        p.x += direction * engine::Time::deltaTime() * CENTRING_SPEED * pixelsPerMapUnit;
        mapContainerSlider->SetLocalPosition(p);
        co_await engine::WaitForEndOfFrame();
        // At an end of the map the scroll view holds the container: the target cannot come
        // any closer.
        if (!target) break;
        const float x = TargetX(*target);
        // A frame without delta time moves nothing, so an unchanged x counts as the end of the map
        // only when time has passed.
        if (engine::Time::deltaTime() > 0 && std::fabs(x - lastX) < 1e-4f) break;
        lastX = x;
    }
    centring_ = false;
}

void Progress_Manager::Last_Level_Behaviour_Btn() {
    if (!alertPanel) return;
    alertPanel->Display_Custom_Panel(END_TITLE, END_MESSAGE, END_BUTTON);
    // The listener keeps a Ref and tests it, because a raw pointer would dangle if the button were
    // pressed after this controller is gone.
    if (alertPanel->customBtn)
        alertPanel->customBtn->onClick.AddListener([self = engine::Ref<Progress_Manager>(this)] {
            if (self) self->Last_Level_Behaviour();
        });
}

void Progress_Manager::Last_Level_Behaviour() {
    MainMenu_Trigger::isGamesAreaTriggered = true;
    if (uiHandler)
        uiHandler->Open_Main_Menu_No_Sync();
    else
        engine::SceneManager::LoadScene(Constants::SCENE_MAIN_MENU);
}

}  // namespace rubo
