/*
 * Checks the small helpers that the screens build on: splitting text, stored defaults, paths and
 * files in the data directory, coroutines that hand back values, and deployment settings. Tests
 * that need the engine share a fixture with a data directory, a log and a driver that moves time
 * on. The file tests go through the same path helper that Serializer uses, so they can plant
 * damaged files where a load will look.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/application.h"
#include "shell/constants.h"
#include "shell/coroutine_with_data.h"
#include "shell/serializer.h"
#include "shell/tools.h"
#include "shell/ui/tutorial_handler.h"
#include "shell/ui/ui_handler.h"
#include "support/engine_fixture.h"
#include "support/file_size_limit.h"

using namespace rubo;
using engine::LogLevel;

namespace {

TEST(ToolsSplit, DropsEmptyAndBlankPiecesKeepingOrder) {
    struct Case {
        std::string input;
        char sep;
        std::vector<std::string> expected;
    };
    // Pieces made only of blanks are dropped like empty ones: the first input splits into 000110,
    // nothing, 000120 and a space, and two pieces remain. The Arabic words stay whole because the
    // byte of a dash never occurs inside a longer UTF-8 character.
    const Case cases[] = {
        {"000110--000120- ", '-', {"000110", "000120"}},
        {"", '-', {}},
        {"-", '-', {}},
        {"0-1-2-3-6-7", '-', {"0", "1", "2", "3", "6", "7"}},
        {"-4-9", '-', {"4", "9"}},
        {"Letters/ /Numbers/", '/', {"Letters", "Numbers"}},
        {"نجمة-قمر-", '-', {"نجمة", "قمر"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::Split(c.input, c.sep), c.expected) << c.input;
}

class ShellTest : public rubo_test::EngineTest {};

TEST_F(ShellTest, StoreDefaultsOfTheKeyTable) {
    // A fresh store: the screens read "Sound_Enabled" as 1 and the tutorial flag as 0.
    UIHandler::isSoundOn = false;
    Tutorial_Handler* tutorial = nullptr;
    rubo_test::LoadTestScene(driver, Constants::SCENE_MAIN_MENU, [&](engine::Scene&) {
        engine::GameObject::Create("UI")->AddComponent<UIHandler>();
        engine::GameObject* canvas = engine::GameObject::CreateUI("TutorialCanvas");
        tutorial = engine::GameObject::Create("Tutorial")->AddComponent<Tutorial_Handler>();
        // The canvas and its panel are attached while the scene is being built, so the handler
        // already has them when the checks look at its state.
        tutorial->canvasTutorial = canvas;
        tutorial->tutorialsPanel.push_back(
            engine::GameObject::CreateUI("Panel0", canvas->transform()));
    });
    EXPECT_TRUE(UIHandler::isSoundOn) << "sound is on until switched off";
    EXPECT_TRUE(Tutorial_Handler::isPlayingTutorial) << "the tutorial runs on a first visit";
    tutorial->Next_Btn();
}

TEST_F(ShellTest, PathsAreBuiltInTheDataDirectory) {
    // Whatever the data directory is now, the path helper names the file the store of
    // account copies writes, inside that directory.
    const std::string dirs[] = {dataDir() + "/device", dataDir() + "/other/", dataDir() + "/a b"};
    // A plain folder, one with a slash at its end and one with a space. The last shows that the
    // result is a usable file path: a space written as %20 would name a file that does not exist.
    for (const auto& dir : dirs) {
        ASSERT_TRUE(engine::Application::SetPersistentDataPath(dir)) << dir;
        Serializer::Save("0", SerializedMap::object({{"dir", dir}}));
        const std::filesystem::path built = Constants::PathToPersistentDataPathUriString("0");
        ASSERT_TRUE(std::filesystem::exists(built)) << built;
        EXPECT_TRUE(std::filesystem::equivalent(built.parent_path(), dir)) << built;
        std::ifstream in(built);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // The text contains the folder's own name, which differs in each round, so a file left by
        // an earlier round would not pass.
        EXPECT_NE(text.find(dir), std::string::npos) << "the file just written";
    }
}

TEST_F(ShellTest, SerializerRoundTripKeepsKeyOrderAndTypes) {
    SerializedMap m = SerializedMap::object();
    // The key zeta goes in before alpha on purpose: a map that sorts its keys would hand back
    // alpha first.
    m["zeta"] = "نص";
    m["alpha"] = 3;
    m["inner"] = SerializedMap::object({{"b", "x"}, {"a", 1}});
    Serializer::Save("0", m);
    auto back = Serializer::Load("0");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);
    EXPECT_EQ(back->begin().key(), "zeta");
    EXPECT_TRUE((*back)["alpha"].is_number_integer());
}

TEST_F(ShellTest, SerializerLoadOfMissingOrBadFilesGivesNothing) {
    EXPECT_FALSE(Serializer::Load("absent"));
    EXPECT_TRUE(log.lines().empty()) << "a missing file is not worth a log line";

    // Two of these, the list and the quoted text, are valid JSON and still refused, because a
    // saved copy must be an object with keys.
    const char* bad[] = {"", "{\"cut\": ", "[1, 2]", "\x89PNG\r\n", "\"just text\""};
    for (const char* content : bad) {
        std::ofstream(Constants::PathToPersistentDataPathUriString("broken")) << content;
        // Emptied before each load, so the error line found afterwards belongs to this content and
        // not to the one before.
        log.Clear();
        EXPECT_FALSE(Serializer::Load("broken")) << content;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "broken")) << content;
    }
}

TEST_F(ShellTest, FailedSaveLeavesTheOldCopyWhole) {
    SerializedMap first = SerializedMap::object({{"v", 1}});
    Serializer::Save("0", first);
    {
        // The disk fills up half-way through the new copy.
        rubo_test::FileSizeLimit full(4);
        // Writing straight over the old file would leave a cut text behind, and the load below
        // would then give nothing instead of the value 1.
        EXPECT_THROW(Serializer::Save("0", SerializedMap::object({{"v", 2}})), std::runtime_error);
    }
    auto back = Serializer::Load("0");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, first);
}

TEST_F(ShellTest, CoroutineWithDataKeepsTheLastProducedValue) {
    struct Host : engine::Behaviour {};
    auto* host = engine::GameObject::Create("h")->AddComponent<Host>();
    // Produces a number, waits 0.2 seconds and produces a text. The two types differ, so the
    // wrapper's result has to be cast to the exact type of the latest value.
    auto download = []() -> engine::Routine {
        co_yield 0.5f;
        co_await engine::WaitForSeconds(0.2f);
        co_yield std::string("bytes");
    };
    std::string got;
    // The captures live in the lambda object and not in the coroutine, so waiter has to stay alive
    // until the routine has finished.
    auto waiter = [&]() -> engine::Routine {
        CoroutineWithData cd(host, download());
        co_await cd.coroutine;
        got = std::any_cast<std::string>(cd.result());
    };
    host->StartCoroutine(waiter());
    driver.Seconds(0.5f);
    EXPECT_EQ(got, "bytes");

    // Between steps the value of the last one is kept, and the wrapper waits for the target.
    CoroutineWithData cd(host, download());
    // No frame has run since the wrapper was made, so the first step was taken at once and its
    // value is there to read. The text comes only after the wait, within the half second below.
    EXPECT_EQ(std::any_cast<float>(cd.result()), 0.5f);
    EXPECT_FALSE(cd.target.isDone());
    EXPECT_FALSE(cd.isDone());
    driver.Seconds(0.5f);
    EXPECT_TRUE(cd.target.isDone());
    EXPECT_TRUE(cd.isDone());
    EXPECT_EQ(std::any_cast<std::string>(cd.result()), "bytes");
}

TEST_F(ShellTest, DeploymentSettingsReplaceDefaultsAndBadFilesKeepThem) {
    const std::string bucket = Constants::MY_STORAGE_BUCKET;
    const std::string url = Constants::APP_URL;
    auto file = Constants::PathToPersistentDataPathUriString("deploy.json");
    std::ofstream(file) << "not json";
    EXPECT_FALSE(Constants::LoadDeploymentSettings(file));
    EXPECT_EQ(Constants::MY_STORAGE_BUCKET, bucket);
    std::ofstream(file) << R"({"storageBucket": "gs://other-bucket", "appUrl": 7})";
    // Settings are taken one by one: the number given for the address is passed over, while the
    // bucket beside it is still used and the load succeeds.
    EXPECT_TRUE(Constants::LoadDeploymentSettings(file));
    EXPECT_EQ(Constants::MY_STORAGE_BUCKET, "gs://other-bucket");
    EXPECT_EQ(Constants::APP_URL, url) << "a non-text value keeps the default";
    // A file that does not exist counts as success, since the defaults are then simply meant to
    // stay.
    EXPECT_TRUE(Constants::LoadDeploymentSettings(file + ".missing"));
    // The constants are shared by the whole program, so the changed bucket has to be put back for
    // later tests.
    Constants::MY_STORAGE_BUCKET = bucket;
}

TEST_F(ShellTest, ADeploymentSettingsPathThatIsNoSmallFileKeepsTheDefaultsAtOnce) {
    const std::string bucket = Constants::MY_STORAGE_BUCKET;
    const std::string folder = Constants::PathToPersistentDataPathUriString("settings-dir");
    std::filesystem::create_directory(folder);
    const std::string fifo = Constants::PathToPersistentDataPathUriString("settings-fifo");
    // Opening a FIFO for reading normally blocks until a writer comes, and none comes here, so a
    // load that simply opened the path would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A huge file that holds a valid setting at its start (sparse: it costs no disk).
    const std::string huge = Constants::PathToPersistentDataPathUriString("settings-huge");
    std::ofstream(huge) << R"({"storageBucket": "gs://huge-bucket"})";
    std::filesystem::resize_file(huge, std::uintmax_t{512} << 20);
    const std::string dangling = Constants::PathToPersistentDataPathUriString("settings-link");
    // The link itself exists but its target does not. It must be refused, whereas a path with
    // nothing at all counts as success in the test above.
    std::filesystem::create_symlink(folder + "/nothing", dangling);
    for (const auto& path : {folder, fifo, huge, dangling}) {
        EXPECT_FALSE(Constants::LoadDeploymentSettings(path)) << path;
        EXPECT_EQ(Constants::MY_STORAGE_BUCKET, bucket) << path;
    }
}

}  // namespace
