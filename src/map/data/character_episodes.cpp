/*
 * Turns the character items into episodes and finds them by level id. The first lookup parses
 * every source into a static list; a bad item is logged and left out, so the others still play.
 * Later lookups only scan that list.
 */
#include "map/data/character_episodes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace rubo {

namespace {
const std::string kPrefix = "character_";
}

bool Parse_Character_Item(const std::string& text, Character_Episode& out, std::string& error) {
    // The false turns exceptions off: malformed text gives a discarded value instead of a throw.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto str = [&](const nlohmann::json& v, const char* key) {
        // A missing or non-string value reads as empty, so title and picture are optional, while
        // an empty name or line text is rejected below.
        return v.contains(key) && v[key].is_string() ? v[key].get<std::string>() : std::string();
    };
    const std::string name = str(j, "name");
    if (name.rfind(kPrefix, 0) != 0 || name.size() != kPrefix.size() + 6) {
        error = "\"name\" is not a character item's name: \"" + name + "\"";
        return false;
    }
    Character_Episode e;
    e.levelId = name.substr(kPrefix.size());
    e.title = str(j, "title");
    if (!j.contains("episode") || !j["episode"].is_array() || j["episode"].empty()) {
        error = name + ": no \"episode\" lines";
        return false;
    }
    for (const auto& line : j["episode"]) {
        Character_Line l{str(line, "text"), str(line, "picture")};
        if (l.text.empty()) {
            error = name + ": an episode line without text";
            return false;
        }
        e.lines.push_back(std::move(l));
    }
    // Written only after every line passed, so a failure leaves the caller's episode untouched.
    out = std::move(e);
    return true;
}

const Character_Episode* Find_Character_Episode(const std::string& levelId) {
    // The list never changes once built, so returned pointers stay valid while the player holds
    // them.
    static const std::vector<Character_Episode> episodes = [] {
        std::vector<Character_Episode> all;
        for (const auto& source : Character_Item_Sources()) {
            Character_Episode e;
            std::string error;
            if (Parse_Character_Item(source, e, error))
                all.push_back(std::move(e));
            else
                engine::Debug::LogError("character item: " + error);
        }
        return all;
    }();
    for (const auto& e : episodes)
        if (e.levelId == levelId) return &e;
    engine::Debug::LogError("no mascot episode for the character node " + levelId);
    return nullptr;
}

}  // namespace rubo
