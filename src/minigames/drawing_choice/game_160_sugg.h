// One card of the drawing choice: drawn by its "Draw" animation (its picture appears behind a
// moving pencil and the card calls Next_Draw at the end), picked by a tap. The right card
// plays "ColorPainting", a wrong one "WrongChoice".
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_160_Game_Manager;

class Game_160_Sugg : public engine::Behaviour {
public:
    static inline const std::string DRAW_STATE = "Draw";
    static inline const std::string WRONG_STATE = "WrongChoice";
    static inline const std::string COLOR_STATE = "ColorPainting";
    // Process-wide: the stars left on this play of the level.
    static inline uint8_t starsOwned = 3;

    engine::Ref<Game_160_Game_Manager> gameMan;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::Image> artImg, artImgColored;
    engine::Ref<engine::Text> answerTxt;
    bool isRightAnswer = false;

    Game_160_Sugg();
    void Update() override;
    void Select_My_Draw();
    void Next_Draw();
    void Set_Right_Answer(bool isRight) { isRightAnswer = isRight; }
    void Set_My_Game_Manager(Game_160_Game_Manager* manager) { gameMan = manager; }
};

}  // namespace rubo
