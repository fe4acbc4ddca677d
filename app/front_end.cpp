#include "front_end.h"

#include <cstdio>
#include <filesystem>

#include "demo/demo_scene.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui_automation/ui_automation.h"
#include "register_scenes.h"
#ifdef RUBO_HAVE_TEXT_SHAPING
#include "platform/render/text/text_renderer.h"
#endif

namespace rubo_app {

bool StartApp(const Options& o) {
    SetOptions(o);
    if (!o.dataDir.empty()) {
        if (!engine::Application::SetPersistentDataPath(o.dataDir)) {
            std::fprintf(stderr, "rubo: cannot use data directory %s\n", o.dataDir.c_str());
            return false;
        }
        std::string db = (std::filesystem::path(o.dataDir) / "settings.db").string();
        if (!engine::PlayerPrefs::Open(db)) {
            std::fprintf(stderr, "rubo: cannot open %s\n", db.c_str());
            return false;
        }
    }
    engine::Random::InitState(o.seed);
    engine::InstallUiAutomation();
#ifdef RUBO_HAVE_TEXT_SHAPING
    engine::InstallTextService();
#endif
    RegisterScenes();
    if (engine::SceneManager::sceneCountInBuildSettings() == 0) demo::RegisterDemoScenes();
    if (!o.scene.empty()) {
        if (!engine::SceneManager::FindDefinition(o.scene)) {
            std::fprintf(stderr, "rubo: no scene named %s\n", o.scene.c_str());
            return false;
        }
        return engine::SceneManager::LoadScene(o.scene);
    }
    return engine::SceneManager::LoadScene(0);
}

}  // namespace rubo_app
