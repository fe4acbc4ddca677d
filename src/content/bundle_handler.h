// Download, play and delete of content bundles: DownloadOrPlayBtn sits on each item (gallery
// button or map node); GameSelect_AssetBundleHandler, one per scene that lists items, owns the
// one open bundle and starts its first scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/texture.h"
#include "shell/alert_panel.h"

namespace rubo {

// Shown when a downloaded bundle cannot be used; the file is deleted so that it downloads again.
inline const std::string CORRUPT_BUNDLE_MSG = "هُناكَ خطأ في التَّحميل يُرجَى حذف و إعادة التَّنزيل";

class Game_DB_Content_Handler;
class FireBase_Storage_Manager;
class GameSelect_AssetBundleHandler;

class DownloadOrPlayBtn : public engine::Behaviour {
public:
    DownloadOrPlayBtn();

    engine::Ref<GameSelect_AssetBundleHandler> gameDownRunManager;
    engine::Ref<Game_DB_Content_Handler> gameContentHandl;
    bool isFileDownloaded = false;

    void Start() override;
    void FixedUpdate() override;

    void Download_Or_Play_Game();
    void savedContent(const std::string& contentName);
    void Set_Is_Map_Element(bool isDlcMapElement) { isMapElement_ = isDlcMapElement; }
    bool Get_Is_Map_Element() const { return isMapElement_; }

    void Save_ThumbNail_In_Local(const std::shared_ptr<engine::Sprite>& thumbNail);
    // Stops at the first picture that cannot be encoded or written (logged).
    void Save_Screen_Shot(const std::vector<std::shared_ptr<engine::Sprite>>& screenShots);
    void Save_Content_Title(const std::string& title);
    void Save_Content_Categories(const std::vector<std::string>& categories);
    void Save_Content_Description(const std::string& description);
    // Writes a file of the data directory unless it exists already.
    bool Save_File_To_Device_Locally(const std::vector<uint8_t>& bytes, const std::string& path);
    void Remove_File_From_Device_Locally(const std::string& path);
    void Delete_Content_In_Local();
    void DeleteFileFromDrive();

    // An item whose bundle is missing (listed since its download was asked for, which never
    // finished) is offered for download only: removes what an interrupted download left.
    void Remove_Unfinished_Download();
    // The bundle file of the item in the data directory ("" when its name was refused).
    std::string BundlePath() const;

private:
    bool isMapElement_ = false;
};

class GameSelect_AssetBundleHandler : public engine::Behaviour, public IContentDeleter {
public:
    GameSelect_AssetBundleHandler();

    engine::Ref<FireBase_Storage_Manager> downloadManager;
    // The request of the one bundle loaded or loading; outlives the scene that opened it.
    static inline std::shared_ptr<engine::AssetBundleCreateRequest> bundle;

    void Start() override;

    bool isFileFound(const DownloadOrPlayBtn* gameData) const;
    void DownloadAndPlayFlappyBirdGame(DownloadOrPlayBtn* gameData);
    void RunFromLocal(DownloadOrPlayBtn* gameData);
    engine::Routine Load(std::string path);
    void LoadSceneFromScenePaths(const std::vector<std::string>& scenePaths);
    engine::Routine LoadSceneCoroutine(std::string sceneName);
    void Unload_AssetBundles();
    void DeleteConfirmation(DownloadOrPlayBtn* gameData);
    void DeleteFileFromDrive(engine::Object* gameData) override;
    void BackBtn();
    // Records the active scene (gallery or map) as the one content returns to, and the
    // gallery when it is the active scene ("" otherwise), in the menus' shared fields and in
    // every field a game added with Add_Return_Path_Field.
    void SetGamesScenes();
    // A game's own "scene that started me" field, filled by SetGamesScenes.
    static void Add_Return_Path_Field(std::string* field);

    AlertPanel* Panel() const;
    static void ResetStatics();
};

}  // namespace rubo
