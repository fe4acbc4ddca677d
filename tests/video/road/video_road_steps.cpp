// A video node on the road: watched to its end, then back to the map from the finished panel.
#include "road/road_steps.h"

namespace {

RUBO_ROAD_STEPS("video_", [](const rubo_test::Road_Node& node) {
    return "expect-scene 3-Main_Video_Scene\n"
           "expect-text " +
           node.item.value("title", std::string()) +
           "\n"
           "expect-visible Canvas/LevelFinishedPanel/ReturnToMapBtn2\n"
           "tap Canvas/LevelFinishedPanel/ReturnToMapBtn2\n"
           "expect-scene 4_Map_Scene\n";
});

}  // namespace
