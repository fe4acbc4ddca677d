// The shapes memory game's menu: opening it marks the game finished (with the rating of a game
// without levels), which opens its endless run and its best score and finishes its map node.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rubo {

class Game_Over_Manager;

class Memorize_My_Shape_Main_Menu_Manager : public engine::Behaviour {
public:
    engine::Ref<Game_Over_Manager> gameOverMan;
    void Awake() override;
};

}  // namespace rubo
