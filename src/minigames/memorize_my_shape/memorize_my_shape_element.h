// One shape on the board of the shapes memory game: its picture, which shape it is, the marks of
// the end display, and its grow-in as it appears; a tap hands it to the game manager.
#pragma once

#include <memory>

#include "platform/engine/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Memorize_My_Shape_Game_Manager;

class Memorize_My_Shape_Element : public engine::Behaviour {
public:
    static inline const std::string CORRECT_STATE = "CorrectAnswerAnimation";
    static inline const std::string WRONG_STATE = "WrongAnswerAnimation";

    int32_t groupIndex = 0;
    int32_t myIndex = 0;
    engine::Ref<engine::Image> myImg;
    engine::Ref<engine::GameObject> rightImg, wrongImg;
    engine::Ref<engine::Animator> myAnim;
    float randomSpeedScale = 5;
    engine::Ref<Memorize_My_Shape_Game_Manager> gameOverMan;

    void Set_Me(Memorize_My_Shape_Game_Manager* manager, std::shared_ptr<engine::Sprite> sprite,
                int group, int index);
    // Shows the same shape as `other`.
    void Set_Me(Memorize_My_Shape_Game_Manager* manager, const Memorize_My_Shape_Element& other);
    void Click_Me();

    void Awake() override;
    void Update() override;
};

}  // namespace rubo
