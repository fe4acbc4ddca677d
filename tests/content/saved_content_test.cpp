#include "content/saved_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/settings_store.h"
#include "shell/constants.h"
#include "support/engine_fixture.h"

using namespace rubo;
using engine::PlayerPrefs;

namespace {

class SavedContentTest : public rubo_test::EngineTest {};

TEST_F(SavedContentTest, GamesQuizzesAndStoriesAreListedOnce) {
    EXPECT_TRUE(SavedContent::Add("gm_An_game_000110", "game_000110"));
    EXPECT_FALSE(SavedContent::Add("gm_An_game_000110", "game_000110"));
    EXPECT_TRUE(SavedContent::Add("st_An_story_000020", "story_000020"));
    EXPECT_FALSE(SavedContent::Add("st_An_story_000020", "story_000020"));
    // A quiz on the device is listed among the games, where the gallery shows it offline.
    EXPECT_TRUE(SavedContent::Add("qz_An_quiz_000050", "quiz_000050"));
    EXPECT_FALSE(SavedContent::Add("qz_An_quiz_000050", "quiz_000050"));
    EXPECT_FALSE(SavedContent::Add("mainarscene_000300", "mainarscene_000300"));
    EXPECT_EQ(PlayerPrefs::GetString(Constants::GAME_SAVED_KEY), "game_000110-quiz_000050-");
    EXPECT_EQ(PlayerPrefs::GetString(Constants::STORY_SAVED_KEY), "story_000020-");
    // A name that is a prefix of a listed one still gets its own entry.
    EXPECT_TRUE(SavedContent::Add("gm_An_game_00011", "game_00011"));
}

TEST_F(SavedContentTest, RemovalTakesEveryOccurrenceAndKeepsTheOthers) {
    PlayerPrefs::SetString(Constants::GAME_SAVED_KEY, "game_000110-game_000120-game_000110-");
    SavedContent::Remove("gm_An_game_000110", "game_000110");
    EXPECT_EQ(PlayerPrefs::GetString(Constants::GAME_SAVED_KEY), "game_000120-");
    PlayerPrefs::SetString(Constants::STORY_SAVED_KEY, "story_000020-");
    SavedContent::Remove("st_An_story_000020", "story_000020");
    EXPECT_EQ(PlayerPrefs::GetString(Constants::STORY_SAVED_KEY), "");
    // A quiz leaves the game list; the story list is not its own.
    PlayerPrefs::SetString(Constants::GAME_SAVED_KEY, "quiz_000050-game_000120-");
    PlayerPrefs::SetString(Constants::STORY_SAVED_KEY, "story_000020-");
    SavedContent::Remove("qz_An_quiz_000050", "quiz_000050");
    EXPECT_EQ(PlayerPrefs::GetString(Constants::GAME_SAVED_KEY), "game_000120-");
    EXPECT_EQ(PlayerPrefs::GetString(Constants::STORY_SAVED_KEY), "story_000020-");
}

// A store emptied by a sign-out while the downloads stayed: the lists come back from the
// bundles that open whole; a cut file, other files and an already kept list are left alone.
TEST_F(SavedContentTest, ListsAreRebuiltFromTheWholeBundlesOnDisk) {
    const std::string dir = dataDir() + "/bundles";
    std::filesystem::create_directories(dir);
    for (const char* name : {"gm_An_game_000120", "st_An_story_000150", "qz_An_quiz_000430"}) {
        engine::BundleWriter w(name);
        w.AddScene(std::string("Assets/Bundles/") + name + "/Menu.unity");
        ASSERT_TRUE(w.Write(dir + "/" + name));
    }
    std::ofstream(dir + "/gm_An_game_000110", std::ios::binary) << "PK\x03\x04 cut short";
    std::ofstream(dir + "/notes.txt") << "not a bundle";
    std::ofstream(dir + "/gm_An_story_000240") << "a story under the games' prefix";

    EXPECT_EQ(SavedContent::RebuildFromBundlesOnDisk(dir), 3);
    EXPECT_EQ(PlayerPrefs::GetString(Constants::GAME_SAVED_KEY), "game_000120-quiz_000430-");
    EXPECT_EQ(PlayerPrefs::GetString(Constants::STORY_SAVED_KEY), "story_000150-");

    // Lists the device keeps (a bundle deleted from the gallery stays deleted) are not redone.
    PlayerPrefs::SetString(Constants::GAME_SAVED_KEY, "");
    EXPECT_EQ(SavedContent::RebuildFromBundlesOnDisk(dir), 0);
    EXPECT_EQ(PlayerPrefs::GetString(Constants::GAME_SAVED_KEY), "");
}

TEST(BoundedLogTest, KeepsTheNewestLinesWithinTheBound) {
    BoundedLog log(16382);
    // With their newlines these lines come to 70 + 720 + 8100 + 10000 = 18890 characters, so at
    // least 2508 must be dropped from the front.
    for (int i = 0; i < 2000; ++i) log.Append("line " + std::to_string(i));
    EXPECT_LE(log.text().size(), 16382u);
    EXPECT_NE(log.text().find("line 1999\n"), std::string::npos);
    EXPECT_EQ(log.text().find("line 0\n"), std::string::npos);
    EXPECT_EQ(log.text().rfind("line ", 0), 0u) << "trimmed at a line start";

    // A line that cannot fit takes the older lines with it and leaves the log empty instead of
    // being cut. The next append works as usual.
    log.Append(std::string(16382, 'x'));  // with its "\n" one character over the bound
    EXPECT_EQ(log.text(), "");
    log.Append("after");
    EXPECT_EQ(log.text(), "after\n");
}

}  // namespace
