// The rules of the word game that need no scene: its quiz table (one picture a line, grouped by
// level) and the size of the tray for a word of a given length.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ui/graphic.h"

namespace rubo {

struct Guess_The_Word_Quiz {
    std::shared_ptr<engine::Sprite> mySprite;
    std::string myName;                  // the word
    std::string indexesToRemoveLetters;  // "0-2": the places that start empty
    std::string picture;                 // the bundle's picture and voice: Sprites/<picture>.png
};

struct Guess_The_Word_Quiz_Set {
    std::vector<Guess_The_Word_Quiz> quizes;
};

struct Guess_The_Word_Rules {
    // 32 tiles above 20 letters, 24 above 12, 16 above 8, 12 above 5, else the completer's 8.
    static int Tray_Size_For(size_t letters);

    // One picture a line, "level|picture|word|empty places" ("1|cat|قطة|0"), levels numbered
    // from 1 in order, each level a set of one picture or more. Empty when a line is malformed:
    // not four fields, a level out of order, a picture name that is not a plain entry name, an
    // empty word, or empty places that are not distinct positions of the word (at least one).
    static std::optional<std::vector<Guess_The_Word_Quiz_Set>> Parse_Quiz_Sets(
        const std::string& text);
};

}  // namespace rubo
