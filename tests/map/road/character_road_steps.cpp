// A character node on the road: the mascot's episode heard line by line to its end.
#include "road/road_steps.h"

namespace {

RUBO_ROAD_STEPS("character_", [](const rubo_test::Road_Node& node) {
    std::string s = "expect-visible EpisodeCanvas/Card/Line\n";
    const size_t lines = node.item.contains("episode") ? node.item["episode"].size() : 0;
    for (size_t i = 0; i < lines; ++i)
        s += "expect-text " + node.item["episode"][i]["text"].get<std::string>() +
             "\nwait 1\ntap EpisodeCanvas/Card/NextBtn\n";
    return s + "expect-scene 4_Map_Scene\n";
});

}  // namespace
