/*
 * Attaches spoken clips to objects and registers a game's menu and play scenes. Both ways of
 * naming a clip end in the same component.
 */
#include "minigames/framework/game_scene_helpers.h"

#include <utility>

#include "minigames/framework/game_statics.h"
#include "platform/engine/scene_manager.h"
#include "shell/sounds.h"

namespace rubo {

Spoken_Instruction* Speak_When_Shown(engine::GameObject* object, const std::string& clip) {
    // The name is resolved here, once, not each time the object shows.
    return Speak_When_Shown(object, LoadSound(clip));
}

Spoken_Instruction* Speak_When_Shown(engine::GameObject* object, engine::AudioClipPtr clip) {
    auto* spoken = object->AddComponent<Spoken_Instruction>();
    spoken->clip = std::move(clip);
    return spoken;
}

void Register_Game_Scenes(const std::string& game, engine::SceneBuilder buildMenu,
                          engine::SceneBuilder buildPlay, void (*resetStatics)()) {
    Reset_Statics_With_Engine(resetStatics);
    // Order matters: the menu builder must come before the play builder.
    engine::SceneManager::RegisterGameScenes(game, {std::move(buildMenu), std::move(buildPlay)});
}

}  // namespace rubo
