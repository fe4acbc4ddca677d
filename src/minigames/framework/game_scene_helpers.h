// What every game's scene builders do alike: an object that speaks as it shows, and the
// registration of the game's two bundle scenes.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "shell/ui_sounds.h"

namespace rubo {

// Says the sound clip `clip` through the scene's one voice each time `object` becomes active (the
// instruction over the board, a panel's text), while the sound switch is on.
Spoken_Instruction* Speak_When_Shown(engine::GameObject* object, const std::string& clip);

// Registers a game's menu scene and play scene as bundle scenes under their paths in its bundle.
void Register_Game_Scenes(const std::string& menuPath, engine::SceneBuilder buildMenu,
                          const std::string& playPath, engine::SceneBuilder buildPlay);

}  // namespace rubo
