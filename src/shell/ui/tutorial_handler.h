// The first-visit tutorial of the main menu, the level map and the profile menu: a canvas of
// panels shown one after the other with the mascot, played once per scene until replayed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/game_object.h"

namespace rubo {

class Tutorial_Handler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> canvasTutorial;
    engine::Ref<engine::GameObject> rubo;
    engine::Ref<engine::Animator> ruboAnim, canvasTutorialAnim;
    std::vector<engine::Ref<engine::GameObject>> tutorialsPanel;
    engine::Ref<engine::AudioSource> musicPlayer;
    int16_t mainMenuTutorialIndex = 255;  // 255: no panel shown
    engine::Ref<engine::GameObject> currentOpenedPanel;

    // The map keeps its view still while a tutorial plays.
    static inline bool isPlayingTutorial = false;

    // 0 main menu, 1 map, 2 profile menu, 9 a scene without a tutorial.
    static int SceneIndexOf(const std::string& sceneName);
    // The store key of a scene index, empty for a scene without a tutorial.
    static const std::string& TutorialKeyOf(int sceneIndex);

    void OnAttached() override;
    void Awake() override;

    void Next_Btn();
    void Replay_Tutorial_Btn();

private:
    void ShowPanel(int index);
    void EndTutorial();
    int sceneIndex_ = 9;
};

}  // namespace rubo
