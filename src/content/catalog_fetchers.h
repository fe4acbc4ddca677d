// The gallery's three catalog fetchers: each lists its section's saved items at start, adds
// the database's items when the storage manager asks, and once the child has reached the
// section turns the pending names into item buttons, one per frame.
#pragma once

#include <string>

#include "content/catalog_list.h"
#include "content/content_naming.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rubo {

class FireBase_Storage_Manager;
class GameSelect_AssetBundleHandler;

// What the three fetchers share. The database completion is delivered on the main thread,
// so the pending list is only ever touched there.
class Catalog_Fetcher : public engine::Behaviour {
public:
    engine::Ref<FireBase_Storage_Manager> fireBaseMan;
    engine::Ref<engine::Transform> previewHandlerLocation;

    void Start() override;
    void Update() override;

    const Catalog_List& pending() const { return collection_; }
    bool canFetch() const { return canFetch_; }

protected:
    Catalog_Fetcher(std::string node, std::string savedKey);
    // Step 1: the saved list.
    void FillFromSaved();
    // Step 2: the database node, merged in when it answers.
    void ReadDatabase();
    void EnableFetching() { canFetch_ = true; }
    // Step 3: at most one button.
    void FetchOne();
    virtual void Generate(const std::string& name) = 0;
    virtual engine::GameObject* EmptyPanel() const = 0;

private:
    std::string node_, savedKey_;
    Catalog_List collection_;
    std::string savedContent_;
    bool canFetch_ = false;
};

// The tag an item listed as `catalogName` is named under: its own leading tag when it has one
// (the games node lists quizzes too), else `fallback`.
Game_Prefix_Categories TagOfCatalogName(const std::string& catalogName,
                                        Game_Prefix_Categories fallback);

// Games and stories share their item kind: a downloadable bundle.
class Content_Fetcher : public Catalog_Fetcher {
public:
    engine::Ref<GameSelect_AssetBundleHandler> gameDownRunManager;
    engine::Ref<engine::Transform> gamesCurrentContainer;

protected:
    using Catalog_Fetcher::Catalog_Fetcher;
    void Spawn(engine::GameObject* itemTemplate, const std::string& name);
};

class FireBase_DB_Games_Fetcher_Handler : public Content_Fetcher {
public:
    engine::Ref<engine::GameObject> downloadOrPlayBtnGame;
    engine::Ref<engine::GameObject> noContentPanelGame;

    FireBase_DB_Games_Fetcher_Handler();
    void GetOfflineGames() { FillFromSaved(); }
    void GetGames() { ReadDatabase(); }
    void can_Fetch_Games_Content() { EnableFetching(); }
    void FetchGamesContent() { FetchOne(); }
    void Generate_Game_Btn(const std::string& gameName) {
        Spawn(downloadOrPlayBtnGame.get(), gameName);
    }

protected:
    void Generate(const std::string& name) override { Generate_Game_Btn(name); }
    engine::GameObject* EmptyPanel() const override { return noContentPanelGame.get(); }
};

class FireBase_DB_Stories_Fetcher_Handler : public Content_Fetcher {
public:
    engine::Ref<engine::GameObject> downloadedOrPlayBtnStory;
    engine::Ref<engine::GameObject> noContentPanelStories;

    FireBase_DB_Stories_Fetcher_Handler();
    void GetOfflineGames() { FillFromSaved(); }
    void GetStories() { ReadDatabase(); }
    void can_Fetch_Stories_Content() { EnableFetching(); }
    void FetchStoriesContent() { FetchOne(); }
    void Generate_Story_Btn(const std::string& name) {
        Spawn(downloadedOrPlayBtnStory.get(), name);
    }

protected:
    void Generate(const std::string& name) override { Generate_Story_Btn(name); }
    engine::GameObject* EmptyPanel() const override { return noContentPanelStories.get(); }
};

class FireBase_DB_Videos_Fetcher_Handler : public Catalog_Fetcher {
public:
    engine::Ref<engine::GameObject> downloadedOrPlayBtnStory;  // the video item template
    engine::Ref<engine::Transform> videosCurrentContainer;
    engine::Ref<engine::GameObject> noContentPanelVideo;

    FireBase_DB_Videos_Fetcher_Handler();
    void GetWatchedVideos() { FillFromSaved(); }
    void GetVideos() { ReadDatabase(); }
    void can_Fetch_Videos_Content() { EnableFetching(); }
    void FetchVideosContent() { FetchOne(); }
    void Generate_Video_Btn(const std::string& videoName);

protected:
    void Generate(const std::string& name) override { Generate_Video_Btn(name); }
    engine::GameObject* EmptyPanel() const override { return noContentPanelVideo.get(); }
};

}  // namespace rubo
