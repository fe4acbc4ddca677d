/*
 * Writes bundle archives into the test's data directory, opens them again and checks what the
 * engine makes of them, from scene lists and assets to refused input. Most cases follow one path:
 * a BundleWriter collects scenes and assets and writes a file, AssetBundle opens it, and
 * SceneManager loads its scenes by name or path while it is open. Scene builders are registered
 * apart from the files and find their bundle through the path of the scene being built. Registered
 * scenes, open bundles and limits are reached through static calls, so a case that changes the
 * limits puts them back.
 */
#include "platform/engine/bundles/asset_bundle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/random.h"
#include "support/engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class BundleTest : public rubo_test::EngineTest {
protected:
    std::string Path(const std::string& name) { return (fs::path(dataDir()) / name).string(); }

    // The file name and the bundle's own name are independent: WriteSample("b1") writes a file b1
    // whose bundle is still called gm_An_game_000110. Menu is added before Level, and the listing
    // test relies on that order.
    std::string WriteSample(const std::string& file,
                            const std::string& bundleName = "gm_An_game_000110") {
        BundleWriter w(bundleName);
        w.AddScene("Assets/Bundles/game_000110/Menu.unity");
        w.AddScene("Assets/Bundles/game_000110/Level.unity");
        w.AddAsset("Levels/level1.txt", std::string("3\n4\n"));
        w.AddAsset("Sprites/apple.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G'});
        // A fatal ASSERT cannot be used here, because it returns without a value and this function
        // returns a string.
        EXPECT_TRUE(w.Write(Path(file)));
        return Path(file);
    }

    // Steps the driver until the request is done, which also happens when the file cannot be
    // opened. The caller therefore has to look at assetBundle and error itself.
    std::shared_ptr<AssetBundleCreateRequest> OpenAsync(const std::string& path) {
        auto req = AssetBundle::LoadFromFileAsync(path);
        EXPECT_TRUE(driver.Until([&] { return req->isDone(); }, 600)) << path;
        return req;
    }
};

TEST_F(BundleTest, OpensListsScenesInOrderAndReadsAssets) {
    auto req = OpenAsync(WriteSample("gm_An_game_000110"));
    ASSERT_TRUE(req->assetBundle);
    auto b = req->assetBundle;
    EXPECT_EQ(b->name(), "gm_An_game_000110");
    EXPECT_EQ(b->GetAllScenePaths(),
              (std::vector<std::string>{"Assets/Bundles/game_000110/Menu.unity",
                                        "Assets/Bundles/game_000110/Level.unity"}));
    EXPECT_EQ(b->LoadText("Levels/level1.txt"), "3\n4\n");
    EXPECT_EQ(b->LoadAsset("Sprites/apple.png")->size(), 4u);
    // A missing asset gives an empty result and a warning, milder than the error logged for a
    // bundle that does not open.
    EXPECT_FALSE(b->LoadAsset("Sprites/pear.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "pear.png"));
    // The manifest is the archive's own bookkeeping and does not count as one of its assets.
    EXPECT_FALSE(b->Contains(AssetBundle::kManifestName));
}

TEST_F(BundleTest, BundleScenesLoadOnlyWhileTheirBundleIsOpen) {
    int built = 0;
    // Registering supplies only the builder. The scene stays unloadable until a bundle that lists
    // this path is open, as the first LoadScene below shows.
    SceneManager::RegisterBundleScene(
        {"Menu", "Assets/Bundles/game_000110/Menu.unity", [&](Scene& s) {
             ++built;
             auto b = AssetBundle::ForScenePath(s.path());
             // A fatal assertion leaves only this lambda, not the whole test, but that is enough
             // to keep the next line from using an empty bundle.
             ASSERT_TRUE(b);
             // The object takes its name from the asset's text, so finding "3\n4\n" later proves
             // that the builder read from the open bundle.
             GameObject::Create(*b->LoadText("Levels/level1.txt"));
         }});
    EXPECT_FALSE(SceneManager::LoadScene("Menu"));
    auto req = OpenAsync(WriteSample("gm_An_game_000110"));
    ASSERT_TRUE(req->assetBundle);
    auto op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_TRUE(driver.Until([&] { return op->isDone(); }, 20));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    req->assetBundle->Unload(false);
    EXPECT_TRUE(GameObject::Find("3\n4\n")) << "objects built from the bundle stay";
    EXPECT_FALSE(SceneManager::LoadScene("Menu"));
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// Both games are written and registered first, while no bundle is open, so only the bundle opened
// later can decide which "Menu" is meant.
TEST_F(BundleTest, ASceneNameTwoBundlesShareLoadsTheSceneOfTheOpenBundle) {
    // Two games, each with a "Menu" scene: each builder names the game it belongs to.
    for (const char* game : {"game_000110", "game_000210"}) {
        BundleWriter w(std::string("gm_An_") + game);
        w.AddScene(std::string("Assets/Bundles/") + game + "/Menu.unity");
        w.AddAsset("Texts/title.txt", std::string(game));
        ASSERT_TRUE(w.Write(Path(game)));
        // The name is left empty, so "Menu" has to come from the last part of the path.
        SceneManager::RegisterBundleScene(
            {"", std::string("Assets/Bundles/") + game + "/Menu.unity", [game](Scene& s) {
                 // The pointer is captured by value and refers to a string literal, so it stays
                 // valid when the builder runs after this loop has ended.
                 auto b = AssetBundle::ForScenePath(s.path());
                 GameObject::Create(std::string(game) + " builds " +
                                    (b ? b->LoadText("Texts/title.txt").value_or("?") : "none"));
             }});
    }
    // The bundles open in the reverse of their registration order. If the first registered scene
    // always won, the round of game_000210 would fail; if the last always won, that of game_000110
    // would.
    for (const char* open : {"game_000210", "game_000110"}) {
        SCOPED_TRACE(open);
        auto bundle = AssetBundle::LoadFromFile(Path(open));
        ASSERT_TRUE(bundle);
        ASSERT_TRUE(SceneManager::LoadScene("Menu"));
        driver.Frame();
        EXPECT_EQ(SceneManager::GetActiveScene().path(),
                  std::string("Assets/Bundles/") + open + "/Menu.unity");
        // The first half of the name comes from the builder, the second from the bundle's text.
        // Only a matching pair gives "game_000210 builds game_000210".
        EXPECT_TRUE(GameObject::Find(std::string(open) + " builds " + open));
        // This lookup has to come before Unload, while the open bundle still settles which
        // definition the name stands for.
        EXPECT_EQ(SceneManager::FindDefinition("Menu")->path,
                  SceneManager::GetActiveScene().path());
        bundle->Unload(false);
    }
    EXPECT_FALSE(SceneManager::LoadScene("Menu")) << "neither bundle is open";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not open"));
}

TEST_F(BundleTest, AGamesBuildersMakeTheScenesOfEveryBundleThatNamesItInTheirOrder) {
    // One game at two level ids, each bundle with its own paths and level table.
    std::vector<std::string> built;
    auto builder = [&](const char* which) {
        // The builders keep a reference to built and a copy of the pointer, so built must live as
        // long as they can be called.
        return [&built, which](Scene& s) {
            auto b = AssetBundle::ForScenePath(s.path());
            built.push_back(std::string(which) + " " + s.name() + " " +
                            (b ? b->LoadText("Levels/levels.txt").value_or("?") : "none"));
        };
    };
    // Builders are matched by position, not by name: the first makes the first scene of each
    // bundle that names "balloons", the second makes the second.
    SceneManager::RegisterGameScenes("balloons", {builder("menu"), builder("play")});
    struct Item {
        const char* id;
        const char* levels;
    };
    const Item items[] = {{"000110", "easy"}, {"000450", "hard"}};
    for (const Item& item : items) {
        const std::string id = item.id;
        BundleWriter w("gm_An_game_" + id);
        w.SetGame("balloons");
        w.AddScene("Assets/Bundles/game_" + id + "/" + id + "_1_MainMenu.unity");
        w.AddScene("Assets/Bundles/game_" + id + "/" + id + "_2_MainGame.unity");
        w.AddAsset("Levels/levels.txt", std::string(item.levels));
        ASSERT_TRUE(w.Write(Path(id)));
    }
    for (const Item& item : items) {
        SCOPED_TRACE(item.id);
        const std::string id = item.id;
        built.clear();
        // Each round starts with no bundle open, since the round before unloaded its own.
        EXPECT_FALSE(SceneManager::LoadScene(id + "_1_MainMenu")) << "no bundle open";
        auto bundle = AssetBundle::LoadFromFile(Path(id));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->game(), "balloons");
        // By name, then by path.
        ASSERT_TRUE(SceneManager::LoadScene(id + "_1_MainMenu"));
        driver.Frame();
        ASSERT_TRUE(SceneManager::LoadScene(bundle->GetAllScenePaths()[1]));
        driver.Frame();
        // For the second item this is "menu 000450_1_MainMenu hard" and "play 000450_2_MainGame
        // hard": the same two builders, with the scene names and level table of the open bundle.
        EXPECT_EQ(built, (std::vector<std::string>{"menu " + id + "_1_MainMenu " + item.levels,
                                                   "play " + id + "_2_MainGame " + item.levels}));
        EXPECT_EQ(SceneManager::GetActiveScene().path(), bundle->GetAllScenePaths()[1]);
        bundle->Unload(false);
    }
}

TEST_F(BundleTest, ABundleWhoseGameHasNoBuilderForAScenePlaceDoesNotLoadIt) {
    // One builder covers only the first scene place, while the bundle below lists three.
    SceneManager::RegisterGameScenes("one_scene", {[](Scene&) { GameObject::Create("built"); }});
    BundleWriter w("gm_An_game_000120");
    w.SetGame("one_scene");
    w.AddScene("Assets/Bundles/game_000120/First.unity");
    w.AddScene("Assets/Bundles/game_000120/Second.unity");
    w.AddScene("Assets/Bundles/game_000120/Unknown.unity");
    ASSERT_TRUE(w.Write(Path("g")));
    BundleWriter other("gm_An_game_000130");
    other.SetGame("no_such_game");
    other.AddScene("Assets/Bundles/game_000130/Menu.unity");
    ASSERT_TRUE(other.Write(Path("o")));
    auto a = AssetBundle::LoadFromFile(Path("g"));
    auto b = AssetBundle::LoadFromFile(Path("o"));
    // Both bundles open although builders are lacking. The refusal comes only when a scene is
    // loaded.
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(SceneManager::LoadScene("First"));
    EXPECT_FALSE(SceneManager::LoadScene("Second"));
    // Places are counted from 1 in the message, so Second, at index 1 of the list, is reported as
    // scene 2.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no builder of game 'one_scene' for scene 2"));
    EXPECT_FALSE(SceneManager::LoadScene("Menu"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no builder of game 'no_such_game'"));
}

TEST_F(BundleTest, AGameNameOutsideLettersDigitsAndUnderscoreIsRefused) {
    // Each name breaks the rule in one way: a capital letter, path characters, a space. Letters
    // thus means lower case only.
    for (const char* bad : {"Balloon", "../x", "a b"}) {
        SCOPED_TRACE(bad);
        BundleWriter w("gm_An_game_000110");
        w.SetGame(bad);
        w.AddScene("Assets/Bundles/game_000110/Menu.unity");
        EXPECT_FALSE(w.Write(Path("bad")));
    }
}

TEST_F(BundleTest, SameBundleCannotBeOpenTwiceUntilUnloaded) {
    std::string path = WriteSample("b1");
    auto first = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(first);
    // The first bundle is still open here, so a second open of the same file gives nothing rather
    // than a shared handle.
    EXPECT_FALSE(AssetBundle::LoadFromFile(path));
    first->Unload(false);
    EXPECT_TRUE(AssetBundle::LoadFromFile(path));
}

TEST_F(BundleTest, BadFilesGiveAnEmptyBundleNeverACrash) {
    std::string good = WriteSample("good");
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto write = [&](const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path is returned.
        std::ofstream(Path(name), std::ios::binary) << content;
        return Path(name);
    };
    // Works on a copy, because the truncated case below is cut from the unchanged bytes.
    std::string corrupt = bytes;
    // Flip bytes inside the first entry's compressed data (past its local header).
    for (size_t i = 60; i < 80 && i < corrupt.size(); ++i)
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5a);

    int manifestCases = 0;
    auto manifestOnly = [&](const std::string& manifest) {
        BundleWriter w("x");
        w.Write(Path("tmp.zip"));
        // Build an archive whose manifest is replaced by `manifest`, one file per case.
        std::string path = Path("manifest_case" + std::to_string(manifestCases++));
        // ZIP_CREATE would open an archive already at this path and add to it, so a leftover is
        // removed first.
        fs::remove(path);
        int err = 0;
        zip_t* za = zip_open(path.c_str(), ZIP_CREATE, &err);
        // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
        // zip_close. The manifest must stay alive until then.
        zip_source_t* src = zip_source_buffer(za, manifest.data(), manifest.size(), 0);
        zip_file_add(za, "manifest.json", src, 0);
        zip_close(za);
        return path;
    };
    struct Case {
        const char* what;
        std::string path;
    };
    // The first five cases spoil the file or the archive. The other five are readable archives in
    // which only the manifest is wrong.
    const Case cases[] = {
        {"missing file", Path("absent")},
        {"empty file", write("empty", "")},
        {"not an archive", write("text", "hello, this is not a zip")},
        {"truncated", write("truncated", bytes.substr(0, bytes.size() / 2))},
        {"corrupt entry", write("corrupt", corrupt)},
        {"manifest not json", manifestOnly("{nope")},
        {"manifest without scenes", manifestOnly(R"({"name":"a","formatVersion":1})")},
        {"future format", manifestOnly(R"({"name":"a","formatVersion":99,"scenes":[]})")},
        {"game not a text", manifestOnly(R"({"name":"a","formatVersion":1,"scenes":[],"game":7})")},
        {"game with a path in it",
         manifestOnly(R"({"name":"a","formatVersion":1,"scenes":[],"game":"../x"})")},
    };
    for (const auto& c : cases) {
        // Without this, the error line of an earlier case would satisfy the check of this one.
        log.Clear();
        auto req = OpenAsync(c.path);
        EXPECT_FALSE(req->assetBundle) << c.what;
        EXPECT_FALSE(req->error.empty()) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bundle")) << c.what;
    }
}

TEST_F(BundleTest, LimitsAndUnsafeNamesAreRefused) {
    BundleWriter unsafe("u");
    unsafe.AddAsset("../escape.txt", std::string("x"));
    EXPECT_FALSE(unsafe.Write(Path("unsafe")));

    // An archive made by someone else with a path-like entry name.
    std::string path = Path("foreign");
    // Built with libzip directly, since the writer refuses such a name, as shown just above.
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE, &err);
    // The manifest is valid, so the entry name is the only reason left for a refusal.
    std::string manifest = R"({"name":"f","formatVersion":1,"scenes":[]})";
    std::string payload = "evil";
    zip_file_add(za, "manifest.json", zip_source_buffer(za, manifest.data(), manifest.size(), 0),
                 0);
    zip_file_add(za, "a/../../etc/passwd", zip_source_buffer(za, payload.data(), payload.size(), 0),
                 0);
    zip_close(za);
    EXPECT_FALSE(AssetBundle::LoadFromFile(path));

    // limits() returns a reference to shared settings and auto makes a copy of them, which is what
    // the restore below needs.
    auto saved = AssetBundle::limits();
    // Both sample assets hold 4 bytes, so a limit of 2 is already exceeded.
    AssetBundle::limits().maxEntryBytes = 2;
    EXPECT_FALSE(AssetBundle::LoadFromFile(WriteSample("big")));
    AssetBundle::limits() = saved;
}

TEST_F(BundleTest, ASmallFileThatUnpacksToAHugeOneIsRefused) {
    // 24 MiB of zeros pack into a few kilobytes.
    BundleWriter bomb("bomb");
    bomb.AddAsset("Levels/zeros.txt", std::vector<uint8_t>(24u << 20, 0));
    ASSERT_TRUE(bomb.Write(Path("bomb")));
    ASSERT_LT(fs::file_size(Path("bomb")), 1u << 20);
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromFile(Path("bomb"), &error));
    // The text is checked so that a refusal for another reason, such as a size limit on one entry,
    // does not pass for this rule.
    EXPECT_NE(error.find("more than a bundle of this size holds"), std::string::npos) << error;

    // As many bytes that do not pack (pictures, sounds) open: the bound follows the file.
    BundleWriter pictures("pictures");
    std::vector<uint8_t> noise(6u << 20);
    // A fixed seed gives the same noise on each run, so the packed size does not vary between
    // runs.
    Random::InitState(3);
    for (auto& b : noise) b = static_cast<uint8_t>(Random::Range(0, 256));
    pictures.AddAsset("Sprites/noise.png", noise);
    ASSERT_TRUE(pictures.Write(Path("pictures")));
    auto opened = AssetBundle::LoadFromFile(Path("pictures"), &error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(opened->LoadAsset("Sprites/noise.png"), noise);
}

TEST_F(BundleTest, AssetsAreReadFromTheFileWhenAsked) {
    BundleWriter w("lazy");
    w.AddScene("Assets/Bundles/lazy/Menu.unity");
    std::vector<uint8_t> noise(1u << 20);
    Random::InitState(5);
    for (auto& v : noise) v = static_cast<uint8_t>(Random::Range(0, 256));
    w.AddAsset("Sprites/apple.png", noise);
    w.AddAsset("Levels/level1.txt", std::string("3\n4\n"));
    const std::string path = Path("lazy");
    ASSERT_TRUE(w.Write(path));
    auto b = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(b);
    // Reading one asset first shows that the bundle worked before the file is emptied.
    EXPECT_EQ(b->LoadText("Levels/level1.txt"), "3\n4\n");
    // The same file emptied in place: nothing of it was kept in memory, and the damage is a
    // logged failure, not a crash.
    std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
    // The file is emptied in place rather than replaced, so the bundle's next read meets the
    // damage.
    log.Clear();
    EXPECT_FALSE(b->LoadAsset("Sprites/apple.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "apple.png"));
    EXPECT_EQ(b->GetAllScenePaths().size(), 1u) << "the manifest stays";
}

}  // namespace
