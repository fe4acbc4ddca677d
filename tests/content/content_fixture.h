// A cloud folder holding the sample game (bundle, thumbnail, screenshots, info text) and the
// road scene with its one game item.
#pragma once

#include <filesystem>
#include <fstream>

#include "content/bundle_handler.h"
#include "content/content_items.h"
#include "content/storage_manager.h"
#include "platform/cloud/cloud_fixture.h"
#include "platform/engine/assets/image_codec.h"
#include "scenes/content_road/content_road_scene.h"
#include "shell/constants.h"

namespace rubo_content_test {

namespace fs = std::filesystem;

// A test first fills the bucket with Put or PutSample, then calls OpenRoad, and then waits on
// Loaded or Settled. The item pointers stay null until OpenRoad has run, so helpers that read them
// must not be called earlier.
class ContentTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        // The bucket name is a mutable static that a test may change. It is kept here and put back
        // in TearDown so that the next test starts from the same value.
        bucket_ = rubo::Constants::MY_STORAGE_BUCKET;
        rubo::AlertPanel::ResetStatics();
        // This probe answers true within the call itself, so code waiting for the panel's check
        // goes on at once.
        rubo::AlertPanel::SetProbe([](std::function<void(bool)> done) { done(true); });
        rubo::GameSelect_AssetBundleHandler::ResetStatics();
        rubo::FireBase_Storage_Manager::previewHandler.reset();
        rubo::scenes::RegisterContentRoadScenes();
        backend = cloud::App::DefaultInstance().embedded();
        ASSERT_NE(backend, nullptr);
        data = engine::Application::persistentDataPath();
    }
    void TearDown() override {
        // The statics are restored before the base class takes down the environment.
        rubo::AlertPanel::SetProbe(nullptr);
        rubo::Constants::MY_STORAGE_BUCKET = bucket_;
        CloudTest::TearDown();
    }

    // PutObject takes a local path, so the bytes pass through a scratch file that the next Put
    // overwrites. The unnamed stream is destroyed at the end of its statement, which flushes and
    // closes the file before the upload reads it.
    void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::string local = dataDir() + "/put.tmp";
        std::ofstream(local, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ASSERT_TRUE(backend->PutObject(cloud::kDefaultBucket, path, local).ok()) << path;
    }
    void Put(const std::string& path, const std::string& text) {
        Put(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // The shade becomes the red channel, so pictures made with different shades have different
    // bytes.
    static std::vector<uint8_t> Png(uint8_t shade) {
        engine::Texture2D tex(4, 4, engine::Color32{shade, 100, 50, 255});
        return engine::EncodeToPNG(tex);
    }
    static std::vector<uint8_t> Bundle(const std::vector<std::string>& scenes) {
        engine::BundleWriter w("gm_An_game_000110");
        for (const auto& s : scenes) w.AddScene(s);
        w.AddAsset("readme.txt", std::string("sample"));
        // The process id in the name keeps test programs running side by side from overwriting
        // each other's bundle. The file is removed once its bytes are in memory.
        std::string path = fs::temp_directory_path() / ("rubo-bundle-" + std::to_string(getpid()));
        // An ASSERT cannot be used here because the function returns a value.
        EXPECT_TRUE(w.Write(path));
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
        fs::remove(path);
        return b;
    }
    // The item's files in the cloud; the bundle lists `scenes`.
    void PutSample(const std::vector<std::string>& scenes = {rubo::scenes::kRoadSampleMenuPath,
                                                             rubo::scenes::kRoadSampleLevelPath}) {
        // Object names repeat the item's name inside its own folder, for example
        // Games/game_000110/thumbnail_game_000110.png. The loaders derive the same names, so a
        // change to the naming rules must be made here too.
        const std::string dir = "Games/game_000110/";
        Put(dir + "gm_An_game_000110", Bundle(scenes));
        Put(dir + "thumbnail_game_000110.png", Png(10));
        Put(dir + "screenshot0_game_000110.png", Png(20));
        Put(dir + "screenshot1_game_000110.png", Png(30));
        Put(dir + "info_game_000110.txt", "لعبة الحروف\nحروف/كلمات\n\nتعلم الحروف\n");
    }

    // Opens the road scene and waits until its item has started.
    void OpenRoad() {
        engine::SceneManager::LoadScene(rubo::scenes::kContentRoadScene);
        driver.Frame();
        item = engine::GameObject::Find("Canvas")->transform()->Find("GameItem")->gameObject();
        ASSERT_NE(item, nullptr);
        // The item becomes active some frames after the scene loads. The extra frame that follows
        // gives its components time to start before they are used.
        ASSERT_TRUE(FramesUntil([&] { return item->activeSelf(); }));
        driver.Frame();
        db = item->GetComponent<rubo::Game_DB_Content_Handler>();
        stuff = item->GetComponent<rubo::Game_Stuff_Handler>();
        dop = item->GetComponent<rubo::DownloadOrPlayBtn>();
        // The storage manager and the bundle handler are searched for by type because they are not
        // looked up on the item itself.
        storage = engine::GameObject::FindObjectOfType<rubo::FireBase_Storage_Manager>();
        handler = engine::GameObject::FindObjectOfType<rubo::GameSelect_AssetBundleHandler>();
        panel = rubo::AlertPanel::Find();
    }
    bool Loaded() { return db->isThumnLoaded() && db->isTextLoaded() && db->isScreenShotsLoaded(); }
    // Every loader of the item has finished.
    bool Settled() {
        // The three flags alone are not enough: both pictures must also have reached the item and
        // the storage manager must be idle. The 2 matches the two screenshots of PutSample, so a
        // test with another number of pictures needs its own condition.
        return Loaded() && stuff->gameScreenShots.size() == 2 && !storage->operationInProgress();
    }
    std::string Local(const std::string& name) const { return data + "/" + name; }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

    cloud::EmbeddedBackend* backend = nullptr;
    std::string data;
    engine::GameObject* item = nullptr;
    rubo::Game_DB_Content_Handler* db = nullptr;
    rubo::Game_Stuff_Handler* stuff = nullptr;
    rubo::DownloadOrPlayBtn* dop = nullptr;
    rubo::FireBase_Storage_Manager* storage = nullptr;
    rubo::GameSelect_AssetBundleHandler* handler = nullptr;
    rubo::AlertPanel* panel = nullptr;

private:
    std::string bucket_;
};

}  // namespace rubo_content_test
