// A character node's mascot episode: opened from its node, paged, skipped or closed, and what
// each way out leaves of the path.
#include <gtest/gtest.h>

#include "accounts/account.h"
#include "map/character_episode_player.h"
#include "map/data/map_nodes.h"
#include "map/map_element_level.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/map/map_scene.h"
#include "shell/constants.h"
#include "support/child_fixture.h"
#include "support/scene_objects.h"

namespace rubo {
namespace {

using namespace engine;

// The test runs from a place found in the app's own node table, so it holds wherever the character
// node stands. SetUp fills the three strings, OpenMap puts the child just before that node, and
// TapNode opens it.
class CharacterEpisodeTest : public rubo_test::ChildTest {
protected:
    void SetUp() override {
        ChildTest::SetUp();
        // Marks the map's tutorial as already played; otherwise its canvas would open over the map
        // on this first visit.
        PlayerPrefs::SetInt(Constants::TUTORIAL_MAP_SCENE, 1);
        SceneManager::AddToBuild({Constants::SCENE_MAP_SCENE, "", scenes::BuildMapScene});
        Map_Node_Table table;
        std::vector<std::string> errors;
        ASSERT_TRUE(Parse_Map_Nodes(Map_Nodes_Source(), table, errors));
        // The first and last nodes are skipped so that the character node has one before it and
        // one after it. For a character node at index 3, next is the id at index 4 and before
        // joins the ids at 0 to 2, each followed by a dash.
        for (size_t i = 1; i + 1 < table.nodes.size() && character.empty(); ++i)
            if (table.nodes[i].category == Content_Prefix_Categories::character_) {
                character = table.nodes[i].levelId;
                next = table.nodes[i + 1].levelId;
                for (size_t j = 0; j < i; ++j) before += table.nodes[j].levelId + "-";
            }
        ASSERT_FALSE(character.empty()) << "the path has a character node";
    }
    // The map of a child who has finished every node before the character node.
    void OpenMap() {
        // Account and store get the same list, so nothing is left of the previous case: a stored
        // list still holding the character id would make the node count as finished before its
        // episode opens.
        Account::GetInstance().user.levelReached = before;
        PlayerPrefs::SetString(Constants::LEVEL_REACHED, before);
        SceneManager::LoadScene(Constants::SCENE_MAP_SCENE);
        driver.Frames(3);
        player = GameObject::FindObjectOfType<Character_Episode_Player>(true);
        ASSERT_TRUE(player);
    }
    Map_Element_Level* Node(const std::string& id) {
        for (auto* n : GameObject::FindObjectsOfType<Map_Element_Level>(true))
            if (n->myLevelName == id) return n;
        return nullptr;
    }
    void TapNode(const std::string& id) {
        // A failed ASSERT leaves this helper, not the test, so the caller still checks that the
        // episode is playing.
        Map_Element_Level* node = Node(id);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->myBtn->interactable) << id << " is open";
        node->myBtn->Press();
        driver.Frame();
    }
    std::string character, next, before;
    // A handle that empties when the map reloads after the episode.
    Ref<Character_Episode_Player> player;
};

TEST_F(CharacterEpisodeTest, AnEpisodeThatEndsOrIsSkippedFinishesTheNodeAndTheBackKeyDoesNot) {
    enum class Way { PageToTheEnd, Skip, BackKey };
    struct Case {
        const char* what;
        Way way;
        bool finished;
    };
    const Case cases[] = {{"paged to its end", Way::PageToTheEnd, true},
                          {"skipped", Way::Skip, true},
                          {"closed with the back key", Way::BackKey, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMap();
        TapNode(character);
        ASSERT_TRUE(player->isPlaying());
        EXPECT_TRUE(rubo_test::Obj("EpisodeCanvas")->activeInHierarchy());
        Text* line = rubo_test::Obj("EpisodeCanvas/Card/Line")->GetComponent<Text>();
        const std::string first = line->text;
        EXPECT_FALSE(first.empty());
        switch (c.way) {
            case Way::PageToTheEnd:
                // The press that ends the episode can reload the map and empty the handle, so
                // player is tested before it is used. Ten presses bound the loop should the
                // episode not end.
                for (int i = 0; i < 10 && player && player->isPlaying(); ++i) {
                    rubo_test::Obj("EpisodeCanvas/Card/NextBtn")->GetComponent<Button>()->Press();
                    driver.Frame();
                    // Compared after the first press alone, as line is a plain pointer into a
                    // scene that a later press may unload.
                    if (i == 0) {
                        EXPECT_NE(line->text, first) << "the next line";
                    }
                }
                break;
            case Way::Skip:
                rubo_test::Obj("EpisodeCanvas/Card/SkipBtn")->GetComponent<Button>()->Press();
                break;
            case Way::BackKey:
                Input::QueueKey(KeyCode::Escape, true);
                driver.Frame();
                EXPECT_FALSE(rubo_test::Obj("EpisodeCanvas")->activeInHierarchy());
                EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_MAP_SCENE)
                    << "the back key closed the episode, not the map";
                break;
        }
        // Gives a finished episode time to record its node and reload the map before the results
        // are read.
        driver.Frames(6);
        const std::string reached = PlayerPrefs::GetString(Constants::LEVEL_REACHED, "");
        // The whole list is compared, so a finished node must be added once and at the end.
        EXPECT_EQ(reached == before + character + "-", c.finished) << reached;
        // The map as it opens now: the node after the episode is open only once it finished.
        Map_Element_Level* after = Node(next);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->myBtn->interactable, c.finished);
        if (c.finished) {
            EXPECT_TRUE(Node(character)->checkedMarkImg->activeSelf());
        }
    }
}

}  // namespace
}  // namespace rubo
