/*
 * Turns content names into gallery buttons. Saved names are queued at Start, database names are
 * merged in behind them when ReadDatabase gets its answer, and Update takes names off the queue
 * once fetching is enabled. Generate then clones the section's template and hands the clone its
 * managers and name before activating it. The queue is the state shared by these steps, so names
 * may arrive before or after fetching is enabled.
 */
#include "content/catalog_fetchers.h"

#include "content/bundle_handler.h"
#include "content/content_items.h"
#include "content/saved_content.h"
#include "content/storage_manager.h"
#include "platform/cloud/database.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "shell/constants.h"

namespace rubo {

using engine::PlayerPrefs;

Catalog_Fetcher::Catalog_Fetcher(std::string node, std::string savedKey)
    : node_(std::move(node)), savedKey_(std::move(savedKey)) {}

void Catalog_Fetcher::Start() {
    FillFromSaved();
}

void Catalog_Fetcher::Update() {
    FetchOne();
}

void Catalog_Fetcher::FillFromSaved() {
    // Names still pending are dropped, so a repeated call does not queue them twice.
    collection_.Clear();
    // Has to come before the read below, so that whatever it changes in the saved list is seen
    // there.
    SavedContent::RebuildFromBundlesOnDisk(engine::Application::persistentDataPath());
    savedContent_ = PlayerPrefs::GetString(savedKey_, "");
    collection_.AddSaved(savedContent_);
}

void Catalog_Fetcher::ReadDatabase() {
    // Read again because the list can have changed since Start; the completion uses it to leave
    // out database entries that are already saved.
    savedContent_ = PlayerPrefs::GetString(savedKey_, "");
    engine::Ref<Catalog_Fetcher> self = this;
    const std::string node = node_;
    cloud::Database::DefaultInstance().GetReference(node).GetValueAsync().ContinueWithOnMainThread(
        [self, node](const cloud::Task<cloud::DataSnapshot>& task) {
            if (!self) return;  // the gallery was left meanwhile
            if (!task.IsCompletedSuccessfully()) {
                engine::Debug::Log("Catalog " + node + " not read: " + task.Error().message);
                return;
            }
            self->collection_.AddFromDatabase(task.Result().value(), self->savedContent_);
        });
}

void Catalog_Fetcher::FetchOne() {
    if (!canFetch_) return;
    // The name leaves the queue before Generate runs, so a name that yields no button is not tried
    // again.
    if (std::optional<std::string> name = collection_.TakeFirst()) Generate(*name);
}

Game_Prefix_Categories TagOfCatalogName(const std::string& catalogName,
                                        Game_Prefix_Categories fallback) {
    for (Game_Prefix_Categories tag :
         {Game_Prefix_Categories::game_, Game_Prefix_Categories::story_,
          Game_Prefix_Categories::character_, Game_Prefix_Categories::mainarscene_,
          Game_Prefix_Categories::quiz_, Game_Prefix_Categories::video_}) {
        const std::string text = ToString(tag);
        // The name must be longer than the tag: with a tag of 5 characters it needs at least 6,
        // and a name equal to the bare tag gets the fallback.
        if (catalogName.size() > text.size() && catalogName.compare(0, text.size(), text) == 0)
            return tag;
    }
    return fallback;
}

void Content_Fetcher::Spawn(engine::GameObject* itemTemplate, const std::string& name) {
    if (!itemTemplate || !gamesCurrentContainer) return;
    engine::GameObject* copy = engine::Instantiate(itemTemplate, gamesCurrentContainer.get());
    auto* stuff = copy->GetComponent<Game_Stuff_Handler>();
    if (auto* names = copy->GetComponent<Game_DB_Content_Handler>()) {
        // The clone carries its template's tag, so the prefix and category path are worked out
        // again for the tag of this name. Start later derives the full names from the same tag.
        names->GAME_PREFIX = TagOfCatalogName(name, names->GAME_PREFIX);
        names->GetCategoryPath();
    }
    if (stuff) {
        // Managers and name are set before activation because the item's Start derives file names
        // from the name and begins its downloads.
        stuff->InitMe(gamesCurrentContainer.get(), previewHandlerLocation.get(), fireBaseMan.get(),
                      gameDownRunManager.get());
        stuff->Set_Game_Name(name);
    }
    copy->SetName(name);
    copy->SetActive(true);
    if (engine::GameObject* empty = EmptyPanel()) empty->SetActive(false);
}

FireBase_DB_Games_Fetcher_Handler::FireBase_DB_Games_Fetcher_Handler()
    : Content_Fetcher(Constants::NODE_GAMES, Constants::GAME_SAVED_KEY) {
    DefineMessage("GetGames", &FireBase_DB_Games_Fetcher_Handler::GetGames);
}

FireBase_DB_Stories_Fetcher_Handler::FireBase_DB_Stories_Fetcher_Handler()
    : Content_Fetcher(Constants::NODE_STORIES, Constants::STORY_SAVED_KEY) {
    DefineMessage("GetStories", &FireBase_DB_Stories_Fetcher_Handler::GetStories);
}

FireBase_DB_Videos_Fetcher_Handler::FireBase_DB_Videos_Fetcher_Handler()
    : Catalog_Fetcher(Constants::NODE_VIDEOS, Constants::VIDEO_SAVED_KEY) {
    DefineMessage("GetVideos", &FireBase_DB_Videos_Fetcher_Handler::GetVideos);
}

void FireBase_DB_Videos_Fetcher_Handler::Generate_Video_Btn(const std::string& videoName) {
    // No tag is chosen here, unlike in Spawn: the video card derives its names under the video tag
    // itself.
    if (!downloadedOrPlayBtnStory || !videosCurrentContainer) return;
    engine::GameObject* copy =
        engine::Instantiate(downloadedOrPlayBtnStory.get(), videosCurrentContainer.get());
    if (auto* video = copy->GetComponent<Video_Stuff_Handler>()) {
        video->Set_Fire_Base_Manager(fireBaseMan.get());
        video->Set_Video_Name(videoName);
    }
    copy->SetName(videoName);
    copy->SetActive(true);
    if (noContentPanelVideo) noContentPanelVideo->SetActive(false);
}

}  // namespace rubo
