// The gallery's gateway to cloud file storage: waits for the backend, fixes the storage base,
// starts the catalog reads, downloads content bundles to files (with the progress bar and a
// closing message) and small files to memory, and keeps a bounded log of what it does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/saved_content.h"
#include "platform/cloud/app.h"
#include "platform/cloud/storage.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "shell/alert_panel.h"

namespace rubo {

class DownloadOrPlayBtn;

class FireBase_Storage_Manager : public engine::Behaviour {
public:
    FireBase_Storage_Manager();
    FireBase_Storage_Manager(const FireBase_Storage_Manager& o);

    // The catalog fetchers; each receives the message named after its read ("GetGames",
    // "GetStories", "GetVideos"). Any of them may be absent.
    engine::Ref<engine::GameObject> fireBaseGamesFetcher, fireBaseStoriesFetcher,
        fireBaseVideosFetcher;
    engine::Ref<AlertPanel> alertPanel;

    static constexpr size_t kMaxLogSize = 16382;
    cloud::DependencyStatus dependencyStatus = cloud::DependencyStatus::UnavailableOther;
    cloud::StorageLogLevel logLevel = cloud::StorageLogLevel::Info;
    bool operationInProgress = false;
    std::shared_ptr<cloud::CancellationTokenSource> cancellationTokenSource;
    std::string persistentDataPath;

    static inline const std::string UriFileScheme = std::string("file") + "://";
    // The one open preview panel of the gallery.
    static inline engine::Ref<engine::GameObject> previewHandler;

    void Start() override;
    void OnDestroy() override;

    virtual void InitializeFirebase();
    virtual std::string PathToPersistentDataPathUriString(const std::string& filename);
    virtual void DisplayDownloadState(const cloud::DownloadState& state);

    cloud::StorageReference GetStorageReference(const std::string& storageLocation);
    void Download_Fil_And_Store_In_Local(DownloadOrPlayBtn* gameDataContent);
    engine::Routine DownloadToFile(engine::Ref<DownloadOrPlayBtn> content);
    // Produces the downloaded bytes (std::vector<uint8_t>) as its value; nothing on failure.
    engine::Routine DownloadBytes(std::string refURI);
    void CancelOperation();
    void DisplayStorageException(const cloud::CloudError& error);
    void DebugLog(const std::string& s);

    const std::string& logText() const { return log_.text(); }
    bool isInitialized() const { return initialized_; }
    // True once the dependency check answered, available or not.
    bool dependencyChecked() const { return dependencyChecked_; }

private:
    // Waits for `task`, keeping operationInProgress set meanwhile; reports a failure.
    template <typename T>
    engine::Routine WaitForTaskCompletion(cloud::Task<T> task);
    void OnDependencies(cloud::DependencyStatus status);
    cloud::ProgressCallback ProgressToMainThread();

    BoundedLog log_{kMaxLogSize};
    bool initialized_ = false;
    bool dependencyChecked_ = false;
    // Cleared when the manager goes, so late progress reports from workers are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rubo
