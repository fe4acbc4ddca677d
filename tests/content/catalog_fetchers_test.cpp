// The gallery's fetchers: what a section lists, in which order, and when its buttons appear.
#include "content/catalog_fetchers.h"

#include <gtest/gtest.h>

#include "platform/cloud/cloud_fixture.h"
#include "platform/engine/settings_store.h"
#include "shell/constants.h"

namespace {

using namespace rubo;
using cloud::Json;
using engine::GameObject;
using engine::PlayerPrefs;

// Copies the names into a plain vector, so a test compares content and order in one step and a
// failure prints both lists.
std::vector<std::string> Names(const Catalog_List& list) {
    return {list.names().begin(), list.names().end()};
}

// The saved string goes to both calls: the first lists its names, the second receives it again
// beside the database node. In the first case "game_000110-" lists game_000110, the database's
// game_000110 is dropped as a repeat and game_000130 is appended.
TEST(CatalogList, SavedFirstThenNewDatabaseItemsOnce) {
    struct Case {
        const char* saved;
        Json database;
        std::vector<std::string> expected;
    } cases[] = {
        {"game_000110-",
         Json::array({"game_000110", "game_000130"}),
         {"game_000110", "game_000130"}},
        {"",
         Json::array({"game_000130", "game_000130", "game_000110"}),
         {"game_000130", "game_000110"}},
        // One-character saved entries are noise; blanks, numbers and nulls are not names.
        {"x-game_000110--",
         Json::array({"", nullptr, 7, "game_000150"}),
         {"game_000110", "game_000150"}},
        // A node that is not a list adds nothing.
        {"game_000110-", Json{{"a", "game_000130"}}, {"game_000110"}},
        {"", Json("game_000130"), {}},
    };
    for (const Case& c : cases) {
        Catalog_List list;
        list.AddSaved(c.saved);
        list.AddFromDatabase(c.database, c.saved);
        EXPECT_EQ(Names(list), c.expected) << c.saved << " + " << c.database.dump();
    }
}

// The second argument is the fallback tag. "quiz_000050" gives quiz_ although game_ was passed in,
// while "other_1" has no known prefix and keeps game_. A bare "game_" with nothing behind it does
// not count as a game name, so story_ stays.
TEST(CatalogList, TagFollowsTheListedName) {
    using T = Game_Prefix_Categories;
    EXPECT_EQ(TagOfCatalogName("quiz_000050", T::game_), T::quiz_);
    EXPECT_EQ(TagOfCatalogName("game_000110", T::game_), T::game_);
    EXPECT_EQ(TagOfCatalogName("story_000020", T::story_), T::story_);
    EXPECT_EQ(TagOfCatalogName("game_", T::story_), T::story_);
    EXPECT_EQ(TagOfCatalogName("other_1", T::game_), T::game_);
}

class FetcherTest : public rubo_test::CloudTest {
protected:
    void Build() {
        GameObject* root = GameObject::Create("Gallery");
        container = GameObject::Create("Container");
        empty = GameObject::Create("NoContent");
        GameObject* itemTemplate = GameObject::Create("Template");
        // The template is inactive, so an active button in the container shows that the fetcher
        // switched its copy on.
        itemTemplate->SetActive(false);
        fetcher = root->AddComponent<FireBase_DB_Stories_Fetcher_Handler>();
        fetcher->downloadedOrPlayBtnStory = itemTemplate;
        fetcher->gamesCurrentContainer = container->transform();
        fetcher->noContentPanelStories = empty;
    }
    std::vector<std::string> Buttons() const {
        std::vector<std::string> names;
        for (auto& child : container->children()) names.push_back(child->name());
        return names;
    }

    GameObject* container = nullptr;
    GameObject* empty = nullptr;
    FireBase_DB_Stories_Fetcher_Handler* fetcher = nullptr;
};

// Two conditions gate the buttons: the names must have been read and the section must have been
// reached. The test meets them one after the other, with idle frames in between.
TEST_F(FetcherTest, ButtonsOnlyOnceTheSectionIsReachedOnePerFrame) {
    auto* backend = cloud::App::DefaultInstance().embedded();
    ASSERT_TRUE(
        backend->AdminSet("Stories", Json::array({"story_000020", "story_000040", "story_000060"}))
            .ok());
    // The saved story is also the second database entry. Merged, that makes three names, with
    // story_000040 moved to the front.
    PlayerPrefs::SetString(Constants::STORY_SAVED_KEY, "story_000040-");
    Build();
    driver.Frame();
    fetcher->GetStories();
    ASSERT_TRUE(FramesUntil([&] { return fetcher->pending().names().size() == 3; }));
    for (int i = 0; i < 10; ++i) driver.Frame();
    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE(empty->activeSelf());

    // The very next frame builds one button and hides the empty panel. The other two names need a
    // frame each, which spreads the cost of building a long section.
    fetcher->can_Fetch_Stories_Content();
    driver.Frame();
    EXPECT_EQ(Buttons(), std::vector<std::string>{"story_000040"});
    EXPECT_FALSE(empty->activeSelf());
    EXPECT_TRUE(container->children()[0]->activeSelf());
    driver.Frame();
    driver.Frame();
    EXPECT_EQ(Buttons(),
              (std::vector<std::string>{"story_000040", "story_000020", "story_000060"}));
}

TEST_F(FetcherTest, NothingListedKeepsTheEmptyPanel) {
    Build();
    driver.Frame();
    fetcher->GetStories();  // the node does not exist
    fetcher->can_Fetch_Stories_Content();
    // Both the read and the section are released here, so the missing names alone hold the buttons
    // back. The short waits give the backend's answer time to reach the main thread.
    for (int i = 0; i < 5; ++i) {
        driver.Frame();
        engine::MainThreadQueue::WaitForPost(0.05);
    }
    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE(empty->activeSelf());
}

TEST_F(FetcherTest, TheStorageManagerStartsTheReadByMessage) {
    auto* backend = cloud::App::DefaultInstance().embedded();
    ASSERT_TRUE(backend->AdminSet("Stories", Json::array({"story_000020"})).ok());
    Build();
    driver.Frame();
    // The method is looked up by its text name, so renaming GetStories without changing the
    // senders' string would break this start.
    EXPECT_TRUE(fetcher->gameObject()->SendMessage("GetStories", true));
    EXPECT_TRUE(FramesUntil([&] { return !fetcher->pending().empty(); }));
}

}  // namespace
