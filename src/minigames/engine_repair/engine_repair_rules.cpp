/*
 * Answers which tool, count and animator name belong to a place or tool, by fixed lookups without
 * state. Tool_Of_Place is the base table, and the counts and state list below must change together
 * with it.
 */
#include "minigames/engine_repair/engine_repair_rules.h"

#include "minigames/engine_repair/game_000170_animations.h"

namespace rubo {

namespace {
// The functions below return references, so the empty result needs a string that outlives the
// call.
const std::string kNone;
}  // namespace

int Engine_Repair_Rules::Tool_Of_Place(int place) {
    if (place == 0 || place == 1) return HAMMER;
    if (place >= 2 && place <= 4) return SCREWDRIVER;
    if (place == 5 || place == 6) return WRENCH;
    return NO_TOOL;
}

bool Engine_Repair_Rules::Tool_Fits(int tool, int place) {
    // Without the first test, NO_TOOL would fit place 9, whose tool is NO_TOOL as well.
    return tool != NO_TOOL && Tool_Of_Place(place) == tool;
}

int Engine_Repair_Rules::Places_Of_Tool(int tool) {
    // The counts add up to PLACE_COUNT: 2 + 2 + 3 = 7.
    switch (tool) {
        case WRENCH:
        case HAMMER:
            return 2;
        case SCREWDRIVER:
            return 3;
        default:
            return 0;
    }
}

const std::string& Engine_Repair_Rules::Lit_Bool_Of_Tool(int tool) {
    using A = Game_000170_Animations;
    switch (tool) {
        case WRENCH:
            return A::ANIM_BOOL_IS_CREWS_LIGHTENING;
        case HAMMER:
            return A::ANIM_BOOL_IS_NAILS_LIGHTENING;
        case SCREWDRIVER:
            return A::ANIM_BOOL_IS_VIS_LIGHTENING;
        default:
            return kNone;
    }
}

const std::string& Engine_Repair_Rules::Animation_Of_Place(int place) {
    using A = Game_000170_Animations;
    // Indexed by place, so the order must follow the ranges in Tool_Of_Place.
    static const std::string* const kStates[PLACE_COUNT] = {
        &A::ANIM_NAIL_0_ENTERING, &A::ANIM_NAIL_1_ENTERING, &A::ANIM_VIS_0_ENTERING,
        &A::ANIM_VIS_1_ENTERING,  &A::ANIM_VIS_2_ENTERING,  &A::ANIM_CREW_0_ENTERING,
        &A::ANIM_CREW_1_ENTERING};
    if (place < 0 || place >= PLACE_COUNT) return kNone;
    return *kStates[place];
}

}  // namespace rubo
