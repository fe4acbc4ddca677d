// One node of the level map: its content item's name, its state (open, grayed, hidden), the
// finished marks (check mark or stars) and the glow behind the next node to play.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "map/map_rules.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Game_DB_Content_Handler;

class Map_Element_Level : public engine::Behaviour {
public:
    static inline const std::string NO_CONTENT_LEVEL = "000000";

    Content_Prefix_Categories CONTENT_PREFIX = Content_Prefix_Categories::game_;
    engine::Ref<Game_DB_Content_Handler> gameDBHandler;
    std::string myLevelName;
    engine::Ref<engine::Image> myLevelImg;
    std::shared_ptr<engine::Sprite> lockedSprite, grayedGameSprite, grayedStorySprite,
        grayedQuizSprite, grauyedVideoSprite;
    engine::Ref<engine::GameObject> checkedMarkImg;
    engine::Ref<engine::GameObject> starsPanel;
    std::array<engine::Ref<engine::GameObject>, 3> levelStars;
    engine::Ref<engine::Transform> glowEffect;
    engine::Ref<engine::Button> myBtn;

    void Awake() override;
    void Start() override;

    // 2 open, 1 grayed, 0 hidden.
    void Set_My_State(int16_t stateIndex);
    void Start_Glowing_Last_Level_Reached_Indicator();
    bool isStarsLevel() const { return IsStarsCategory(CONTENT_PREFIX); }

    int16_t state() const { return state_; }

private:
    engine::Routine Glow_Coroutine();
    std::shared_ptr<engine::Sprite> GrayedSprite() const;
    std::shared_ptr<engine::Sprite> initSprite;
    int16_t state_ = -1;
};

}  // namespace rubo
