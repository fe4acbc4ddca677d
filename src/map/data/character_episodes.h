// The mascot episodes that the map's character nodes play: a few lines the mascot says, each
// beside a picture. They come from the character items of the catalog, compiled into the app.
#pragma once

#include <string>
#include <vector>

namespace rubo {

struct Character_Line {
    std::string text;
    std::string picture;  // a picture of the app's list
};

struct Character_Episode {
    std::string levelId;
    std::string title;
    std::vector<Character_Line> lines;
};

// Reads one character item ({"name": "character_000160", "title": ..., "episode": [...]}); false
// with `error` set when it is not one.
bool Parse_Character_Item(const std::string& json, Character_Episode& out, std::string& error);

// The character items compiled into the app, as their files read.
const std::vector<std::string>& Character_Item_Sources();

// The episode of a character node, or nothing (logged) when no item stands for it.
const Character_Episode* Find_Character_Episode(const std::string& levelId);

}  // namespace rubo
