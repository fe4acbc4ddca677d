// What the two scenes of a game with levels read first from the open bundle that lists them:
// the bundle, and the menu's texts (title, how to play, cover picture, the bundle's name).
// The game then reads its own level table and sets the level count, or marks the content
// unreadable.
#pragma once

#include <memory>
#include <string>

#include "minigames/framework/game_scene_template.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/scene.h"

namespace rubo {

struct Game_Bundle {
    std::shared_ptr<engine::AssetBundle> bundle;  // empty (logged) when no open bundle lists it
    Game_Scene_Texts texts;
};

// Reads "Texts/title.txt", "Texts/how_to_play.txt" and "Sprites/cover.png"; the how-to-play
// panel speaks the clip `howToPlayVoice`.
Game_Bundle Read_Game_Bundle(engine::Scene& scene, const std::string& levelMapGameName,
                             const std::string& howToPlayVoice);

}  // namespace rubo
