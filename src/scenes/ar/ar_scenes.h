// The augmented-reality scenes: the AR menu "7-ArScene" and the four worlds it opens (the
// farm, the fridge, the planets and the robot), each on its own printed picture target.
#pragma once

#include <string>

#include "platform/engine/scene.h"

namespace rubo::scenes {

inline const std::string kArFarmScene = "Ar_Farm";
inline const std::string kArFridgeScene = "Ar_Fridge";
inline const std::string kArPlanetsScene = "Ar_Planets";
inline const std::string kArRobotScene = "Ar_Robot";

void BuildArMenuScene(engine::Scene& scene);
void BuildArFarmScene(engine::Scene& scene);
void BuildArFridgeScene(engine::Scene& scene);
void BuildArPlanetsScene(engine::Scene& scene);
void BuildArRobotScene(engine::Scene& scene);

// The AR content item mainarscene_000150: a pen whose animals all come out, in a random order,
// and walk; its title and place hint come from its bundle.
inline const std::string kArPenScenePath = "Assets/Bundles/mainarscene_000150/Ar_Animal_Pen.unity";
void BuildArPenScene(engine::Scene& scene);

// Registers the AR menu and its worlds in the build order.
void RegisterArScenes();
// Registers the bundle scenes of the AR content items.
void RegisterArContentScenes();

}  // namespace rubo::scenes
