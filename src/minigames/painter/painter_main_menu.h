// The painter's menu: when first enabled it opens every level (three stars stored for levels 0
// to 2) and, the painter having no result of its own, marks the game finished with the rating
// of those levels, so that its map node does not hold back the path.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rubo {

class Game_Over_Manager;

class Painter_MainMenu : public engine::Behaviour {
public:
    engine::Ref<Game_Over_Manager> gameOverMan;
    void OnEnable() override;

private:
    bool enabledOnce_ = false;
};

}  // namespace rubo
