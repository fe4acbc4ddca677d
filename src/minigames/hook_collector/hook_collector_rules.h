// The rules of the hook collector that need no scene: its two tables (the item kinds with their
// weights and names, the wanted sequence and the rocks of each level), the wanted sequence as a
// dash list of whole entries, the hook's aim at a tap, the stars, the infinite mode's points and
// pace, the swing's turning points and the bounded search for a free place on the field.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rubo {

struct Hook_Kind {
    float weight = 1;  // divides the reel-in speed
    std::string name;  // the kind's word, shown and spoken
};

struct Hook_Level {
    std::string sequence;  // the wanted kinds in order, "0-1-2"
    int obstacles = 0;     // rocks kept on the field
};

// The infinite mode's pace: the count of collected items at which it next speeds up, the time
// scale and the rocks kept on the field.
struct Hook_Pace {
    int diffIncTarget = 2;
    float timeScale = 1;
    int obstaclesLength = 0;
};

struct Hook_Collector_Rules {
    static constexpr int INIT_TIME_PER_ITEM = 40;
    static constexpr float HOOK_REACH = 11.3f;  // farthest the hook goes from the pivot
    static constexpr int MAX_SPEED_UPS_AT = 20;
    static constexpr int MAX_OBSTACLES = 3;
    static constexpr int POSITION_DRAWS = 60;  // draws of the free-place search
    static constexpr int MAX_ITEMS = 8;        // wanted items of one level

    // One kind a line: "weight|name", a weight from 0.5 to 5 and a name. Empty when malformed
    // or when fewer than three kinds are listed (the infinite mode wants three at once).
    static std::optional<std::vector<Hook_Kind>> Parse_Kinds(const std::string& text);
    // One level a line: "sequence|rocks", the sequence of 1 to 8 different kinds below
    // `kindCount` joined by "-", and 0 to 3 rocks. Empty when malformed or without a level.
    static std::optional<std::vector<Hook_Level>> Parse_Levels(const std::string& text,
                                                               int kindCount);

    // The whole entries of a sequence ("9-10-11" -> 9, 10, 11; blank entries dropped).
    static std::vector<int> Sequence_Entries(const std::string& sequence);
    // Whether `kind` is one of the sequence's entries (kind 1 is not in "10-11").
    static bool Sequence_Holds(const std::string& sequence, int kind);
    // The sequence without its first entry and the "-" after it.
    static std::string Without_First_Entry(const std::string& sequence);
    // The sequence with `kind` appended.
    static std::string With_Entry(const std::string& sequence, int kind);
    // A kind below `kindCount` that the sequence does not hold, drawn with the engine's random
    // generator among those left; none when every kind is held.
    static std::optional<int> Draw_Kind_Not_In(const std::string& sequence, int kindCount);

    // The pivot's z rotation that points the hanging hook at `tap`: the angle from straight
    // down, on the right as it is and on the left as 360 minus it. None for a tap on the pivot.
    static std::optional<float> Hook_Angle(engine::Vector2 pivot, engine::Vector2 tap);
    // Whether the swing has gone past its turning points (beyond 70 and below 290 degrees).
    static bool Swing_Out_Of_Range(float zDegrees);
    // The swing's sense that brings the hook back down from `zDegrees` (past a turning point).
    static int Swing_Sense_Back(float zDegrees);

    // 3 stars when the seconds left at each catch average 20 or more over the level's wanted
    // items, 2 from 10, else 1.
    static int Stars_For(float totalTime, int wantedItems);
    // The points of one collected item in the infinite mode.
    static int Score_Increment(float timerLeft, int collectedCount);
    // Speeds the pace up when `collectedCount` reaches its target (below 20): the next target,
    // the time scale raised by 0.1, one more rock up to 3. True when it sped up.
    static bool Speed_Up(Hook_Pace& pace, int collectedCount);

    // A free place: up to POSITION_DRAWS points from `draw` are tried; the first that
    // `reachable` accepts and that lies at least `minDistance` from every point of `taken` is
    // taken, else the reachable drawn point farthest from its nearest neighbour.
    static engine::Vector2 Free_Position(const std::function<engine::Vector2()>& draw,
                                         const std::vector<engine::Vector2>& taken,
                                         float minDistance,
                                         const std::function<bool(engine::Vector2)>& reachable);
};

}  // namespace rubo
