// File storage: references from a path in the default bucket or from a gs://, http:// or
// https:// URL; downloads to a file or to memory on worker threads, with progress and
// cancellation. Progress callbacks run on the worker; wrap them with OnMainThread to touch
// the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cloud/task.h"

namespace cloud {

struct Client;

// Error codes of failed transfers (CloudError::code).
enum StorageErrorCode : int {
    kStorageErrorUnknown = -13000,
    kStorageErrorObjectNotFound = -13010,
    kStorageErrorBucketNotFound = -13011,
    kStorageErrorNotAuthenticated = -13020,
    kStorageErrorNotAuthorized = -13021,
    kStorageErrorDownloadSizeExceeded = -13032,
    kStorageErrorCanceled = -13040,
};

enum class StorageLogLevel { Verbose, Debug, Info, Warning, Error, Assert };

class StorageReference;

struct DownloadState {
    uint64_t bytesTransferred = 0;
    uint64_t totalByteCount = 0;
    std::shared_ptr<const StorageReference> reference;
};

using ProgressCallback = std::function<void(const DownloadState&)>;

class StorageReference {
public:
    StorageReference() = default;
    StorageReference(std::shared_ptr<Client> client, std::string bucket, std::string path);

    const std::string& bucket() const { return bucket_; }
    const std::string& fullPath() const { return path_; }  // without a leading "/"
    std::string name() const;
    StorageReference Child(const std::string& path) const;
    std::string url() const { return "gs://" + bucket_ + "/" + path_; }

    // Downloads to `localPath`; the file appears only when the whole object arrived.
    Task<uint64_t> GetFileAsync(const std::string& localPath, ProgressCallback progress = nullptr,
                                CancellationToken token = {}) const;
    // `maxDownloadSizeBytes` 0: no limit.
    Task<std::vector<uint8_t>> GetBytesAsync(uint64_t maxDownloadSizeBytes,
                                             ProgressCallback progress = nullptr,
                                             CancellationToken token = {}) const;

private:
    std::shared_ptr<Client> client_;
    std::string bucket_;
    std::string path_;
};

// A storage location split into bucket and object path. False when it is not a storage URL.
bool ParseStorageUrl(const std::string& url, std::string& bucket, std::string& path);

class Storage {
public:
    Storage(std::shared_ptr<Client> client, std::string bucket)
        : client_(std::move(client)), bucket_(std::move(bucket)) {}
    static Storage& DefaultInstance();
    // The instance for a bucket URL such as "gs://b" (on the default app).
    static Storage GetInstance(const std::string& url);

    const std::string& bucket() const { return bucket_; }
    StorageReference RootReference() const { return StorageReference(client_, bucket_, ""); }
    // A path inside this instance's bucket; empty segments are ignored.
    StorageReference GetReference(const std::string& path) const;
    // A full gs://, http:// or https:// URL; an invalid URL gives a reference to nothing
    // whose downloads fail as not found.
    StorageReference GetReferenceFromUrl(const std::string& url) const;

    StorageLogLevel logLevel = StorageLogLevel::Info;

private:
    std::shared_ptr<Client> client_;
    std::string bucket_;
};

}  // namespace cloud
