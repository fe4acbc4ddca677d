/*
 * Gathers what a game scene needs from the bundle that lists it. Read_Game_Bundle finds the bundle
 * and passes its pointer to the loaders, which accept null, so without a bundle the error is
 * logged and the texts stay empty. The returned struct shares ownership of the bundle.
 */
#include "minigames/framework/game_bundle.h"

#include <algorithm>
#include <cctype>

#include "minigames/framework/content_frame.h"
#include "platform/engine/log.h"

namespace rubo {

std::string Game_Level_Id(const engine::AssetBundle* bundle) {
    if (!bundle) return {};
    const std::string& name = bundle->name();
    constexpr size_t kDigits = 6;
    // The length test comes first because stepping back six characters is valid just for a name
    // that long. The character before the six must not be a digit: "game_000110" gives "000110",
    // while "game_1000110" is refused, not cut to its last six. A name of exactly six digits
    // passes.
    const bool ok = name.size() >= kDigits &&
                    std::all_of(name.end() - kDigits, name.end(),
                                [](char ch) { return ch >= '0' && ch <= '9'; }) &&
                    (name.size() == kDigits ||
                     !std::isdigit(static_cast<unsigned char>(name[name.size() - kDigits - 1])));
    if (!ok) {
        engine::Debug::LogError("bundle " + name + " does not end in a six-digit level id");
        return {};
    }
    return name.substr(name.size() - kDigits);
}

Game_Bundle Read_Game_Bundle(engine::Scene& scene) {
    Game_Bundle c;
    c.bundle = engine::AssetBundle::ForScenePath(scene.path());
    if (!c.bundle) engine::Debug::LogError("no open bundle lists the scene " + scene.path());
    const engine::AssetBundle* b = c.bundle.get();
    c.texts.levelMapGameName = Game_Level_Id(b);
    c.texts.title = Load_Bundle_Text(b, "Texts/title.txt");
    c.texts.howToPlay = Load_Bundle_Text(b, "Texts/how_to_play.txt");
    c.texts.howToPlayVoice = Load_Bundle_Sound(b, "Sounds/how_to_play.ogg");
    c.texts.cover = Load_Bundle_Sprite(b, "Sprites/cover.png");
    if (b) c.texts.bundleName = b->name();
    return c;
}

std::string Load_Game_Level_Table(const Game_Bundle& bundle, const std::string& entry) {
    return Load_Bundle_Text(bundle.bundle.get(), entry);
}

void Log_Unreadable_Level_Table(const std::string& game) {
    engine::Debug::LogError(game + ": the bundle's level table is missing or malformed");
}

}  // namespace rubo
