/*
 * Changes scenes, mostly in two stages: a load starts with activation held back, and a coroutine
 * polling it releases activation once progress reaches 0.9. HeldActivationLoad needs nothing more,
 * while the logo handler also waits for Move_To_Next_Scene. The button class loads directly by
 * name instead.
 */
#include "shell/scene_flow.h"

#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "shell/constants.h"

namespace rubo {

engine::Routine HeldActivationLoad(std::string sceneName, std::function<void(float)> onProgress) {
    co_await engine::NextFrame();
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    op->allowSceneActivation = false;
    // The callback runs before activation is allowed and is not called again once isDone is true,
    // so a final 1.0 may never be reported.
    while (!op->isDone()) {
        if (onProgress) onProgress(op->progress());
        if (op->progress() >= 0.9f) op->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
}

Logo_Animation_Scene_Handler::Logo_Animation_Scene_Handler() {
    DefineMessage("Move_To_Next_Scene", &Logo_Animation_Scene_Handler::Move_To_Next_Scene);
}

void Logo_Animation_Scene_Handler::Start() {
    StartCoroutine(LoadNextScene());
}

engine::Routine Logo_Animation_Scene_Handler::LoadNextScene() {
    co_await engine::NextFrame();
    asyncOperation =
        engine::SceneManager::LoadSceneAsync(nextScene.empty() ? Constants::SCENE_AUTH : nextScene);
    asyncOperation->allowSceneActivation = false;
    while (!asyncOperation->isDone()) {
        // An animation that ends at progress 0.5 leaves the flag set until 0.9 is reached; a load
        // that is ready first waits here for the flag.
        if (canLoadNextScene && asyncOperation->progress() >= 0.9f) {
            canLoadNextScene = false;
            asyncOperation->allowSceneActivation = true;
        }
        co_await engine::NextFrame();
    }
}

void Platform_Dependency::Start() {
    if (isHuwawei) Constants::APP_URL = Constants::APP_HUWAWEI_URL;
}

void LoadScene::Load() {
    engine::SceneManager::LoadScene(sceneName);
}

void LoadScene::ReturnBtn() {
    if (engine::SceneManager::FindDefinition("MainMenu")) {
        engine::SceneManager::LoadScene("MainMenu");
        return;
    }
    engine::Debug::LogWarning("no scene named MainMenu; going back to " +
                              Constants::SCENE_MAIN_MENU);
    engine::SceneManager::LoadScene(Constants::SCENE_MAIN_MENU);
}

}  // namespace rubo
