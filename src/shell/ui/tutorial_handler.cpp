/*
 * Picks a tutorial from the scene's name and plays it unless its stored key is already 1. Awake
 * opens the first panel, Next_Btn steps through tutorialsPanel, and EndTutorial stores the key,
 * hides everything and brings the music back up. Replay_Tutorial_Btn removes the key and reloads
 * the scene, so that Awake starts over.
 */
#include "shell/ui/tutorial_handler.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "shell/constants.h"
#include "shell/ui/ui_handler.h"

namespace rubo {

using engine::PlayerPrefs;

namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first, so std::equal cannot read past the end of b. The casts matter
    // because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

int Tutorial_Handler::SceneIndexOf(const std::string& sceneName) {
    if (SameIgnoringCase(sceneName, Constants::SCENE_MAIN_MENU)) return 0;
    if (SameIgnoringCase(sceneName, Constants::SCENE_MAP_SCENE)) return 1;
    if (SameIgnoringCase(sceneName, Constants::SCENE_PROFILE_MENU)) return 2;
    return 9;
}

const std::string& Tutorial_Handler::TutorialKeyOf(int sceneIndex) {
    // The function returns a reference, so the empty key has to outlive the call.
    static const std::string none;
    switch (sceneIndex) {
        case 0:
            return Constants::TUTORIAL_MAIN_MENU_FINISHED;
        case 1:
            return Constants::TUTORIAL_MAP_SCENE;
        case 2:
            return Constants::TUTORIAL_PROFILE_MENU;
        default:
            return none;
    }
}

void Tutorial_Handler::OnAttached() {
    shell_detail::EnsureStaticsReset();
}

void Tutorial_Handler::Awake() {
    engine::Scene* scene = gameObject()->scene();
    sceneIndex_ = SceneIndexOf(scene ? scene->name() : std::string());
    const std::string& key = TutorialKeyOf(sceneIndex_);
    if (key.empty() || PlayerPrefs::GetInt(key) == 1 || tutorialsPanel.empty()) {
        // Ending without having started is intended: it hides a canvas and mascot the scene may
        // have left active and sets the normal music volume.
        EndTutorial();
        return;
    }
    if (canvasTutorial) canvasTutorial->SetActive(true);
    if (rubo) rubo->SetActive(true);
    mainMenuTutorialIndex = 0;
    ShowPanel(0);
    isPlayingTutorial = true;
    if (musicPlayer) musicPlayer->volume = Constants::MUSIC_VOLUME_DOWN;
}

// The index must lie within tutorialsPanel. Awake ensures this by refusing an empty list, Next_Btn
// by checking the size. The same index drives both animators, so they stay in step with the panel.
void Tutorial_Handler::ShowPanel(int index) {
    if (currentOpenedPanel) currentOpenedPanel->SetActive(false);
    if (canvasTutorialAnim)
        canvasTutorialAnim->SetInteger(Constants::ANIM_CANVAS_TUTO_INDEX, index);
    if (ruboAnim) ruboAnim->SetInteger(Constants::ANIM_COUNT_RUBO_MAIN_MENU_TUTORIAL, index);
    currentOpenedPanel = tutorialsPanel[static_cast<size_t>(index)];
    if (currentOpenedPanel) currentOpenedPanel->SetActive(true);
}

void Tutorial_Handler::Next_Btn() {
    // A late tap after the end (or before any start) must not reopen a panel.
    if (!isPlayingTutorial) return;
    ++mainMenuTutorialIndex;
    // With three panels the index runs 0, 1, 2; the third tap makes it 3 and ends the tutorial.
    if (mainMenuTutorialIndex >= static_cast<int>(tutorialsPanel.size())) {
        EndTutorial();
        return;
    }
    ShowPanel(mainMenuTutorialIndex);
}

void Tutorial_Handler::EndTutorial() {
    const std::string& key = TutorialKeyOf(sceneIndex_);
    if (!key.empty()) PlayerPrefs::SetInt(key, 1);
    if (musicPlayer) musicPlayer->volume = Constants::MUSIC_VOLUME_UP;
    if (currentOpenedPanel) currentOpenedPanel->SetActive(false);
    if (canvasTutorial) canvasTutorial->SetActive(false);
    if (rubo) rubo->SetActive(false);
    isPlayingTutorial = false;
}

void Tutorial_Handler::Replay_Tutorial_Btn() {
    const std::string& key = TutorialKeyOf(sceneIndex_);
    // If the key stayed at 1, Awake would end the tutorial again right after the reload.
    if (!key.empty()) PlayerPrefs::DeleteKey(key);
    engine::Scene* scene = gameObject()->scene();
    if (scene) engine::SceneManager::LoadScene(scene->name());
}

}  // namespace rubo
