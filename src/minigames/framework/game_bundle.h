// What a game's scenes read first from the open bundle that lists them: the bundle, its level
// id, and the menu's texts (title, how to play, cover picture, the bundle's name). The game
// then reads its own level table and sets the level count, or marks the content unreadable.
// Nothing of a game's item is compiled into the game: the same builders serve every bundle
// whose manifest names the game, each with its own level id and level table.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "minigames/framework/game_scene_template.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/scene.h"

namespace rubo {

struct Game_Bundle {
    std::shared_ptr<engine::AssetBundle> bundle;  // empty (logged) when no open bundle lists it
    Game_Scene_Texts texts;
};

// The level id of a bundle: the six digits that end its name ("gm_An_game_000110" ->
// "000110"); "" (logged) for no bundle or a name that does not end so.
std::string Game_Level_Id(const engine::AssetBundle* bundle);

// Reads the level id, "Texts/title.txt", "Texts/how_to_play.txt", the clip that speaks it
// "Sounds/how_to_play.ogg" and "Sprites/cover.png".
Game_Bundle Read_Game_Bundle(engine::Scene& scene);

// The text of the bundle's level table `entry` ("" when absent).
std::string Load_Game_Level_Table(const Game_Bundle& bundle,
                                  const std::string& entry = "Levels/levels.txt");
void Log_Unreadable_Level_Table(const std::string& game);

template <class Level>
struct Game_Bundle_With_Levels : Game_Bundle {
    std::vector<Level> levels;
};

// Read_Game_Bundle with the game's level table `entry` read by `parse` (text -> an optional
// list of levels). A table that is missing or does not parse is logged as `game`'s and marks the
// content unreadable; the level count is the table's.
template <class Parse>
auto Read_Game_Bundle_With_Levels(engine::Scene& scene, const std::string& game, Parse parse,
                                  const std::string& entry = "Levels/levels.txt") {
    using Levels = typename decltype(parse(std::string()))::value_type;
    Game_Bundle_With_Levels<typename Levels::value_type> c{Read_Game_Bundle(scene), {}};
    if (auto levels = parse(Load_Game_Level_Table(c, entry))) {
        c.levels = std::move(*levels);
    } else {
        Log_Unreadable_Level_Table(game);
        c.texts.contentReadable = false;
    }
    c.texts.levelCount = static_cast<int>(c.levels.size());
    return c;
}

}  // namespace rubo
