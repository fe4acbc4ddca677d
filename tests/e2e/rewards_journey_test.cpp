// Rewards as a child meets them, run through the real app: finishing the first region's last
// level brings its achievement, then its accessory set, then (at the next pass) its key; the
// hat chosen in the profile menu is worn in the main menu after a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app_run.h"
#include "platform/engine/settings_store.h"
#include "rewards/reward_catalog.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "support/engine_fixture.h"

namespace {

using namespace rubo;

const char* kBefore = "000010-000110-000120-000130-000140-000150-000160-000170-";

class RewardsJourneyTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        appData = dataDir() + "/app-data";
        // The rewards of the levels before are owned; the story "000180" was just finished on
        // this device (appended to the local list, not yet in the record).
        rubo_test::PrepareStoredAccount(
            appData, "parent@mailcom", "سارة", true, kBefore, [](User& child) {
                child.achievementsUnlocked = "0-2-";
                child.upperBodyAccessoriesOwned +=
                    "-" + std::to_string(rewards::Accessory_Sets()[0].upperAccessoryRef);
                engine::PlayerPrefs::SetString(Constants::LEVEL_REACHED,
                                               std::string(kBefore) + "000180-");
            });
    }
    int Run(const std::string& script) {
        auto run = rubo_test::RunApp("--cloud " + dataDir() + "/cloud --data-dir " + appData +
                                         " --out " + dataDir() + "/out --expect-timeout 10",
                                     script, dataDir() + "/script.txt");
        output += run.output;
        return run.status;
    }
    nlohmann::json Dumped(const std::string& name) {
        std::ifstream in(dataDir() + "/out/" + name + ".json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // The sprite of the object at `path` in a dump, or "" when it is not there.
    static std::string SpriteAt(const nlohmann::json& node, const std::string& path) {
        if (node.is_object() && node.value("path", "") == path) return node.value("sprite", "");
        if (node.is_object() || node.is_array())
            for (const auto& child :
                 node.is_object() && node.contains("children") ? node["children"] : node)
                if (auto s = SpriteAt(child, path); !s.empty()) return s;
        return "";
    }
    static std::string ToTheMap() {
        return "expect-scene 1-Main_Menu\n"
               "tap Canvas/Footer/Tab_Home\nwait 1\n"
               "tap Canvas/Sections/Content/Home/MapBtn\n"
               "expect-scene 4_Map_Scene\n";
    }
    std::string appData, output;
};

TEST_F(RewardsJourneyTest, AchievementThenAccessorySetThenKeyAndTheChosenHatAfterARestart) {
    const std::string script =
        "expect-scene 0-Auth 3.0\n"
        "tap Canvas/ProfilesPanel/ProfileList/Profile0\n" +
        ToTheMap() +
        "expect-visible AchievementCanvas3/Card/SpawnLocation/Reward\n"
        "expect-text بطل المنطقة الأولى\n"
        "expect-hidden Accessory_Canvas1\n"
        "screenshot achievement_3\n"
        "tap AchievementCanvas3/Card/OkBtn\n"
        "expect-visible Accessory_Canvas1/Card/OkBtn\n"
        "expect-hidden AchievementCanvas3\n"
        "expect-hidden KeysCanvas0\n"
        "screenshot accessory_set_1\n"
        "tap Accessory_Canvas1/Card/OkBtn\n"
        "wait 1\n"
        "expect-hidden Accessory_Canvas1\n"
        "expect-hidden KeysCanvas0\n"
        // The next pass is the next opening of the map.
        "tap Canvas/BackBtn\n" +
        ToTheMap() +
        "expect-visible KeysCanvas0/Card/SpawnLocation/Reward\n"
        "screenshot key_1\n"
        "tap KeysCanvas0/Card/OkBtn\n"
        "expect-hidden KeysCanvas0\n"
        // A sparkling word: its card, added to the dictionary, and the dictionary's first
        // achievement at the pass that follows.
        "screenshot map_words\n"
        "tap Canvas/Map/Viewport/Content/Chunk0/Word0\n"
        "expect-visible Dictionnary_Canvas/Card/AddBtn\n"
        "expect-text الشجرة نبتة كبيرة\n"
        "wait 1.5\nscreenshot word_card\n"
        "tap Dictionnary_Canvas/Card/AddBtn\n"
        "expect-hidden Dictionnary_Canvas\n"
        "expect-visible AchievementCanvas1/Card/SpawnLocation/Reward\n"
        "tap AchievementCanvas1/Card/OkBtn\n"
        "expect-hidden AchievementCanvas1\n"
        "tap Canvas/BackBtn\n"
        "expect-scene 1-Main_Menu\n"
        "tap Canvas/ProfileBtn\n"
        "expect-scene 2-Profile-Menu\n"
        // The first visit's tutorial, three pages.
        "expect-visible TutorialCanvas/Backdrop/Bubble/Panel0\n"
        "screenshot profile_tutorial\n"
        "tap TutorialCanvas/Backdrop/Bubble/NextBtn\n"
        "tap TutorialCanvas/Backdrop/Bubble/NextBtn\n"
        "tap TutorialCanvas/Backdrop/Bubble/NextBtn\n"
        "expect-hidden TutorialCanvas\n"
        "expect-store Tutorial_Finished_Profile_Menu 1\n"
        "wait 0.5\nscreenshot profile_menu\n"
        "tap Canvas/ParentPanel/Sections/DictionaryBtn\n"
        "expect-visible Canvas/DictionaryPanel/Words/Viewport/Content/Word0\n"
        "screenshot profile_dictionary\n"
        "tap Canvas/DictionaryPanel/ReturnBtn\n"
        "tap Canvas/ParentPanel/Sections/CustomizationBtn\n"
        "expect-visible Canvas/Rubo\n"
        "tap Canvas/CustomizationPanel/UpperGrid/Upper_Accessory2\n"
        "tap Canvas/CustomizationPanel/SaveBtn\n"
        "screenshot customization\n";
    ASSERT_EQ(Run(script), 0) << output;

    ASSERT_EQ(Run("expect-scene 0-Auth 3.0\n"
                  "tap Canvas/ProfilesPanel/ProfileList/Profile0\n"
                  "expect-scene 1-Main_Menu\nwait 0.5\n"
                  "dump main_menu\nscreenshot main_menu_hat\n"),
              0)
        << output;
    const nlohmann::json tree = Dumped("main_menu");
    EXPECT_EQ(SpriteAt(tree, "Canvas/ProfileBtn/Head/Upper_Accessory"), "upper_accessory_2");
    EXPECT_EQ(SpriteAt(tree, "Canvas/Rubo/Upper_Accessory"), "upper_accessory_2");

    engine::Application::SetPersistentDataPath(appData);
    auto copy = Serializer::Load("0");
    ASSERT_TRUE(copy);
    const auto& child = (*copy)["parent@mailcom"]["User0"];
    EXPECT_EQ(child["achivementsUnlocked"], "0-2-3-1-");
    EXPECT_EQ(child["keysUnlocked"], "1-");
    EXPECT_EQ(child["dictionnaryWordsUnlocked"], "0-");
    EXPECT_EQ(child["upperBodyAccessoriesWeared"], 2);
    const auto& set = rewards::Accessory_Sets()[1];
    EXPECT_NE(child["upperBodyAccessoriesOwned"].get<std::string>().find(
                  "-" + std::to_string(set.upperAccessoryRef)),
              std::string::npos);
}

}  // namespace
