// Scene tests of content bundles: the repository's catalog is built once per test program into
// a temporary storage tree; each test opens bundles from it with the bundle scenes of every
// game and story and stub "1-Main_Menu" and "4_Map_Scene" scenes registered. Test programs
// that include it link rubo_scenes and rubo_content_tool.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/tool/catalog.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/startup/startup_scenes.h"
#include "shell/constants.h"
#include "support/engine_fixture.h"

namespace rubo_test {

// Owns the staged tree: the constructor loads the catalog and writes the items below `folder`, and
// the destructor deletes them. Errors are recorded as test failures, not thrown, so the object
// exists even after a failed build.
struct CatalogStorage {
    content_tool::Catalog catalog;
    std::filesystem::path folder;

    CatalogStorage() {
        // The environment variable takes precedence over the source path compiled into the test
        // program.
        const char* source = std::getenv("RUBO_SOURCE_DIR");
        std::filesystem::path root = source ? source : RUBO_TEST_SOURCE_DIR;
        std::vector<std::string> errors;
        if (!content_tool::LoadCatalog((root / "content/catalog").string(), catalog, errors))
            ADD_FAILURE() << ::testing::PrintToString(errors);
        // The process id keeps test programs running at the same time out of each other's trees.
        folder = std::filesystem::temp_directory_path() /
                 ("rubo-catalog-storage-" + std::to_string(::getpid()));
        std::vector<content_tool::StagedFile> files;
        std::string error;
        if (!content_tool::BuildStagingTree(catalog, folder.string(), files, error))
            ADD_FAILURE() << error;
    }
    ~CatalogStorage() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static CatalogStorage& Get() {
        // The tree is built on the first call and removed at program exit, so a build failure is
        // charged to whichever test asks first.
        static CatalogStorage storage;
        return storage;
    }
};

class BundleSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This must follow the base SetUp, which empties the scene registry.
        rubo::scenes::RegisterContentScenes();
        // Each stub captures its name by value because its builder runs later, when the loop's
        // string is gone.
        for (const std::string& name :
             {rubo::Constants::SCENE_MAIN_MENU, rubo::Constants::SCENE_MAP_SCENE})
            engine::SceneManager::AddToBuild(
                {name, "Assets/Scenes/" + name + ".unity",
                 [name](engine::Scene&) { engine::GameObject::Create(name + " stub"); }});
    }
    void TearDown() override {
        // A test that stops early can leave its bundle loaded, so any still open are closed before
        // the engine is reset.
        engine::AssetBundle::UnloadAllAssetBundles(false);
        EngineTest::TearDown();
    }

    // `name` must be in the catalog. The reference points into the program-wide storage and so
    // outlives the test.
    const content_tool::CatalogItem& Item(const std::string& name) {
        const content_tool::CatalogItem* item = CatalogStorage::Get().catalog.Find(name);
        EXPECT_TRUE(item) << name;
        return *item;
    }

    // Opens the item's built bundle and starts its first scene, as the content starter does.
    std::shared_ptr<engine::AssetBundle> StartItem(const std::string& name) {
        const auto& item = Item(name);
        auto path = CatalogStorage::Get().folder / item.folder() / item.names().contentName;
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromFile(path.string(), &error);
        EXPECT_TRUE(bundle) << error;
        // EXPECT does not stop the function, so a failed load returns null here, and callers
        // assert on the result before using it.
        if (!bundle) return nullptr;
        // Scenes are loaded by name, not path: "Assets/Scenes/Intro.unity" would give "Intro".
        std::string first =
            std::filesystem::path(bundle->GetAllScenePaths().front()).stem().string();
        EXPECT_TRUE(engine::SceneManager::LoadScene(first)) << first;
        driver.Frames(2);
        // Confirms that the requested scene really became active, not merely that the load was
        // accepted.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), first);
        return bundle;
    }

    // From the menu of a game on the shared template: play, then level `level` (0-based) of
    // the grid or the infinite mode; true once the scene `playScene` is active.
    bool OpenGamePlay(bool levelMode, int level, const std::string& playScene) {
        auto press = [&](const std::string& path, float seconds) {
            engine::Button* b = ButtonAt(path);
            if (b) b->Press();
            driver.Seconds(seconds);
            return b != nullptr;
        };
        if (!press("Canvas/PlayBtn", 0.5f)) return false;
        if (levelMode) {
            if (!press("Canvas/ChoiceModePanel/Card/LevelsBtn", 0.5f) ||
                !press("Canvas/LevelSelectPanel/Card/Levels/Level" + std::to_string(level), 0))
                return false;
        } else if (!press("Canvas/ChoiceModePanel/Card/InfiniteBtn", 0)) {
            return false;
        }
        const bool opened = driver.Until(
            [&] { return engine::SceneManager::GetActiveScene().name() == playScene; }, 60);
        driver.Frames(2);
        return opened;
    }

    static std::string TextOf(const std::string& path) {
        auto* go = engine::GameObject::Find(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    static engine::Button* ButtonAt(const std::string& path) {
        auto* go = engine::GameObject::Find(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    // Presses the button at `path` as a tap does, then runs one frame.
    void Tap(const std::string& path) {
        engine::Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frame();
    }

    // The shared frame: title and sentence from the bundle, the bundle's cover picture, and a
    // back button that returns by "Dlc_Is_Open_From_Map".
    void ExpectFrameAndBack(const std::string& name) {
        struct Case {
            const char* what;
            int fromMap;  // -1: key absent
            std::string expected;
        };
        const Case cases[] = {
            {"from the map", 1, rubo::Constants::SCENE_MAP_SCENE},
            {"from the gallery", 0, rubo::Constants::SCENE_MAIN_MENU},
            {"key absent", -1, rubo::Constants::SCENE_MAIN_MENU},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Clears the value left by the previous case. Otherwise the last case would run with
            // the 0 of the gallery case and still pass, without ever testing an absent key.
            engine::PlayerPrefs::DeleteKey(rubo::Constants::DLC_IS_OPEN_FROM_MAP);
            if (c.fromMap >= 0)
                engine::PlayerPrefs::SetInt(rubo::Constants::DLC_IS_OPEN_FROM_MAP, c.fromMap);
            auto bundle = StartItem(name);
            ASSERT_TRUE(bundle);
            EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
            EXPECT_EQ(TextOf("Canvas/TitleTxt"), Item(name).title);
            EXPECT_EQ(TextOf("Canvas/AboutTxt"), *bundle->LoadText("Texts/about.txt"));
            auto* cover = engine::GameObject::Find("Canvas/Cover");
            ASSERT_TRUE(cover);
            auto* image = cover->GetComponent<engine::Image>();
            ASSERT_TRUE(image && image->sprite);
            // The texture carries its asset path within the bundle as its name, which shows where
            // the picture came from.
            EXPECT_EQ(image->sprite->texture()->name, "Sprites/cover.png");

            auto* back = ButtonAt("Canvas/BackBtn");
            ASSERT_TRUE(back);
            back->Press();
            back->Press();  // a second tap while leaving starts nothing more
            EXPECT_TRUE(driver.Until(
                [&] { return engine::SceneManager::GetActiveScene().name() == c.expected; }, 60));
            // Until stops as soon as the scene is reached; three more frames give a load started
            // by the second tap time to show itself.
            driver.Frames(3);
            EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.expected);
            // Releases the bundle before the next case opens the same file again.
            bundle->Unload(false);
        }
    }
};

}  // namespace rubo_test
