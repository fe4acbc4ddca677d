// The one file layer of the app: bounded reads and atomic writes, with errors reported.
//
// Every write goes to a temporary file beside the target (`<target>.part-<pid>-<n>`), is
// written in full, flushed to the disk (fsync), renamed over the target and the folder is
// flushed too, so a crash or a full disk leaves either the old or the new file, never a
// torn one. Files inside the app's private data directory are created 0600 and folders
// there 0700; elsewhere (build outputs, screenshots, the cloud's storage) 0644 and 0755,
// before the umask.
//
// The functions keep no state and may run on worker threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

// Who may read a new file: `ByLocation` is Private inside the private data directory and
// Shared elsewhere.
enum class FileAccess { ByLocation, Shared, Private };

namespace File {

// Reads larger than this are refused unless the caller names its own bound.
inline constexpr size_t kDefaultReadLimit = size_t{256} << 20;

bool Exists(const std::string& path);

// The whole file, or nothing when it is missing, unreadable or larger than `maxBytes` (the
// size is checked before anything is read). The reason goes to `error` when given.
std::optional<Bytes> ReadAllBytes(const std::string& path, size_t maxBytes = kDefaultReadLimit,
                                  std::string* error = nullptr);
std::optional<std::string> ReadAllText(const std::string& path, size_t maxBytes = kDefaultReadLimit,
                                       std::string* error = nullptr);

// Atomic replacement of `path` (see the top of this file); creates missing folders.
bool WriteAllBytes(const std::string& path, const void* data, size_t size,
                   std::string* error = nullptr, FileAccess access = FileAccess::ByLocation);
inline bool WriteAllBytes(const std::string& path, const Bytes& bytes, std::string* error = nullptr,
                          FileAccess access = FileAccess::ByLocation) {
    return WriteAllBytes(path, bytes.data(), bytes.size(), error, access);
}
bool WriteAllText(const std::string& path, std::string_view text, std::string* error = nullptr,
                  FileAccess access = FileAccess::ByLocation);
// Copies `from` over `to` atomically (the copy is read in pieces, never held whole).
bool CopyFile(const std::string& from, const std::string& to, std::string* error = nullptr,
              FileAccess access = FileAccess::ByLocation);

bool Delete(const std::string& path);

// Creates the folder and its missing parents, with the mode its location asks.
bool CreateFolders(const std::string& path, std::string* error = nullptr);

// True when `path` lies inside the private data directory (when one is set).
bool IsPrivatePath(const std::string& path);

}  // namespace File

// A file written piece by piece (a download) that appears under its name only when
// committed: until then the data sits in the temporary file, which is removed when the
// writer is abandoned or destroyed uncommitted.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open(const std::string& path, std::string* error = nullptr,
              FileAccess access = FileAccess::ByLocation);
    bool Write(const void* data, size_t size);
    // fsync, rename into place, fsync the folder. False (and the target untouched) when any
    // earlier write or one of these steps failed.
    bool Commit(std::string* error = nullptr);
    void Abandon();

    bool isOpen() const { return fd_ >= 0; }
    // The temporary file's descriptor, for copies the kernel makes straight into it.
    int descriptor() const { return fd_; }
    const std::string& temporaryPath() const { return temp_; }

private:
    int fd_ = -1;
    bool failed_ = false;
    std::string path_, temp_, error_;
};

}  // namespace engine
