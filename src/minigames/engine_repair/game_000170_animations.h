// The engine animator's names: the bools that light the places of the chosen tool, and the
// state that fixes each place.
#pragma once

#include <string>

namespace rubo {

struct Game_000170_Animations {
    static inline const std::string ANIM_BOOL_IS_NAILS_LIGHTENING = "isNailsLightening";
    static inline const std::string ANIM_BOOL_IS_CREWS_LIGHTENING = "isCrewsLightening";
    static inline const std::string ANIM_BOOL_IS_VIS_LIGHTENING = "isVisLightening";
    static inline const std::string ANIM_NAIL_0_ENTERING = "Nail_Hitting_0";
    static inline const std::string ANIM_NAIL_1_ENTERING = "Nail_Hitting_1";
    static inline const std::string ANIM_VIS_0_ENTERING = "Vis0_Entering";
    static inline const std::string ANIM_VIS_1_ENTERING = "Vis1_Entering";
    static inline const std::string ANIM_VIS_2_ENTERING = "Vis2_Entering";
    static inline const std::string ANIM_CREW_0_ENTERING = "Crew0_Entering";
    static inline const std::string ANIM_CREW_1_ENTERING = "Crew1_Entering";
};

}  // namespace rubo
