// The engine's places and tools without a scene: which tool fits which place, how many places
// each tool has, the animator bool a tool lights and the state that fixes a place.
#pragma once

#include <string>

namespace rubo {

struct Engine_Repair_Rules {
    static constexpr int PLACE_COUNT = 7;
    static constexpr int TOOL_COUNT = 3;
    static constexpr int NO_TOOL = -1;
    static constexpr int WRENCH = 0;
    static constexpr int HAMMER = 1;
    static constexpr int SCREWDRIVER = 2;

    // The tool of a place: nails 0 and 1 the hammer, screws 2 to 4 the screwdriver, gas
    // fittings 5 and 6 the wrench; NO_TOOL for any other number.
    static int Tool_Of_Place(int place);
    // Whether `tool` fixes `place` (no tool fixes nothing).
    static bool Tool_Fits(int tool, int place);
    // The number of places a tool fixes (0 for a number that is no tool).
    static int Places_Of_Tool(int tool);
    // The animator bool that lights a tool's places ("" for no tool).
    static const std::string& Lit_Bool_Of_Tool(int tool);
    // The state that fixes a place ("" for any other number).
    static const std::string& Animation_Of_Place(int place);
};

}  // namespace rubo
