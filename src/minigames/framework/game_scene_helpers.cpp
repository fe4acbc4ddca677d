/*
 * Gives an object its spoken clip and enters a game's two scenes with the scene manager.
 */
#include "minigames/framework/game_scene_helpers.h"

#include <utility>

#include "platform/engine/scene_manager.h"
#include "shell/sounds.h"

namespace rubo {

Spoken_Instruction* Speak_When_Shown(engine::GameObject* object, const std::string& clip) {
    auto* spoken = object->AddComponent<Spoken_Instruction>();
    spoken->clip = LoadSound(clip);
    return spoken;
}

void Register_Game_Scenes(const std::string& menuPath, engine::SceneBuilder buildMenu,
                          const std::string& playPath, engine::SceneBuilder buildPlay) {
    // The builders arrive by value, so each can be moved into its registration instead of being
    // copied again.
    engine::SceneManager::RegisterBundleScene({"", menuPath, std::move(buildMenu), true});
    engine::SceneManager::RegisterBundleScene({"", playPath, std::move(buildPlay), true});
}

}  // namespace rubo
