// The quiz items' bundle scene: the question the process-wide index points at, built from the
// bundle's question table ("Levels/questions.txt") on the result panels of the quiz's
// Quiz_Game_Over_Manager.
#pragma once

#include "platform/engine/scene.h"

namespace rubo::minigames::quiz_activities {

// Names in the scene: "Canvas/Questions/Question<i>" holds question i: "Option<k>" (selection
// and slide), "DropArea" (slide), "Column1/<k>" and "Column2/<k>" (match: the items of each
// column named by their row, the first column's tagged "Part1"), "Card<k>" (like), and
// "ConfirmBtn".
void Build_Quiz_Scene(engine::Scene& scene);

// Registers the builder of the scene of every bundle whose manifest names "quiz_activities".
void RegisterScenes();

}  // namespace rubo::minigames::quiz_activities
