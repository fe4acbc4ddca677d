// What every game's scene builders do alike: an object that speaks as it shows, and the
// registration of the game's two bundle scenes.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "shell/ui_sounds.h"

namespace rubo {

// Says the sound clip `clip` through the scene's one voice each time `object` becomes active (the
// instruction over the board, a panel's text).
Spoken_Instruction* Speak_When_Shown(engine::GameObject* object, const std::string& clip);
// The same with a clip of the game's bundle (Load_Bundle_Sound); nothing is said without one.
Spoken_Instruction* Speak_When_Shown(engine::GameObject* object, engine::AudioClipPtr clip);

// Registers the builders of a game's menu scene and play scene under the game's name (its
// folder, "balloon_pop"): they build the first and the second scene of every open bundle
// whose manifest names the game, and read the level id and everything else from that bundle.
// `resetStatics` (optional) puts the game's process-wide fields back to their start with every
// engine reset (Reset_Statics_With_Engine).
void Register_Game_Scenes(const std::string& game, engine::SceneBuilder buildMenu,
                          engine::SceneBuilder buildPlay, void (*resetStatics)() = nullptr);

}  // namespace rubo
