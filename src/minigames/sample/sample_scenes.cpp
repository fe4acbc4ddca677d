#include "minigames/sample/sample_scenes.h"

#include "minigames/sample/sample_pick_game.h"
#include "platform/engine/scene_manager.h"

namespace rubo::minigames::sample {

void RegisterScenes() {
    for (const std::string& path : {SAMPLE_GAME_SCENE_PATH, SAMPLE_QUIZ_SCENE_PATH})
        engine::SceneManager::RegisterBundleScene({"", path, Build_Sample_Pick_Game, true});
}

}  // namespace rubo::minigames::sample
