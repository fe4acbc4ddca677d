#include "road/road_steps.h"

#include <map>

namespace rubo_test {

namespace {
std::map<std::string, Road_Steps>& Registry() {
    static std::map<std::string, Road_Steps> steps;
    return steps;
}
}  // namespace

bool Register_Road_Steps(const std::string& kind, Road_Steps steps) {
    return Registry().emplace(kind, std::move(steps)).second;
}

const Road_Steps* Find_Road_Steps(const std::string& kind) {
    auto it = Registry().find(kind);
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace rubo_test
