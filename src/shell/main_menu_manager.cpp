#include "shell/main_menu_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo {

namespace {
void EnsureResetHook() {
    engine::Engine::Get().AddResetHook(&MainMenuManager::ResetStatics);
}
}  // namespace

MainMenuManager::MainMenuManager() {
    DefineMessage("GalleryBtn", &MainMenuManager::GalleryBtn);
    DefineMessage("BackBtn", &MainMenuManager::BackBtn);
    DefineMessage("CloseInfoPanel", &MainMenuManager::CloseInfoPanel);
}

void MainMenuManager::ResetStatics() {
    mainMenuPortritScenePath.clear();
    galleryScenePath.clear();
    isPreviewingPlanet = false;
}

void MainMenuManager::Start() {
    EnsureResetHook();
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
}

void MainMenuManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackBtn();
}

void MainMenuManager::OnDestroy() {
    // A scene left while a planet was previewed would leave every later AR scene believing a
    // planet is still close up (their axes standing still).
    isPreviewingPlanet = false;
}

std::string MainMenuManager::LoadingText(float progress) {
    const float clamped = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    return LOADING_PROGRESS_TEXT + std::to_string(static_cast<int>(clamped * 100.0f)) + "%";
}

void MainMenuManager::GalleryBtn() {
    if (!galleryScenePath.empty()) {
        StartCoroutine(LoadSceneCoroutine(galleryScenePath));
        return;
    }
    // The content was not started from a gallery: the app's own gallery, when this build has it.
    if (engine::SceneManager::FindDefinition(Constants::SCENE_GALLERY)) {
        StartCoroutine(LoadSceneCoroutine(Constants::SCENE_GALLERY));
        return;
    }
    engine::Debug::LogWarning("no gallery scene to go to; the menu stays");
}

void MainMenuManager::BackBtn() {
    LoadScene(mainMenuPortritScenePath);
}

void MainMenuManager::LoadScene(const std::string&) {
    // Every way out of the menu goes back to where the content was started.
    std::string back = mainMenuPortritScenePath;
    if (back.empty()) {
        engine::Debug::LogWarning("no scene recorded to return to; going to " +
                                  Constants::SCENE_MAIN_MENU);
        back = Constants::SCENE_MAIN_MENU;
    }
    StartCoroutine(LoadSceneCoroutine(back));
}

engine::Routine MainMenuManager::LoadSceneCoroutine(std::string sceneName) {
    if (isLoading_) co_return;  // a second tap while leaving changes nothing
    isLoading_ = true;
    if (loadingTxt) loadingTxt->text = LoadingText(0);
    co_await HeldActivationLoad(std::move(sceneName), [this](float progress) {
        if (loadingTxt) loadingTxt->text = LoadingText(progress);
    });
    isLoading_ = false;
}

void MainMenuManager::DispalyAndHideHelpPanel(bool isShowing) {
    Play(isShowing ? ANIM_SCALE_HELP_PANEL : ANIM_SHRINK_HELP_PANEL);
}

void MainMenuManager::ShowInfoPanel(const std::string& info) {
    // Texts shown in the same frame (a found target greeting and asking for a tap) are all
    // kept, one under the other, and spoken in turn; a later frame's text replaces them.
    const int64_t frame = engine::Time::frameCount();
    const bool sameFrame = frame == infoFrame_ && infoTxt && !infoTxt->text.empty();
    infoFrame_ = frame;
    if (sameFrame && infoTxt->text.find(info) != std::string::npos) return;
    if (infoTxt) infoTxt->text = sameFrame ? infoTxt->text + "\n" + info : info;
    Play(ANIM_INFORMATION_PANEL_INFO);
    // The child hears what the panel says when the text has a spoken clip.
    if (sameFrame)
        UI_Sounds::Say_Next(SpeechFor(info));
    else
        UI_Sounds::Say(SpeechFor(info));
}

void MainMenuManager::CloseInfoPanel() {
    Play(ANIM_INFO_PANEL_CLOSE);
    if (clickedPlanet) clickedPlanet->gameObject()->SendMessage("ReturnToViewPoint");
}

void MainMenuManager::Play(const std::string& state) {
    if (myAnim)
        myAnim->Play(state);
    else
        engine::Debug::LogWarning("menu without an animator: " + state + " not played");
}

}  // namespace rubo
