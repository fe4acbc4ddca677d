// Content items of the gallery and the map: the naming and loading of an item's thumbnail,
// screenshots and info text (Game_DB_Content_Handler), what an item shows (Game_Stuff_Handler),
// video items, and the three-button variant (Magazine_Stuff_Handler).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/content_naming.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class FireBase_Storage_Manager;
class Game_Stuff_Handler;
class DownloadOrPlayBtn;
class GameSelect_AssetBundleHandler;

class Game_DB_Content_Handler : public engine::Behaviour {
public:
    using Game_Prefix_Categories = rubo::Game_Prefix_Categories;

    engine::Ref<Game_Stuff_Handler> gameHandler;
    engine::Ref<FireBase_Storage_Manager> fireBaseMan;
    engine::Ref<engine::GameObject> downloadedTick;
    engine::Ref<engine::GameObject> blockingLoadingPanel;
    // The catalog name until the item starts, its full name (the bundle's file name) after.
    std::string contentName;
    Game_Prefix_Categories GAME_PREFIX = Game_Prefix_Categories::game_;
    int16_t screenshotsCount = 2;
    bool isMapElement = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GetCategoryPath();
    void GetGameFullName();
    void GetGameLink();
    void SetGameName(const std::string& name) { contentName = name; }
    void LoadThumbNail();
    void LoadScreenShots();
    void LoadGameInfo();
    bool isFileFound(const std::string& fileName) const;

    // The item's names, all derived once from the tag and the catalog name: prefix and folder
    // from creation, the others once started (empty until then, and for refused names).
    const ContentNames& names() const { return names_; }
    const std::string& contentNameWithoutPrefix() const { return names_.contentNameWithoutPrefix; }
    const std::string& contentRef() const { return names_.contentRef; }
    const std::string& contentUrl() const { return names_.contentUrl; }
    const std::string& categoryPath() const { return names_.categoryPath; }
    const std::string& content_Prefix() const { return names_.content_Prefix; }
    bool hasNames() const { return hasNames_; }
    bool isThumnLoaded() const { return isThumnLoaded_; }
    bool isTextLoaded() const { return isTextLoaded_; }
    bool isScreenShotsLoaded() const { return isScreenShotsLoaded_; }

private:
    engine::Routine LoadImageRoutine(std::string fileName, bool isThumbnail);
    engine::Routine LoadInfoRoutine();
    // The bytes of a file of the item: the local copy, else a download. Ends with `out` empty
    // when neither gave anything.
    engine::Routine FetchBytes(std::string fileName, bool useLocalCopy, uint64_t maxBytes,
                               std::shared_ptr<std::vector<uint8_t>> out);
    void LoadFailed();
    void UnblockCheck();

    ContentNames names_;
    engine::Ref<DownloadOrPlayBtn> downloadControl_;
    bool hasNames_ = false;
    bool isThumnLoaded_ = false;
    bool isTextLoaded_ = false;
    bool isScreenShotsLoaded_ = false;
};

class Game_Stuff_Handler : public engine::Behaviour {
public:
    engine::Ref<DownloadOrPlayBtn> downPlayBtnHandler;
    engine::Ref<Game_DB_Content_Handler> gameDbContentHandler;
    // The preview panel template; the app's own panel when unset.
    engine::Ref<engine::GameObject> previewHandler;
    engine::Ref<engine::Transform> freeGameCatergoryTransform;
    engine::Ref<engine::Transform> previewLocation;
    std::string gameTitle;
    std::string gameDescription;
    std::shared_ptr<engine::Sprite> gameImg;
    std::vector<std::string> gameCatergories;
    std::vector<std::shared_ptr<engine::Sprite>> gameScreenShots;
    std::vector<engine::Ref<engine::GameObject>> starsToBeFilled;
    engine::Ref<engine::Image> thumbNail;
    bool isPreviewPanelOpen = false;

    void Start() override;
    void FixedUpdate() override;

    void InitMe(engine::Transform* freeGameCatergoryTransform, engine::Transform* previewLocation,
                FireBase_Storage_Manager* fireBaseMan,
                GameSelect_AssetBundleHandler* gameDownRunManager);
    void Set_Game_Name(const std::string& gameName);
    void Play_Or_Info();
    void Fetch_Preview();

private:
    engine::Routine Fill_My_Stars();
    void SpawnPreviewPanel();
};

class Video_Stuff_Handler : public engine::Behaviour {
public:
    engine::Ref<FireBase_Storage_Manager> fireBaseMan;
    engine::Ref<engine::GameObject> blockingLoadingPanel;
    engine::Ref<engine::Image> thumbNailImg;
    engine::Ref<engine::Text> videoTitleTxt;
    std::string videoNameDB;
    std::string videoLink;
    std::string videoTitle;
    bool isThumnLoaded = false;
    bool isTextLoaded = false;

    void Start() override;
    void Set_Fire_Base_Manager(FireBase_Storage_Manager* manager);
    void Set_Video_Name(const std::string& name) { videoNameDB = name; }
    void LoadThumbNail();
    void LoadGameInfo();
    void Load_Youtube_Player_Scene();

private:
    engine::Routine LoadThumbRoutine();
    engine::Routine LoadInfoRoutine();
    engine::Routine FetchKept(std::string fileName, uint64_t maxBytes,
                              std::shared_ptr<std::vector<uint8_t>> out);
    void UnblockCheck();
};

class Magazine_Stuff_Handler : public engine::Behaviour {
public:
    engine::Ref<DownloadOrPlayBtn> downPlayBtnHandler;
    engine::Ref<engine::GameObject> playBtn, deleteBtn, downBtn;
    void FixedUpdate() override;
};

}  // namespace rubo
