// Scene changes shared by every screen: the held-activation load, the logo scene's handler,
// the store selection and the plain scene-loading buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/async_operation.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"

namespace rubo {

// Waits one frame, starts loading `sceneName` with activation held back, then each frame
// reports the progress and allows activation as soon as the load reaches 0.9. Start it on a
// behaviour of the scene being left: `owner->StartCoroutine(HeldActivationLoad(...))`.
engine::Routine HeldActivationLoad(std::string sceneName,
                                   std::function<void(float progress)> onProgress = nullptr);

// The logo scene: loads the sign-in scene behind the logo animation and lets it appear only
// once the animation has ended (its end event calls Move_To_Next_Scene).
class Logo_Animation_Scene_Handler : public engine::Behaviour {
public:
    Logo_Animation_Scene_Handler();
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    bool canLoadNextScene = false;
    std::string nextScene;  // the sign-in scene unless set otherwise

    void Start() override;
    void Move_To_Next_Scene() { canLoadNextScene = true; }

private:
    engine::Routine LoadNextScene();
};

// The first behaviour of a scene: turns the screen as the scene wants it.
class Screen_Orientation_Setter : public engine::Behaviour {
public:
    explicit Screen_Orientation_Setter(
        engine::ScreenOrientation o = engine::ScreenOrientation::LandscapeLeft)
        : orientation(o) {}
    engine::ScreenOrientation orientation;
    void Awake() override { engine::Screen::SetOrientation(orientation); }
};

// Store selection of this build.
class Platform_Dependency : public engine::Behaviour {
public:
    bool isHuwawei = false;
    void Start() override;
};

// A button's scene change.
class LoadScene : public engine::Behaviour {
public:
    std::string sceneName;
    void Load();
    // Back to the menu scene named "MainMenu"; a build without such a scene goes back to the
    // app's main menu instead of staying stuck on a scene that cannot load.
    void ReturnBtn();
};

}  // namespace rubo
