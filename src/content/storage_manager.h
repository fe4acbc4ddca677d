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
    std::string persistentDataPath;

    // Byte downloads never take more than their caller expects: a larger object is refused.
    static constexpr uint64_t kMaxPictureBytes = 8u << 20;
    static constexpr uint64_t kMaxInfoTextBytes = 64u << 10;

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
    // Produces the downloaded bytes (std::vector<uint8_t>) as its value; nothing on failure or
    // when the object is larger than `maxBytes`.
    engine::Routine DownloadBytes(std::string refURI, uint64_t maxBytes);
    // Cancels every download in progress.
    void CancelOperation();
    // True while any download runs; each download keeps its own state and cancellation.
    bool operationInProgress() const { return !downloads_->empty(); }
    // True while the bundle of `localFile` is being downloaded.
    bool IsDownloadingFile(const std::string& localFile) const;
    void DisplayStorageException(const cloud::CloudError& error);
    void DebugLog(const std::string& s);

    const std::string& logText() const { return log_.text(); }
    bool isInitialized() const { return initialized_; }
    // True once the dependency check answered, available or not.
    bool dependencyChecked() const { return dependencyChecked_; }

private:
    // One download in progress: its object, its own cancellation, and for a bundle download
    // the local file it writes (the one that drives the progress bar).
    struct Download {
        std::string bucket, path;
        std::string localFile;
        cloud::CancellationTokenSource cancellation;
    };
    std::shared_ptr<Download> BeginDownload(const cloud::StorageReference& reference,
                                            const std::string& localFile);
    // Waits for `task` of `download`, which is in progress meanwhile; reports a failure.
    template <typename T>
    engine::Routine WaitForTaskCompletion(cloud::Task<T> task, std::shared_ptr<Download> download);
    void Cancel(Download& download);
    const Download* FindDownload(const cloud::StorageReference& reference) const;
    bool AnyFileDownloadInProgress() const;
    void OnDependencies(cloud::DependencyStatus status);
    cloud::ProgressCallback ProgressToMainThread();

    using DownloadList = std::vector<std::shared_ptr<Download>>;
    std::shared_ptr<DownloadList> downloads_ = std::make_shared<DownloadList>();

    BoundedLog log_{kMaxLogSize};
    bool initialized_ = false;
    bool dependencyChecked_ = false;
    // Cleared when the manager goes, so late progress reports from workers are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rubo
