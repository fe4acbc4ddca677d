#include "minigames/sample/sample_scenes.h"

#include "minigames/sample/sample_pick_game.h"
#include "platform/engine/scene_manager.h"

namespace rubo::minigames::sample {

void RegisterScenes() {
    engine::SceneManager::RegisterBundleScene(
        {"", SAMPLE_QUIZ_SCENE_PATH, Build_Sample_Pick_Game, true});
}

}  // namespace rubo::minigames::sample
