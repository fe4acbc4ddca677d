// A story node on the road: started, each page listened to and turned, "done" on the last.
#include "road/road_steps.h"

namespace {

RUBO_ROAD_STEPS("story_", [](const rubo_test::Road_Node& node) {
    const size_t pages = node.item.contains("pages") ? node.item["pages"].size() : 0;
    std::string s =
        "expect-scene Main_Story_Scene\n"
        "expect-store Dlc_Is_Open_From_Map 1\n"
        "tap Canvas/InputsBtnPanel/StartBtn\n";
    for (size_t page = 1; page <= pages; ++page)
        s += "wait 8\n" + std::string(page < pages ? "tap Canvas/InputsBtnPanel/NextBtn\n" : "");
    return s +
           "tap Canvas/InputsBtnPanel/DoneBtn\n"
           "expect-scene 4_Map_Scene\n";
});

}  // namespace
