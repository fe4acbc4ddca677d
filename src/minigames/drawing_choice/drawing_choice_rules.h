// The rules of the drawing choice that need no scene: the drawings of the wrong cards, the
// stars left after a wrong pick, the level lock and the bundle's level table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rubo {

// One level: its subject's name (its pictures "Sprites/painting_<name>.png",
// "Sprites/drawing_<name>.png", "Sprites/colored_<name>.png", its voice
// "Sounds/painting_<name>.ogg"), the painting's caption and the right card's caption.
struct Drawing_Level {
    std::string name;
    std::string paintingCaption;
    std::string answerCaption;
};

struct Game_160_Rules {
    static constexpr int CARD_COUNT = 3;
    static constexpr size_t MAX_LEVELS = 12;

    // A wrong pick costs a star, never the last one.
    static uint8_t Stars_After_Wrong(uint8_t stars) {
        return stars > 1 ? static_cast<uint8_t>(stars - 1) : stars;
    }
    // `wrongCount` distinct drawings among `drawingCount`, none of them `right`, each drawn
    // once from those still free (engine::Random); fewer when not enough are free.
    static std::vector<int> Draw_Other_Drawings(int right, int drawingCount, int wrongCount);
    // Level i opens when it is the first or level i - 1 is solved.
    static bool Is_Level_Open(int index, bool previousSolved) {
        return index == 0 || previousSolved;
    }
    // "name|painting caption|card caption" a line: at least CARD_COUNT levels (each level's
    // drawing is a wrong card of the others), at most MAX_LEVELS, distinct entry names and
    // captions that are not empty; empty when malformed.
    static std::optional<std::vector<Drawing_Level>> Parse_Levels(std::string_view text);
};

}  // namespace rubo
