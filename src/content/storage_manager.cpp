/*
 * Starts the catalog fetchers once the cloud library is ready and runs downloads as coroutines
 * beside each other. Each download is entered in a shared list before its task starts and leaves
 * it when the wait ends; progress reports, cancellation and the panel's loading state all work
 * from that list. An entry with an empty localFile is a download to memory, any other writes a
 * bundle file. Callbacks can arrive after the manager is destroyed, so they hold the alive flag by
 * shared pointer and test it before they touch the manager.
 */
#include "content/storage_manager.h"

#include <algorithm>

#include "content/bundle_handler.h"
#include "content/content_items.h"
#include "content/download_leftovers.h"
#include "platform/engine/application.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"
#include "shell/constants.h"

namespace rubo {

namespace {

const char* kCheckConnectionMsg = "تأكد من إتصلاك بالأنترنت";
const char* kDownloadedMsg = "تم التحميل يمكنك التشغيل الآن ";

// The match is case-sensitive and only at the start; any other text is taken as a path in the
// default bucket.
bool IsUrl(const std::string& s) {
    for (const char* scheme : {"gs://", "http://", "https://"})
        if (s.rfind(scheme, 0) == 0) return true;
    return false;
}

// Storage codes run downward from kStorageErrorUnknown; the band accepted is that code and the 999
// below it.
bool IsStorageError(const cloud::CloudError& e) {
    return e.code <= cloud::kStorageErrorUnknown && e.code > cloud::kStorageErrorUnknown - 1000;
}

}  // namespace

FireBase_Storage_Manager::FireBase_Storage_Manager() = default;

// Copies the wiring and the log level only. The download list, alive flag, log and initialization
// state start fresh, so destroying one copy neither drops the other's callbacks nor mixes their
// downloads.
FireBase_Storage_Manager::FireBase_Storage_Manager(const FireBase_Storage_Manager& o)
    : engine::Behaviour(o),
      fireBaseGamesFetcher(o.fireBaseGamesFetcher),
      fireBaseStoriesFetcher(o.fireBaseStoriesFetcher),
      fireBaseVideosFetcher(o.fireBaseVideosFetcher),
      alertPanel(o.alertPanel),
      logLevel(o.logLevel) {}

void FireBase_Storage_Manager::Start() {
    persistentDataPath = engine::Application::persistentDataPath();
    auto alive = alive_;
    cloud::App::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [this, alive](const cloud::Task<cloud::DependencyStatus>& t) {
            if (!*alive) return;
            // A check that itself failed has no result to read, so it is passed on as
            // UnavailableOther and still counts as answered.
            OnDependencies(t.IsCompletedSuccessfully() ? t.Result()
                                                       : cloud::DependencyStatus::UnavailableOther);
        });
}

void FireBase_Storage_Manager::OnDestroy() {
    *alive_ = false;
}

// The checked flag is set before the early return, so waiting code can tell a negative answer from
// none. Initialization comes before the messages because it sets the storage base that the
// fetchers' content may rely on.
void FireBase_Storage_Manager::OnDependencies(cloud::DependencyStatus status) {
    dependencyStatus = status;
    dependencyChecked_ = true;
    if (status != cloud::DependencyStatus::Available) {
        engine::Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                                cloud::DependencyStatusName(status));
        return;
    }
    InitializeFirebase();
    if (fireBaseGamesFetcher) fireBaseGamesFetcher->SendMessage("GetGames");
    if (fireBaseStoriesFetcher) fireBaseStoriesFetcher->SendMessage("GetStories");
    if (fireBaseVideosFetcher) fireBaseVideosFetcher->SendMessage("GetVideos");
}

void FireBase_Storage_Manager::InitializeFirebase() {
    const std::string bucket = cloud::App::DefaultInstance().storageBucket();
    cloud::Storage& storage = cloud::Storage::DefaultInstance();
    if (!bucket.empty()) Constants::MY_STORAGE_BUCKET = "gs://" + bucket + "/";
    storage.logLevel = logLevel;
    initialized_ = true;
}

cloud::StorageReference FireBase_Storage_Manager::GetStorageReference(
    const std::string& storageLocation) {
    if (IsUrl(storageLocation)) {
        const auto schemeEnd = storageLocation.find("://");
        const auto hostEnd = storageLocation.find('/', schemeEnd + 3);
        const std::string host = storageLocation.substr(
            schemeEnd + 3,
            hostEnd == std::string::npos ? std::string::npos : hostEnd - (schemeEnd + 3));
        const std::string instanceUrl = storageLocation.substr(0, schemeEnd) + "://" + host;
        return cloud::Storage::GetInstance(instanceUrl).GetReferenceFromUrl(storageLocation);
    }
    return cloud::Storage::DefaultInstance().GetReference(storageLocation);
}

void FireBase_Storage_Manager::Download_Fil_And_Store_In_Local(DownloadOrPlayBtn* gameDataContent) {
    StartCoroutine(DownloadToFile(gameDataContent));
}

// The item is held as a Ref because it can disappear while the download runs. The raw handler
// pointer is used only before the first wait; keep it that way.
engine::Routine FireBase_Storage_Manager::DownloadToFile(engine::Ref<DownloadOrPlayBtn> content) {
    if (!content || !content->gameContentHandl) co_return;
    Game_DB_Content_Handler* handler = content->gameContentHandl.get();
    // The name becomes part of a local path, so a refused one has to end here, before the path is
    // built or a file removed.
    if (!IsSafeContentName(handler->contentName)) {
        DebugLog("Refused to download content with an unsafe name: " + handler->contentName);
        if (alertPanel) alertPanel->Loading(false, false);
        co_return;
    }
    const std::string localFile =
        Constants::PathToPersistentDataPathUriString(handler->contentName);
    // This must come before RemoveFor, which would otherwise run on a file that another download
    // is still writing.
    if (IsDownloadingFile(localFile)) {
        DebugLog("Already downloading " + localFile);
        co_return;
    }
    cloud::StorageReference reference = GetStorageReference(handler->contentUrl());
    DownloadLeftovers::RemoveFor(localFile);
    auto download = BeginDownload(reference, localFile);
    if (alertPanel) {
        // The panel's cancel button stops this download only.
        std::weak_ptr<Download> mine = download;
        // The weak pointer yields nothing once the download is gone, so a late press has no
        // effect.
        alertPanel->Loading(true, true, [this, mine, alive = alive_] {
            auto d = mine.lock();
            if (*alive && d) Cancel(*d);
        });
        alertPanel->ProgressBarIncrement(0);
    }
    DebugLog("Downloading " + reference.fullPath() + " to " + localFile + "...");
    auto task =
        reference.GetFileAsync(localFile, ProgressToMainThread(), download->cancellation.Token());
    co_await WaitForTaskCompletion(task, download);
    // A failure has already been reported inside the wait, so nothing is left to show here.
    if (!task.IsCompletedSuccessfully()) co_return;
    if (download->cancellation.IsCancellationRequested()) {
        // The worker finished before it saw the cancel: the family asked for no file.
        engine::File::Delete(localFile);
        DebugLog("Download of " + localFile + " cancelled after it finished");
        co_return;
    }
    if (alertPanel) {
        alertPanel->ProgressBarIncrement(1);
        alertPanel->Loading(false, false);
    }
    // Tested only after the panel is closed, so the loading display goes away even when the item
    // no longer exists.
    if (!content) co_return;
    if (content->Get_Is_Map_Element())
        content->Download_Or_Play_Game();
    else if (alertPanel)
        alertPanel->Display_Panel(kDownloadedMsg);
}

// The address is taken by value because the coroutine can outlive the caller's string. On failure
// it ends without yielding, so the caller must be ready for no value.
engine::Routine FireBase_Storage_Manager::DownloadBytes(std::string refURI, uint64_t maxBytes) {
    cloud::StorageReference reference = GetStorageReference(refURI);
    DebugLog("Downloading " + reference.fullPath() + " ...");
    auto download = BeginDownload(reference, "");
    auto task =
        reference.GetBytesAsync(maxBytes, ProgressToMainThread(), download->cancellation.Token());
    co_await WaitForTaskCompletion(task, download);
    if (!task.IsCompletedSuccessfully()) co_return;
    DebugLog("Finished downloading bytes");
    std::vector<uint8_t> bytes = task.Result();
    // Read before the yield, which moves the bytes away.
    const size_t size = bytes.size();
    co_yield std::move(bytes);
    DebugLog("File Size " + std::to_string(size) + " bytes\n");
}

// Bucket and path are stored because they are what a later progress report is matched by.
std::shared_ptr<FireBase_Storage_Manager::Download> FireBase_Storage_Manager::BeginDownload(
    const cloud::StorageReference& reference, const std::string& localFile) {
    auto download = std::make_shared<Download>();
    download->bucket = reference.bucket();
    download->path = reference.fullPath();
    download->localFile = localFile;
    downloads_->push_back(download);
    return download;
}

// Looks at the task once per frame, so the main thread is never blocked. The routine keeps its own
// share of the download for as long as it waits.
template <typename T>
engine::Routine FireBase_Storage_Manager::WaitForTaskCompletion(
    cloud::Task<T> task, std::shared_ptr<Download> download) {
    // Taken off the list on every way out, also when the routine is stopped; the list may be
    // gone by then, with its manager.
    struct Finish {
        std::weak_ptr<DownloadList> list;
        std::shared_ptr<Download> download;
        ~Finish() {
            if (auto l = list.lock()) std::erase(*l, download);
        }
    };
    {
        // The inner scope takes the download off the list before the error is shown. Otherwise the
        // failed bundle would still count as running and DisplayStorageException would leave the
        // loading display open.
        Finish finish{downloads_, download};
        while (!task.IsCompleted()) co_await engine::NextFrame{};
    }
    if (task.IsFaulted()) DisplayStorageException(task.Error());
}

// Downloads to memory have an empty localFile, so they never match a real path.
bool FireBase_Storage_Manager::IsDownloadingFile(const std::string& localFile) const {
    return std::any_of(downloads_->begin(), downloads_->end(),
                       [&](const auto& d) { return d->localFile == localFile; });
}

bool FireBase_Storage_Manager::AnyFileDownloadInProgress() const {
    return std::any_of(downloads_->begin(), downloads_->end(),
                       [](const auto& d) { return !d->localFile.empty(); });
}

const FireBase_Storage_Manager::Download* FireBase_Storage_Manager::FindDownload(
    const cloud::StorageReference& reference) const {
    // A bundle download first: it is the one a report of the same object belongs to.
    const Download* found = nullptr;
    // A later match replaces an earlier one only if it writes a file: a picture read followed by a
    // bundle of the same object gives the bundle, two picture reads give the first. The pointer is
    // good only while the entry stays listed.
    for (const auto& d : *downloads_)
        if (d->bucket == reference.bucket() && d->path == reference.fullPath() &&
            (!found || !d->localFile.empty()))
            found = d.get();
    return found;
}

cloud::ProgressCallback FireBase_Storage_Manager::ProgressToMainThread() {
    auto alive = alive_;
    return cloud::OnMainThread<cloud::DownloadState>(
        std::function<void(const cloud::DownloadState&)>(
            [this, alive](const cloud::DownloadState& s) {
                if (*alive) DisplayDownloadState(s);
            }));
}

// Only requests the cancellation. Entries stay until their own wait ends, so the list does not
// change during this loop and operationInProgress remains true for a while.
void FireBase_Storage_Manager::CancelOperation() {
    for (const auto& d : *downloads_) Cancel(*d);
}

// A repeated request stops here and is not logged again.
void FireBase_Storage_Manager::Cancel(Download& download) {
    if (download.cancellation.IsCancellationRequested()) return;
    DebugLog("*** Cancelling operation *** ...");
    download.cancellation.Cancel();
}

// A report that arrives after its download left the list finds no match and is dropped, so it
// cannot pull a finished bar back. The division is done in double: 3 of 12 million bytes gives
// 0.25, where integers would give 0. A total of zero or less leaves the bar as it is.
void FireBase_Storage_Manager::DisplayDownloadState(const cloud::DownloadState& state) {
    if (!state.reference) return;
    const Download* download = FindDownload(*state.reference);
    if (!download) return;
    DebugLog("Downloading " + state.reference->name() + ": " +
             std::to_string(state.bytesTransferred) + " out of " +
             std::to_string(state.totalByteCount));
    // Only a bundle download drives the bar; the small files of the items only log.
    if (alertPanel && !download->localFile.empty() && state.totalByteCount > 0)
        alertPanel->ProgressBarIncrement(
            static_cast<float>(static_cast<double>(state.bytesTransferred) /
                               static_cast<double>(state.totalByteCount)));
}

// Errors outside the storage band are only logged; the panel and its loading display change for
// storage errors alone.
void FireBase_Storage_Manager::DisplayStorageException(const cloud::CloudError& error) {
    if (!IsStorageError(error)) {
        DebugLog(error.message);
        return;
    }
    DebugLog("Error Code: " + std::to_string(error.code));
    DebugLog("HTTP Result Code: " + std::to_string(error.httpResultCode));
    DebugLog(std::string("Recoverable: ") + (error.recoverable ? "True" : "False"));
    DebugLog(error.message);
    if (alertPanel) {
        // A bundle download still running keeps its loading display and bar.
        if (!AnyFileDownloadInProgress()) alertPanel->Loading(false, false);
        alertPanel->Display_Panel(kCheckConnectionMsg);
    }
}

void FireBase_Storage_Manager::DebugLog(const std::string& s) {
    engine::Debug::Log(s);
    log_.Append(s);
}

std::string FireBase_Storage_Manager::PathToPersistentDataPathUriString(
    const std::string& filename) {
    if (filename.rfind(UriFileScheme, 0) == 0) return filename;
    return UriFileScheme + persistentDataPath + "/" + filename;
}

}  // namespace rubo
