// Finding objects of the active scene in tests, by path from one of its roots.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace rubo_test {

// The object at `path` ("Canvas/Panel/OkBtn") from a root of the active scene, inactive objects
// included; null when there is none.
engine::GameObject* Obj(const std::string& path);

// Whether `button` stands where every screen keeps its back button (ui::PlaceBackButton, for a
// button of its size under its parent), within half a unit.
bool AtTheBackButtonPlace(engine::GameObject* button);

// Adds an empty build scene of each name, for tests that leave their scene for it.
void AddStubScenes(const std::vector<std::string>& names);

}  // namespace rubo_test
