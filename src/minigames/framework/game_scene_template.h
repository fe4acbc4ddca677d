// The one scene template of a game with levels: the menu scene (start, mode choice, level
// grid, best score, options, how to play, information panel, loading) and the play scene's
// panels (pause and countdown, level complete with stars, infinite-run score, loading), all
// wired to the scene's Game_Over_Manager and animated by states named as in
// Game_Over_Animations_Names. A game's builders call these and add only their own objects.
#pragma once

#include <memory>
#include <string>

#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_scene_helpers.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

struct Game_Scene_Texts {
    std::string levelMapGameName;         // the game's level id
    std::string title;                    // shown on the menu
    std::string howToPlay;                // the how-to-play panel's text
    engine::AudioClipPtr howToPlayVoice;  // the clip that speaks it (null for none)
    int levelCount = 3;
    std::shared_ptr<engine::Sprite> cover;  // the menu's picture (may be empty)
    // False when the bundle's level table or texts could not be read: the scene then only
    // says so, deletes the bundle file (named `bundleName`) and leaves the game.
    bool contentReadable = true;
    std::string bundleName;
};

class Game_Back_Key;

// Each scene's back key (on the canvas) knows the template's panels; a game adds its own.
struct Game_Menu_Scene {
    engine::Canvas* canvas = nullptr;
    Game_Over_Manager* manager = nullptr;
    Game_Back_Key* back = nullptr;
};

struct Game_Play_Scene {
    engine::Canvas* canvas = nullptr;
    Game_Over_Manager* manager = nullptr;
    engine::GameObject* board = nullptr;  // the game's own objects go here, under the panels
    engine::Text* instruction = nullptr;  // the line at the top of the board
    Game_Back_Key* back = nullptr;
};

Game_Menu_Scene Build_Game_Menu_Scene(const Game_Scene_Texts& texts);
Game_Play_Scene Build_Game_Play_Scene(const Game_Scene_Texts& texts);

}  // namespace rubo
