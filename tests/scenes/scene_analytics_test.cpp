// Every scene the app can show reports each of its loads once: the scenes of the build order
// and every scene of every bundle of the repository's catalog.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "accounts/account.h"
#include "platform/cloud/cloud_fixture.h"
#include "platform/kits/web_request.h"
#include "scenes/content_road/content_road_scene.h"
#include "scenes/startup/startup_scenes.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "support/bundle_scene_test.h"

using namespace rubo;
using namespace engine;

namespace {

class SceneAnalyticsTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        Account::ResetInstance();
        AlertPanel::SetProbe([](std::function<void(bool)> done) { done(true); });
        kits::WebServices().ipEchoUrl.clear();  // the country lookups stay offline
        scenes::RegisterAppScenes();
        listener_ =
            SceneManager::AddSceneLoadedListener([this](Scene& scene) { ++loads[scene.name()]; });
    }
    void TearDown() override {
        SceneManager::RemoveSceneLoadedListener(listener_);
        AssetBundle::UnloadAllAssetBundles(false);
        kits::WebServices() = kits::WebServiceSettings{};
        AlertPanel::SetProbe(nullptr);
        Account::ResetInstance();
        CloudTest::TearDown();
    }
    // The "scene_loaded" events sent so far, by the scene they name.
    std::map<std::string, int> LoadsReported() {
        // The client's queue is serial: once this read is answered, every event before it is in.
        Await(cloud::Database::DefaultInstance().GetReference("Games").GetValueAsync());
        std::map<std::string, int> reported;
        for (const auto& e : cloud::App::DefaultInstance().embedded()->Events())
            if (e.name == Event_Names::SCENE_LOADED)
                for (const auto& p : e.parameters)
                    if (p.at(0) == Event_Names::EVENT_PARAM_SCENE_NAME)
                        ++reported[p.at(1).get<std::string>()];
        return reported;
    }
    // Loads the scene and lets it run its first frames; false when it does not come.
    bool Open(const std::string& path) {
        return SceneManager::LoadScene(path) &&
               driver.Until([&] { return SceneManager::GetActiveScene().path() == path; }, 30) &&
               (driver.Frames(2), true);
    }

    std::map<std::string, int> loads;  // by scene name, every load (those a scene starts too)

private:
    int listener_ = 0;
};

TEST_F(SceneAnalyticsTest, EveryBuildSceneAndEveryBundleSceneReportsEachLoadOnce) {
    // The logo last: the load it starts holds back any other.
    for (int i = 1; i < SceneManager::sceneCountInBuildSettings(); ++i)
        EXPECT_TRUE(Open(SceneManager::DefinitionAt(i)->path))
            << SceneManager::DefinitionAt(i)->path;
    const auto& storage = rubo_test::CatalogStorage::Get();
    int bundleScenes = 0;
    for (const auto& item : storage.catalog.items) {
        const auto file = storage.folder / item.folder() / item.names().contentName;
        if (!std::filesystem::exists(file)) continue;  // videos and episodes have no bundle
        std::string error;
        auto bundle = AssetBundle::LoadFromFile(file.string(), &error);
        ASSERT_TRUE(bundle) << item.name << ": " << error;
        for (const std::string& path : bundle->GetAllScenePaths()) {
            EXPECT_TRUE(Open(path)) << path << " of " << item.name;
            ++bundleScenes;
        }
        bundle->Unload(false);
    }
    EXPECT_GT(bundleScenes, 0) << "no bundle was read";
    EXPECT_TRUE(Open(SceneManager::DefinitionAt(0)->path));

    // The engine's demos and the download harness are in the build but are no screen of the
    // app.
    const std::set<std::string> notTheApps = {"Demo", "PhysicsDemo", scenes::kContentRoadScene};
    const auto reported = LoadsReported();
    for (const auto& [scene, count] : loads) {
        if (notTheApps.count(scene)) continue;
        auto it = reported.find(scene);
        EXPECT_EQ(it == reported.end() ? 0 : it->second, count) << scene;
    }
}

}  // namespace
