/*
 * Opens the map scene for a signed-in child with a chosen list of finished levels and checks what
 * the map shows and saves. Most tests go through Open, which puts the list in the account and, if
 * asked, in the store, builds the scene and collects its nodes and manager. Results are then read
 * from the scene objects, the account, PlayerPrefs and the local copy kept by Serializer. The
 * tests about the tutorial load the scene under its real name instead.
 */
#include "map/progress_manager.h"

#include <map>
#include <stdexcept>

#include "accounts/account.h"
#include "accounts/user.h"
#include "map/data/map_nodes.h"
#include "map/map_element_level.h"
#include "map/video_element_level.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/map/map_scene.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "shell/ui/tutorial_handler.h"
#include "support/child_fixture.h"
#include "support/scene_objects.h"

namespace rubo {
namespace {

using namespace engine;

// The nodes and manager describe the latest opening and point into its scene, so a pointer kept
// from an earlier one must not be used after the next.
class ProgressManagerTest : public rubo_test::ChildTest {
protected:
    void SetUp() override {
        ChildTest::SetUp();
        // This static outlives a scene: a name left by an earlier test would look like a video
        // started by this one.
        YoutubePlayerCustomTouch::levelMapGameName.clear();
    }
    // Opens the map with `record` as the child's list (and `local` in the store when given).
    void Open(const std::string& record, const char* local = nullptr) {
        // Without local the store keeps what it had, which lets a test put a list there first and
        // then open the map on it.
        Account::GetInstance().user.levelReached = record;
        if (local) PlayerPrefs::SetString(Constants::LEVEL_REACHED, local);
        rubo_test::LoadTestScene(driver, "Map" + std::to_string(++openings_),
                                 scenes::BuildMapScene);
        driver.Frames(2);
        nodes.clear();
        // The hidden nodes of later chunks have to be collected as well, because the helpers look
        // ids up with at(), which throws for an unknown one.
        for (auto* n : GameObject::FindObjectsOfType<Map_Element_Level>(true))
            nodes[n->myLevelName] = n;
        manager = GameObject::FindObjectOfType<Progress_Manager>();
    }
    // With part it asks about the node's child of that name, such as Check or Stars; a missing
    // child counts as not visible.
    bool Visible(const std::string& id, const char* part = nullptr) {
        GameObject* go = nodes.at(id)->gameObject();
        if (part)
            go = go->transform()->Find(part) ? go->transform()->Find(part)->gameObject() : nullptr;
        return go && go->activeInHierarchy();
    }
    bool Interactable(const std::string& id) { return nodes.at(id)->myBtn->interactable; }
    Color ChunkColor(int c) { return manager->mapChunksImg[static_cast<size_t>(c)]->color; }
    std::string SavedList() {
        // The copy is nested by parent account, then User0, then field. A missing copy gives a
        // text no list can equal, so the comparison fails with a readable message.
        auto copy = Serializer::Load("0");
        if (!copy) return "<no local copy>";
        return (*copy)["parent@mailcom"]["User0"][Constants::FB_LEVEL_REACHED].get<std::string>();
    }

    // The app's path, so the cases hold for any layout of it.
    static const Map_Node_Table& Table() {
        // Parsed on first use and kept until the program ends, so the node references handed out
        // below stay valid.
        static const Map_Node_Table table = [] {
            Map_Node_Table t;
            std::vector<std::string> errors;
            Parse_Map_Nodes(Map_Nodes_Source(), t, errors);
            return t;
        }();
        return table;
    }
    // The offset k is not held to the chunk's end: too large a value gives a node of a later
    // chunk, or throws past the table's end.
    static const Map_Node& NodeAt(int chunk, int k) {
        return Table().nodes.at(static_cast<size_t>(Table().FirstOf(chunk) + k));
    }
    // The finished-levels list of every node up to the end of `chunk`.
    static std::string ListThrough(int chunk) {
        // Starts at index 0, so ListThrough(1) holds chunk 0 as well as chunk 1.
        std::string list;
        for (int i = 0; i <= Table().LastOf(chunk); ++i)
            list += Table().nodes[static_cast<size_t>(i)].levelId + "-";
        return list;
    }
    // The first node of `category` on the path from `chunk` on.
    static const Map_Node& FirstOfKind(Content_Prefix_Categories category, int chunk = 0) {
        for (const auto& n : Table().nodes)
            if (n.category == category && n.chunk >= chunk) return n;
        throw std::runtime_error("no such node on the path");
    }

    std::map<std::string, Map_Element_Level*> nodes;
    Progress_Manager* manager = nullptr;
    int openings_ = 0;
};

TEST_F(ProgressManagerTest, RepeatsMoveToTheEndOfTheRecordAndAreSaved) {
    Open("");  // the first opening after the profile load
    // The second Open passes an empty record, so the list checked below can only have come from
    // this stored value. Three entries become two: 000010 occurs twice and moves behind 000110.
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000010-000110-000010-");
    Open("");
    EXPECT_EQ(Account::GetInstance().user.levelReached, "000110-000010-");
    EXPECT_EQ(SavedList(), "000110-000010-");
    EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED), "000010-000110-000010-")
        << "the local key keeps the repeat until the next write";
}

TEST_F(ProgressManagerTest, AfterAChangeOfParentTheNewRecordComesFirstAndLocalEntriesAreKept) {
    Open("000010-000110-");
    Account::ResetInstance();  // sign-out, then another parent
    Account::GetInstance().accountID = "parent@mailcom";
    Account::GetInstance().user.name = "سارة";
    Open("000010-000120-", "000010-000110-000130-");
    // The record's 000010 and 000120 come first, then 000110 and 000130 from the store, whose
    // 000010 is already there. Account, store and saved copy must agree on the result.
    EXPECT_EQ(Account::GetInstance().user.levelReached, "000010-000120-000110-000130-");
    EXPECT_EQ(PlayerPrefs::GetString(Constants::LEVEL_REACHED), "000010-000120-000110-000130-");
    EXPECT_EQ(SavedList(), "000010-000120-000110-000130-");
}

TEST_F(ProgressManagerTest, NextNodeOpenRestOfChunkGrayedLaterChunksHidden) {
    Open("000010-", "000010-");
    // Here 000010 alone completes chunk 0, which is why the open node is the first of chunk 1.
    const std::string next = NodeAt(1, 0).levelId, after = NodeAt(1, 1).levelId;
    EXPECT_TRUE(Visible(next) && Interactable(next));
    EXPECT_FALSE(Visible(next, "Check") || Visible(next, "Stars")) << "open is not finished";
    EXPECT_TRUE(Visible(next, "Glow"));
    EXPECT_TRUE(Visible(after));
    EXPECT_FALSE(Interactable(after));
    EXPECT_EQ(nodes.at(after)->state(), 1) << "grayed";
    const Map_Node& later = NodeAt(2, 0);
    // A character node stays visible in a chunk not yet reached, so one in this place would spoil
    // the check that follows.
    ASSERT_NE(later.category, Content_Prefix_Categories::character_);
    EXPECT_FALSE(Visible(later.levelId));
    const std::string character = FirstOfKind(Content_Prefix_Categories::character_, 2).levelId;
    EXPECT_TRUE(Visible(character)) << "character nodes stay visible";
    EXPECT_FALSE(Interactable(character));
    EXPECT_EQ(nodes.at(character)->myLevelImg->sprite, nodes.at(character)->lockedSprite);
    EXPECT_EQ(Progress_Manager::dictionnaryProgressReached, 1);
    EXPECT_NE(ChunkColor(1), manager->disabledMapColor);
    EXPECT_EQ(ChunkColor(2), manager->disabledMapColor);
}

TEST_F(ProgressManagerTest, FinishingAChunksLastNodeOpensTheNextChunk) {
    const std::string chunk1 = ListThrough(1);
    Open(chunk1, chunk1.c_str());
    // With chunks 0 and 1 finished the count is 2, which is also the index of the chunk now
    // current; chunk 3 keeps the disabled colour.
    EXPECT_EQ(Progress_Manager::dictionnaryProgressReached, 2);
    EXPECT_NE(ChunkColor(2), manager->disabledMapColor);
    EXPECT_EQ(ChunkColor(3), manager->disabledMapColor);
    const std::string next = NodeAt(2, 0).levelId, after = NodeAt(2, 1).levelId;
    EXPECT_TRUE(Visible(next) && Interactable(next));
    EXPECT_TRUE(Visible(after));
    EXPECT_FALSE(Interactable(after));
    EXPECT_FALSE(Visible(FirstOfKind(Content_Prefix_Categories::game_, 3).levelId));
    EXPECT_EQ(manager->indexOfLastLevelReached(), 2);
    EXPECT_TRUE(manager->isCentring()) << "the map scrolls to the current node";
}

TEST_F(ProgressManagerTest, TheFirstVisitsTutorialPlaysOnceWhileTheMapStaysStill) {
    const std::string list = "000010-000110-";
    Account::GetInstance().user.levelReached = list;
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, list);
    // Maps opened through Open, with their numbered names, centre at once even though nothing has
    // marked the tutorial as played, so this test loads the scene by its real name.
    auto open = [&] {
        SceneManager::LoadScene(Constants::SCENE_MAP_SCENE);
        driver.Frames(2);
        manager = GameObject::FindObjectOfType<Progress_Manager>();
        ASSERT_NE(manager, nullptr);
    };
    SceneManager::AddToBuild({Constants::SCENE_MAP_SCENE, "", scenes::BuildMapScene});
    open();
    GameObject* canvas = rubo_test::Obj("TutorialCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->activeInHierarchy());
    EXPECT_TRUE(Tutorial_Handler::isPlayingTutorial);
    EXPECT_FALSE(manager->isCentring()) << "the map stays still while its tutorial plays";
    Button* next = rubo_test::Obj("TutorialCanvas/Backdrop/Bubble/NextBtn")->GetComponent<Button>();
    for (int i = 0; i < 10 && canvas->activeInHierarchy(); ++i) {
        next->Press();
        driver.Frame();
    }
    EXPECT_FALSE(canvas->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::TUTORIAL_MAP_SCENE), 1);
    driver.Frame();
    EXPECT_TRUE(manager->isCentring()) << "once the tutorial has ended the map scrolls to the node";

    open();
    // The canvas is looked up again because the earlier pointer belongs to the scene just
    // replaced.
    EXPECT_FALSE(rubo_test::Obj("TutorialCanvas")->activeInHierarchy()) << "once per child";
    EXPECT_TRUE(rubo_test::AtTheBackButtonPlace(rubo_test::Obj("Canvas/BackBtn")))
        << "the home button stands where every screen keeps its back button";
    EXPECT_TRUE(manager->isCentring()) << "without a tutorial the map scrolls to the node";
}

TEST_F(ProgressManagerTest, TheRewardOfTheFirstVideoWaitsForTheMapsTutorial) {
    Account::GetInstance().user.levelReached = "000010-";
    PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000010-");
    SceneManager::AddToBuild({Constants::SCENE_MAP_SCENE, "", scenes::BuildMapScene});
    SceneManager::LoadScene(Constants::SCENE_MAP_SCENE);
    // Ten frames is the same time the reward gets after the tutorial, so its absence below means
    // it is held back and not merely late.
    driver.Frames(10);
    GameObject* tutorial = rubo_test::Obj("TutorialCanvas");
    ASSERT_TRUE(tutorial && tutorial->activeInHierarchy());
    auto rewardShown = [] {
        GameObject* panel = GameObject::Find("AchievementCanvas0");
        return panel && panel->activeInHierarchy();
    };
    EXPECT_FALSE(rewardShown()) << "one panel at a time";
    Button* next = rubo_test::Obj("TutorialCanvas/Backdrop/Bubble/NextBtn")->GetComponent<Button>();
    for (int i = 0; i < 10 && tutorial->activeInHierarchy(); ++i) {
        next->Press();
        driver.Frame();
    }
    driver.Frames(10);
    EXPECT_TRUE(rewardShown()) << "the reward once the tutorial has ended";
}

TEST_F(ProgressManagerTest, ATouchStopsTheCentringForTheVisit) {
    Open("000010-", "000010-");
    ASSERT_TRUE(manager->isCentring());
    Transform* map = manager->mapContainerSlider.get();
    // The press lasts two frames and is released before the position is read, so the three seconds
    // that follow show that the scroll does not resume once the finger lifts.
    Input::QueuePointerDown({5, 5});
    driver.Frames(2);
    Input::QueuePointerUp({5, 5});
    driver.Frames(1);
    const float stoppedAt = map->localPosition().x;
    driver.Seconds(3);
    EXPECT_FALSE(manager->isCentring());
    EXPECT_FLOAT_EQ(map->localPosition().x, stoppedAt);
}

TEST_F(ProgressManagerTest, CentringBringsTheNextNodeToTheMiddleAndStaysThere) {
    // A long frame steps past the middle: the scroll stops there instead of running away.
    const std::pair<float, float> cases[] = {{1.0f / 60, 1},
                                             {0.3f, 0.3f * Progress_Manager::CENTRING_SPEED}};
    // At 0.3 seconds a frame one step covers 0.3 times CENTRING_SPEED, so the scroll may halt up
    // to a whole step past the middle; at 1/60 second one map unit is allowed.
    for (auto [frame, tolerance] : cases) {
        driver.SetFrameSeconds(frame);
        Open("000010-", "000010-");
        ASSERT_TRUE(driver.Until([&] { return !manager->isCentring(); }, 600)) << frame;
        Transform* window = manager->mapContainerSlider->parent();
        // Measured from the container's parent, which does not move with the scroll, and divided
        // into map units; 0 is the middle.
        auto nodeX = [&] {
            return window->InverseTransformPoint(nodes.at("000110")->transform()->position()).x /
                   manager->pixelsPerMapUnit;
        };
        EXPECT_LE(std::fabs(nodeX()), tolerance + 0.01f) << frame;
        const float stopped = nodeX();
        driver.Frames(30);
        EXPECT_FLOAT_EQ(nodeX(), stopped) << frame;
    }
}

TEST_F(ProgressManagerTest, TheIntroductionVideoStartsOnEveryOpeningUntilItsIdIsRecorded) {
    // The empty list comes twice: a video that was started but not recorded as finished must start
    // again.
    const std::pair<const char*, bool> cases[] = {{"", true}, {"", true}, {"000010-", false}};
    for (auto [list, video] : cases) {
        // Cleared each round, or the second row would pass on the name left by the first.
        YoutubePlayerCustomTouch::levelMapGameName.clear();
        Open(list, list);
        EXPECT_EQ(YoutubePlayerCustomTouch::levelMapGameName == "000010", video) << list;
        EXPECT_FALSE(YoutubePlayerCustomTouch::isPlayingVideoFromHome);
    }
}

TEST_F(ProgressManagerTest, FinishedMarksByCategory) {
    // Every node of the first two chunks finished; two games with stars keys, one without.
    using C = Content_Prefix_Categories;
    std::vector<std::string> games;
    for (int i = 0; i <= Table().LastOf(1); ++i)
        if (Table().nodes[static_cast<size_t>(i)].category == C::game_)
            games.push_back(Table().nodes[static_cast<size_t>(i)].levelId);
    ASSERT_GE(games.size(), 2u);
    PlayerPrefs::SetInt(games[0] + "stars", 2);
    PlayerPrefs::SetInt(games[1] + "stars", 7);  // more than the frame holds
    const std::string list = ListThrough(1);
    Open(list, list.c_str());
    struct Case {
        std::string id;
        bool check, frame;
        int stars;
    };
    // The rows that expect a mark need the first video, story and character nodes to lie in chunks
    // 0 and 1, the finished part of the path. The stored 7 shows as 3 stars.
    const Case cases[] = {{FirstOfKind(C::video_).levelId, true, false, 0},
                          {games[0], false, true, 2},
                          {games[1], false, true, 3},
                          {FirstOfKind(C::story_).levelId, true, false, 0},
                          {FirstOfKind(C::character_).levelId, true, false, 0},
                          {FirstOfKind(C::game_, 2).levelId, false, false, 0}};  // not finished
    for (const auto& c : cases) {
        EXPECT_EQ(Visible(c.id, "Check"), c.check) << c.id;
        EXPECT_EQ(Visible(c.id, "Stars"), c.frame) << c.id;
        int shown = 0;
        for (auto& s : nodes.at(c.id)->levelStars) shown += s->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.stars) << c.id;
    }
}

TEST_F(ProgressManagerTest, TheRecountedStarsAreSavedWithTheRecord) {
    const std::string list = ListThrough(1);
    int stars = 0, given = 2;
    for (int i = 0; i <= Table().LastOf(1); ++i) {
        const Map_Node& n = Table().nodes[static_cast<size_t>(i)];
        if (n.category != Content_Prefix_Categories::game_) continue;
        // The amounts differ, 2 for the first game and 3 for the second, so two games make 5 and a
        // game missed or counted twice changes the sum.
        PlayerPrefs::SetInt(n.levelId + "stars", given);
        stars += given++;
    }
    Open(list, list.c_str());
    EXPECT_EQ(Account::GetInstance().user.starsCollected, stars);
    auto copy = Serializer::Load("0");
    ASSERT_TRUE(copy);
    EXPECT_EQ(RecordText((*copy)["parent@mailcom"]["User0"][Constants::FB_STARS_COLLECTED]),
              std::to_string(stars));
}

TEST_F(ProgressManagerTest, WithoutAChildProfileTheStoredAccountIsLeftAlone) {
    Account::GetInstance().user.name.clear();
    // The stored account holds a name that the signed-in state lacks. Saving the record at this
    // opening would replace it, so finding the name afterwards shows that it was not written over.
    Serializer::Save("0", SerializedMap{{"parent@mailcom", {{"User0", {{"name", "سارة"}}}}}});
    Open("", "000010-000110-");
    auto copy = Serializer::Load("0");
    ASSERT_TRUE(copy);
    EXPECT_EQ(RecordText((*copy)["parent@mailcom"]["User0"]["name"]), "سارة");
}

TEST_F(ProgressManagerTest, TheEndOfThePathMessage) {
    Open("000010-", "000010-");
    manager->Last_Level_Behaviour_Btn();
    driver.Frames(2);
    bool title = false, message = false;
    // Title and message may sit in different Text objects, so each flag gathers over the whole
    // scene.
    for (auto* t : GameObject::FindObjectsOfType<Text>()) {
        title |= t->text == Progress_Manager::END_TITLE;
        message |= t->text == Progress_Manager::END_MESSAGE;
    }
    EXPECT_TRUE(title && message);
}

}  // namespace
}  // namespace rubo

namespace rubo {
namespace {

TEST_F(ProgressManagerTest, ASecondDeviceShowsAndKeepsTheStarsEarnedOnTheFirst) {
    // The first device: a game won with 2 stars, the record saved with the map's next opening.
    const Map_Node& game = FirstOfKind(Content_Prefix_Categories::game_);
    const std::string list = ListThrough(0) + game.levelId + "-";
    PlayerPrefs::SetInt(game.levelId + "stars", 2);
    Open(list, list.c_str());
    // Copied by value, because ResetInstance below discards the account it came from; the copy
    // then plays the record held in the cloud.
    const User first = Account::GetInstance().user;
    ASSERT_EQ(first.starsCollected, 2);
    ASSERT_EQ(first.levelStars, game.levelId + ":2-");

    // The second device has an empty store and the record as the cloud holds it.
    PlayerPrefs::DeleteAll();
    Account::ResetInstance();
    Account::GetInstance().accountID = "parent@mailcom";
    Account::GetInstance().user = first;
    Account::GetInstance().user.starsCollected = 2;
    // Signals a new profile load, as after signing in on this device, so the opening that follows
    // brings the record into the empty store.
    ++Account::profileLoadCount;
    Open(first.levelReached);
    EXPECT_EQ(PlayerPrefs::GetInt(game.levelId + "stars", 0), 2);
    EXPECT_TRUE(nodes.at(game.levelId)->levelStars[1]->activeSelf());
    EXPECT_EQ(Account::GetInstance().user.starsCollected, 2) << "not recounted from an empty store";

    // A better result on this device wins; a worse one does not lower the record.
    PlayerPrefs::SetInt(game.levelId + "stars", 3);
    // No new profile load is signalled from here on, yet stars are still merged at each opening: 2
    // in the record against 3 in the store gives 3.
    Open(first.levelReached);
    EXPECT_EQ(Account::GetInstance().user.levelStars, game.levelId + ":3-");
    PlayerPrefs::SetInt(game.levelId + "stars", 1);
    Open(first.levelReached);
    EXPECT_EQ(Account::GetInstance().user.levelStars, game.levelId + ":3-");
    // The store is brought back into line too: its 1 is raised to the recorded 3.
    EXPECT_EQ(PlayerPrefs::GetInt(game.levelId + "stars", 0), 3);
}

}  // namespace
}  // namespace rubo
