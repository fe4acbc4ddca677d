// The rules of the matching cylinders that need no scene: the level table, the first fill of
// the two rings, the turn that brings a stopped cylinder's slot to the front, the stars, and
// the infinite mode's points and pace.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rubo {

struct Cylinders_Level {
    int difficultyLength = 2;  // right choices needed
    int minRangeElements = 0;  // lowest element of the first fill
};

// The infinite mode's pace after a match: the range of new pairs and the time scale.
struct Cylinders_Pace {
    int difficultyLength = 3;
    float timeScale = 1;
};

struct Matching_Cylinders_Rules {
    static constexpr int FILL_SPAN = 5;  // a first fill draws among five elements
    static constexpr float LEVEL_ROT_SPEED = 20;
    static constexpr float FREE_ROT_SPEED = 10;
    static constexpr int INFINITE_DIFFICULTY = 3;
    static constexpr int WRONG_ATTEMPTS = 3;
    static constexpr int SPEED_UPS_UNTIL = 20;

    // One level a line: "right choices|lowest element", 1 to 9 choices, the five elements
    // from the lowest all below `elementCount`. Empty when malformed or without a level.
    static std::optional<std::vector<Cylinders_Level>> Parse_Levels(const std::string& text,
                                                                    int elementCount);

    // The first fill: `slots` elements drawn from `minRange` to `minRange` + 4 for the upper
    // ring (repeats allowed), and the same elements in a random order for the lower ring.
    // Drawn with the engine's random generator.
    static void Distribute(int slots, int minRange, std::vector<int>& upper,
                           std::vector<int>& lower);

    // The sense a stopped cylinder turns in to bring its slot at `slotX` to the front, seen by
    // a camera at `cameraX`: +1 when the slot is right of the camera, else -1.
    static int Auto_Rotate_Direction(float cameraX, float slotX);

    // A level's stars: 3 less the wrong attempts, never below 1.
    static int Stars_For(int wrongAttempLength);
    // In the infinite mode the fourth wrong attempt ends the run.
    static bool Infinite_Run_Over(int wrongAttempLength) { return wrongAttempLength < 0; }

    // The infinite mode's points for the match that brought `rightChoicesCount` to its value.
    static int Score_Increment(int rightChoicesCount);
    // The pace after that match: the time scale up by 0.05 until 20 matches, the range of new
    // pairs one wider until the count is one short of the elements, and never wider than them.
    static void Difficulty_Inc(Cylinders_Pace& pace, int rightChoicesCount, int elementCount);
};

}  // namespace rubo
