/*
 * Wraps POSIX calls for bounded reads and for writes that replace a whole file at once.
 * WriteAllText passes its data to WriteAllBytes, and both that and CopyFile go through an
 * AtomicFileWriter, called in the order Open, Write, Commit. The writer remembers its first
 * failure, so a caller may stop writing and let Commit report it and clean up. Failures come back
 * as a false or empty result, with the reason in the optional error string.
 */
#include "platform/engine/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/engine/application.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// The constant false lets a caller store the reason and return in one statement.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Only ByLocation looks at the path; an explicit Shared or Private overrides the location.
bool PrivateFor(const std::string& path, FileAccess access) {
    if (access == FileAccess::ByLocation) return File::IsPrivatePath(path);
    return access == FileAccess::Private;
}

// write may accept only part of the data: if 60 of 100 bytes go through, p moves on by 60 and the
// loop writes the other 40. A signal that interrupts the call before any byte is written only
// causes a retry.
bool WriteFully(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
bool SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

namespace File {

bool IsPrivatePath(const std::string& path) {
    return Application::IsInPersistentDataPath(path);
}

// A plain stat, as fs::is_regular_file does, without parsing the path into its parts first:
// the gallery asks this for every item each physics step.
bool Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<Bytes> ReadAllBytes(const std::string& path, size_t maxBytes, std::string* error) {
    // Opened without waiting: a FIFO would otherwise hold the open until a writer comes. Only
    // a regular file is read, and a regular file's reads never wait anyway.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Fail(error, Errno("cannot open " + path));
        return std::nullopt;
    }
    struct stat st {};
    // Checks the open descriptor rather than the path, so the file checked is the file read even
    // if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(error, path + " is not a readable file");
        return std::nullopt;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        Fail(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    Bytes bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // The file may grow while it is read; the bound still holds.
    for (;;) {
        // A full buffer doesn't prove the end of the file. A 100-byte file fills its 100 bytes,
        // the buffer grows, and the next read returns 0 and ends the loop.
        if (done == bytes.size()) {
            if (bytes.size() >= maxBytes) {
                // At the limit the buffer can't grow, so one extra byte is read aside: getting it
                // means the file is too large, while a file of exactly maxBytes passes.
                uint8_t probe;
                ssize_t more = ::read(fd, &probe, 1);
                if (more > 0) {
                    ::close(fd);
                    Fail(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
                    return std::nullopt;
                }
                break;
            }
            bytes.resize(std::min(maxBytes, bytes.size() + 65536));
        }
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            Fail(error, Errno("cannot read " + path));
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    // Drops the unused tail left by the growth step, or by a file that shrank after its size was
    // taken.
    bytes.resize(done);
    return bytes;
}

// The bytes are copied unchanged, with no conversion of encoding or line ends.
std::optional<std::string> ReadAllText(const std::string& path, size_t maxBytes,
                                       std::string* error) {
    auto bytes = ReadAllBytes(path, maxBytes, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteAllBytes(const std::string& path, const void* data, size_t size, std::string* error,
                   FileAccess access) {
    AtomicFileWriter writer;
    if (!writer.Open(path, error, access)) return false;
    if (!writer.Write(data, size)) {
        writer.Commit(error);  // reports the write error and removes the temporary file
        return false;
    }
    return writer.Commit(error);
}

bool WriteAllText(const std::string& path, std::string_view text, std::string* error,
                  FileAccess access) {
    return WriteAllBytes(path, text.data(), text.size(), error, access);
}

bool CopyFile(const std::string& from, const std::string& to, std::string* error,
              FileAccess access) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Fail(error, Errno("cannot open " + from));
    AtomicFileWriter writer;
    if (!writer.Open(to, error, access)) {
        ::close(in);
        return false;
    }
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(in);
            writer.Abandon();
            return Fail(error, Errno("cannot read " + from));
        }
        if (n == 0) break;
        // A failed write only leaves the loop; Commit below then returns the stored error and
        // removes the temporary file.
        if (!writer.Write(buffer, static_cast<size_t>(n))) break;
    }
    ::close(in);
    return writer.Commit(error);
}

// False means nothing was removed, whether the path was missing or the removal failed. An empty
// folder is removed too.
bool Delete(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool CreateFolders(const std::string& path, std::string* error) {
    if (path.empty()) return true;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::path folder(path);
    // Parents come first: for "a/b/c" the calls create "a", then "a/b", then "a/b/c". The
    // comparison stops the recursion at the root, which is its own parent.
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !CreateFolders(folder.parent_path().string(), error))
        return false;
    const mode_t mode = IsPrivatePath(path) ? 0700 : 0755;
    // EEXIST counts as success because another thread may create the folder between the check
    // above and this call.
    if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST)
        return Fail(error, Errno("cannot create folder " + path));
    return true;
}

}  // namespace File

AtomicFileWriter::~AtomicFileWriter() {
    Abandon();
}

bool AtomicFileWriter::Open(const std::string& path, std::string* error, FileAccess access) {
    static std::atomic<unsigned> serial{0};
    // Reusing a writer discards its uncommitted file first, so neither the descriptor nor the
    // temporary file leaks.
    Abandon();
    failed_ = false;
    error_.clear();
    path_ = path;
    fs::path target(path);
    if (target.has_parent_path() && !File::CreateFolders(target.parent_path().string(), error))
        return false;
    // The mode is given at creation, so a private file is never readable by others, even briefly.
    // The rename keeps it, whatever mode the replaced file had.
    const mode_t mode = PrivateFor(path, access) ? 0600 : 0644;
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
        // The process id and the counter shared by all writers keep parallel writes to one target
        // apart. The name stays in the target's folder because rename can't cross file systems.
        temp_ = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        // O_EXCL refuses an existing name, so a leftover file is never overwritten; the loop then
        // tries the next number, up to eight times. Other errors end it at once.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        std::string why = Errno("cannot create " + temp_);
        // Forgets the name, because Abandon would otherwise delete a file this writer didn't
        // create.
        temp_.clear();
        return Fail(error, why);
    }
    return true;
}

// After one failure every later call is refused, so a file with a gap can't be committed.
bool AtomicFileWriter::Write(const void* data, size_t size) {
    if (fd_ < 0 || failed_) return false;
    if (size == 0) return true;
    if (!WriteFully(fd_, data, size)) {
        failed_ = true;
        error_ = Errno("cannot write " + path_);
    }
    return !failed_;
}

bool AtomicFileWriter::Commit(std::string* error) {
    if (fd_ < 0) return Fail(error, "no file open for " + path_);
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (!failed_ && ::fsync(fd_) != 0) {
        failed_ = true;
        error_ = Errno("cannot flush " + path_);
    }
    // Closes even after a failure, but keeps the earlier error, which is the cause.
    if (::close(fd_) != 0 && !failed_) {
        failed_ = true;
        error_ = Errno("cannot close " + path_);
    }
    // Cleared whatever close returned, so that Abandon can't close a number that may since belong
    // to another file.
    fd_ = -1;
    if (!failed_ && ::rename(temp_.c_str(), path_.c_str()) != 0) {
        failed_ = true;
        error_ = Errno("cannot rename into " + path_);
    }
    if (failed_) {
        ::unlink(temp_.c_str());
        temp_.clear();
        return Fail(error, error_);
    }
    temp_.clear();
    if (!SyncFolder(fs::path(path_).parent_path()))
        return Fail(error, Errno("cannot flush the folder of " + path_));
    return true;
}

// Does nothing when no file is pending, so the destructor can call it after a Commit or an earlier
// Abandon.
void AtomicFileWriter::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

}  // namespace engine
