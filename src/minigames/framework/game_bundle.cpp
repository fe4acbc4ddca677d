/*
 * Gathers what a game's scenes need from their bundle, using the content frame's loaders. A scene
 * that no open bundle lists is logged and still gets a Game_Bundle, with empty texts and no cover,
 * so callers must be ready for a null bundle pointer.
 */
#include "minigames/framework/game_bundle.h"

#include "minigames/framework/content_frame.h"
#include "platform/engine/log.h"

namespace rubo {

Game_Bundle Read_Game_Bundle(engine::Scene& scene, const std::string& levelMapGameName,
                             const std::string& howToPlayVoice) {
    Game_Bundle c;
    c.bundle = engine::AssetBundle::ForScenePath(scene.path());
    if (!c.bundle) engine::Debug::LogError("no open bundle lists the scene " + scene.path());
    const engine::AssetBundle* b = c.bundle.get();
    c.texts.levelMapGameName = levelMapGameName;
    c.texts.title = Load_Bundle_Text(b, "Texts/title.txt");
    c.texts.howToPlay = Load_Bundle_Text(b, "Texts/how_to_play.txt");
    c.texts.howToPlayVoice = howToPlayVoice;
    c.texts.cover = Load_Bundle_Sprite(b, "Sprites/cover.png");
    if (b) c.texts.bundleName = b->name();
    return c;
}

// A missing table and an empty one both give "", so the parser passed to
// Read_Game_Bundle_With_Levels decides whether that counts as an error.
std::string Load_Game_Level_Table(const Game_Bundle& bundle) {
    return Load_Bundle_Text(bundle.bundle.get(), "Levels/levels.txt");
}

void Log_Unreadable_Level_Table(const std::string& game) {
    engine::Debug::LogError(game + ": the bundle's level table is missing or malformed");
}

}  // namespace rubo
