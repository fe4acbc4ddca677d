// The engine repair: the child chooses one of three tools (wrench, hammer, screwdriver), the
// places where it fits light up, and a tap on such a place fixes its piece with an animation.
// A tool's button goes once all its places are fixed; the seventh fix stops the smoke and wins
// with three stars, the result controller told that no further level exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/engine_repair/game_000170_piece.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Game_Over_Manager;

class Game_000170_GameManager : public engine::Behaviour {
public:
    engine::Ref<Game_Over_Manager> gameOv;
    engine::Ref<engine::Animator> engineAnimator;
    std::vector<engine::Ref<engine::Button>> placeBtns;  // by place number
    std::vector<engine::Ref<Game_000170_Piece>> pieces;  // by place number
    std::vector<engine::Ref<engine::Button>> toolsBtns;  // by tool number
    engine::Ref<engine::GameObject> smoke;
    engine::Ref<engine::AudioSource> myAudioSource;
    std::vector<engine::AudioClipPtr> toolSFX;  // by tool number: the sound of its fix
    engine::AudioClipPtr chooseSFX;
    std::vector<engine::AudioClipPtr> toolVoices;  // by tool number: what the tool is for

    int32_t clickedToolIndex = -1;
    bool isAnimationPlaying = false;
    uint8_t hammerCounter = 0, tourneAVis = 0, mefta7DabbouzaGazCounter = 0;
    uint16_t fixedStuffCounter = 0;

    void Awake() override;
    void Update() override;

    void Meftah_Dabbouzet_Gaz_Btn();
    void Hammer_Btn();
    void Tourne_A_Vis_Btn();
    void Tool_Trigger_Btn(int btnIndex);
    void Animation_Over();
    bool isRightToolClicked(int btnIndex) const;
    static std::string Get_Animation_Name(int index);

private:
    void Choose_Tool(int tool);
    uint8_t& Counter_Of(int tool);
    float glow_ = 0;
};

}  // namespace rubo
