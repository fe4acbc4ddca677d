// The first-visit tutorial of the main menu, the level map and the profile menu: a canvas of
// panels shown one after the other with the mascot, played once per scene until replayed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/graphic.h"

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

    // Per panel, the object its page names (a name or a path, see GameObject::Find; empty for
    // none). While such a page shows, the backdrop leaves that object uncovered, the mascot
    // (`rubo`, drawn pointing right) points at it and the bubble stands clear of both.
    std::vector<std::string> panelTargets;
    engine::Ref<engine::Image> backdrop;
    std::vector<engine::Ref<engine::RectTransform>> shades;  // four, around the uncovered object
    engine::Ref<engine::RectTransform> bubble;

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
    void LateUpdate() override;

private:
    void ShowPanel(int index);
    void EndTutorial();
    void PlaceAtRest();
    // Both in the tutorial canvas's units, about its centre.
    void PointAt(const engine::Rect& target, const engine::Rect& area);
    engine::Vector2 ruboRest_, bubbleRest_;
    bool restSaved_ = false;
    float backdropAlpha_ = 1;
    int sceneIndex_ = 9;
};

}  // namespace rubo
