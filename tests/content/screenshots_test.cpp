// Screen captures and their album: where captures go, that none overwrites another, paging
// through the album and the tick that says a save worked.
#include "content/screenshots.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/assets/image_codec.h"
#include "platform/engine/file.h"
#include "platform/engine/ui/selectable.h"
#include "platform/kits/photo_gallery.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace rubo;
using engine::GameObject;

// A real PNG, encoded from 4 by 4 pixels. The shade changes only the red channel, enough to give
// the captures different content.
std::vector<uint8_t> Png(uint8_t shade) {
    engine::Texture2D tex(4, 4, engine::Color32{shade, 100, 50, 255});
    return engine::EncodeToPNG(tex);
}

// The clock and the capture function are static hooks, so each test installs its own and removes
// them again. The fixed clock makes every capture fall into the same second, which forces the
// naming to keep them apart.
class ScreenshotsTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 24 December 2026, 05:00 UTC: every capture of a test is taken at this moment.
        Screenshots::clock = [] { return std::time_t{1798088400}; };
        // Writes a small picture to the requested path, so a test gets a capture file without
        // rendering a screen.
        Screenshots::captureToFile = [](const std::string& path) {
            return engine::File::WriteAllBytes(path, Png(1));
        };
        // The device's gallery is placed inside the test's own data directory. It is set after the
        // base SetUp, on which dataDir() relies.
        kits::NativeGallery::SetRoot(dataDir() + "/Pictures");
        kits::NativeGallery::SetPermission(kits::NativeGallery::Permission::Granted);
    }
    void TearDown() override {
        // The hooks would outlive the test, so they are cleared before the engine is taken down.
        Screenshots::captureToFile = nullptr;
        Screenshots::clock = nullptr;
        EngineTest::TearDown();
    }
    static std::vector<std::string> Captures() {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(Screenshots::Folder()))
            names.push_back(e.path().filename().string());
        // Directory entries come in no fixed order, so the names are sorted before a test compares
        // them by position.
        std::sort(names.begin(), names.end());
        return names;
    }
    // An album of `count` captures, built as the scene starts.
    ScreenshotPreview* Album(int count) {
        fs::create_directories(Screenshots::Folder());
        for (int i = 0; i < count; ++i)
            engine::File::WriteAllBytes(
                Screenshots::Folder() + "/Screenshot0" + std::to_string(i) + ".png",
                Png(static_cast<uint8_t>(i)));
        // Filled in by the builder through the capture by reference, so it may be used only after
        // the scene has loaded.
        ScreenshotPreview* album = nullptr;
        rubo_test::LoadTestScene(driver, "Album", [&](engine::Scene&) {
            GameObject* cell = GameObject::CreateUI("Cell");
            cell->AddComponent<engine::Image>();
            cell->AddComponent<engine::Button>();
            // The cell is only the pattern for the photos, so it is inactive and does not appear
            // as one itself.
            cell->SetActive(false);
            album = GameObject::Create("Album")->AddComponent<ScreenshotPreview>();
            album->photoPrefab = cell;
            album->albumTransform = GameObject::CreateUI("Photos")->transform();
            album->noPhotosGO = GameObject::Create("NoPhotos");
            album->arrows = GameObject::Create("Arrows");
            album->canvas = GameObject::CreateUI("Large")->AddComponent<engine::Image>();
            auto controller = std::make_shared<engine::AnimatorController>();
            controller->AddState("Idle");
            // The tick test asks whether this state was played, so the controller has to know it
            // by this name.
            controller->AddState("TickAnimation");
            album->canvAnim = album->gameObject()->AddComponent<engine::Animator>(controller);
        });
        driver.Frame();
        return album;
    }
};

TEST_F(ScreenshotsTest, CapturesOfOneSecondKeepEachOtherAndTheListedObjectsComeBack) {
    GameObject* button = GameObject::Create("CameraBtn");
    auto* shot = GameObject::Create("Shooter")->AddComponent<TakeScreenshot>();
    shot->gameObjectsToDisableBeforeShutting = {button};
    shot->TakeAShot();
    EXPECT_FALSE(button->activeSelf()) << "hidden from the picture";
    // The buttons come back on their own some time after the shot, and 1.6 seconds is enough for
    // that.
    driver.Seconds(1.6f);
    EXPECT_TRUE(button->activeSelf());
    // The captures are the family's alone, as the rest of the data directory.
    EXPECT_EQ(fs::status(Screenshots::Folder()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    // The same second again, twice.
    const std::string stamp = Screenshots::LocalTime("%d-%m-%Y-%H-%M-%S");
    const std::string folder = Screenshots::Folder();
    for (int i = 0; i < 2; ++i) {
        // Each name is written to disk before the next is asked for, since a name counts as taken
        // only once its file exists.
        const std::string name = Screenshots::FreeCaptureName(folder, stamp);
        ASSERT_TRUE(engine::File::WriteAllBytes(folder + "/" + name, Png(2)));
    }
    const auto names = Captures();
    // One capture from the button and two from the loop: none has replaced another.
    ASSERT_EQ(names.size(), 3u);
    // The numbered names sort first because '-' comes before '.' in the character order, although
    // the plain name was taken first.
    EXPECT_EQ(names[0], "Screenshot" + stamp + "-2.png");
    EXPECT_EQ(names[1], "Screenshot" + stamp + "-3.png");
    EXPECT_EQ(names[2], "Screenshot" + stamp + ".png");
}

TEST_F(ScreenshotsTest, TheAlbumListsCapturesInTheOrderTheyWereTaken) {
    // Names as captures write them ("dd-MM-yyyy-HH-mm-ss"), shuffled; the album's order is the
    // moment each was taken, not the order of the names.
    const std::vector<std::string> taken = {
        "Screenshot31-12-2026-23-59-59.png",    "Screenshot31-12-2026-23-59-59-2.png",
        "Screenshot31-12-2026-23-59-59-10.png", "Screenshot01-01-2027-00-00-00.png",
        "Screenshot02-01-2027-08-30-00.png",    "Screenshot15-01-2027-07-00-00.png",
        "Screenshot03-02-2027-07-00-00.png"};
    fs::create_directories(Screenshots::Folder());
    // The files are also written out of order, so the order of writing cannot produce the expected
    // result by chance.
    for (size_t i : {4u, 0u, 6u, 2u, 5u, 1u, 3u})
        ASSERT_TRUE(engine::File::WriteAllBytes(Screenshots::Folder() + "/" + taken[i], Png(3)));
    ASSERT_TRUE(engine::File::WriteAllBytes(Screenshots::Folder() + "/holiday.png", Png(4)));
    ScreenshotPreview* album = nullptr;
    // The album gets no cell, arrows or other parts here: the list of files has to work without
    // them.
    rubo_test::LoadTestScene(driver, "Album", [&](engine::Scene&) {
        album = GameObject::Create("Album")->AddComponent<ScreenshotPreview>();
    });
    driver.Frame();
    ASSERT_EQ(album->files().size(), taken.size() + 1);
    // Sorted as text, 01-01-2027 would come before 31-12-2026 and "-10" before "-2". The date has
    // to be compared from the year down, and the number at the end as a number.
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(fs::path(album->files()[i]).filename().string(), taken[i]) << i;
    EXPECT_EQ(fs::path(album->files().back()).filename().string(), "holiday.png")
        << "a name without a moment comes last";
}

TEST_F(ScreenshotsTest, TheAlbumListsOnlyCapturesAndPagesRoundTheEnds) {
    // Cached item pictures share the data directory; they are not captures.
    engine::File::WriteAllBytes(dataDir() + "/thumbnail_game_000110.png", Png(9));
    ScreenshotPreview* album = Album(3);
    ASSERT_EQ(album->files().size(), 3u);
    EXPECT_EQ(album->albumTransform->childCount(), 3);
    EXPECT_FALSE(album->noPhotosGO->activeSelf());
    // Pressing the third cell opens index 2, the last of three pictures, so the first step forward
    // already has to wrap.
    album->albumTransform->GetChild(2)->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(album->isPhotoDisplayed());
    EXPECT_TRUE(album->arrows->activeSelf());
    EXPECT_FALSE(album->albumTransform->gameObject()->activeSelf());
    struct Step {
        bool next;
        int shown;
    } steps[] = {{true, 0}, {true, 1}, {false, 0}, {false, 2}};
    // From 2 forward wraps to 0, then goes to 1. Back gives 0, and back once more wraps to 2.
    for (const Step& s : steps) {
        s.next ? album->NextPicture() : album->PreviousPicture();
        EXPECT_EQ(album->whichScreenShotIsShown(), s.shown);
    }
    album->ReturnBtn();
    EXPECT_FALSE(album->isPhotoDisplayed());
    EXPECT_TRUE(album->albumTransform->gameObject()->activeSelf());
}

TEST_F(ScreenshotsTest, AnEmptyAlbumSaysSo) {
    ScreenshotPreview* album = Album(0);
    EXPECT_TRUE(album->noPhotosGO->activeSelf());
    // With no pictures there is no range to wrap in, so the index must stay at 0.
    album->NextPicture();  // nothing to page through
    EXPECT_EQ(album->whichScreenShotIsShown(), 0);
}

TEST_F(ScreenshotsTest, TheTickPlaysOnlyWhenThePictureWasSaved) {
    ScreenshotPreview* album = Album(1);
    album->DisplayPhoto(0);
    kits::NativeGallery::SetPermission(kits::NativeGallery::Permission::Denied);
    album->SaveOnDeviceBtn();
    EXPECT_FALSE(album->canvAnim->HasPlayed("TickAnimation"));
    // A refused save must leave nothing behind, not even the album's folder.
    EXPECT_FALSE(fs::exists(dataDir() + "/Pictures/Rubo Captures"));
    kits::NativeGallery::SetPermission(kits::NativeGallery::Permission::Granted);
    album->SaveOnDeviceBtn();
    // The clock stands still, so both saves fall on the same moment and have to find separate
    // names.
    album->SaveOnDeviceBtn();
    EXPECT_TRUE(album->canvAnim->HasPlayed("TickAnimation"));
    std::vector<std::string> saved;
    for (auto& e : fs::directory_iterator(dataDir() + "/Pictures/Rubo Captures"))
        saved.push_back(e.path().filename().string());
    ASSERT_EQ(saved.size(), 2u) << "numbered apart";
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the name and leaves the numbering open.
    for (const auto& name : saved) EXPECT_EQ(name.rfind("Rubo_Capture", 0), 0u) << name;
}

}  // namespace
