/*
 * Saves picture bytes as a file in an album folder below the gallery root. SaveImageToGallery
 * checks the permission and the names, creates the folder and hands the writing to WriteNew,
 * either over a fixed name or under the first free number. The root and the permission are
 * process-wide settings behind one mutex, which is held only while they are read or set, not
 * during file work.
 */
#include "platform/kits/photo_gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "platform/engine/application.h"
#include "platform/engine/log.h"

namespace kits {

namespace fs = std::filesystem;

namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::string& RootSlot() {
    static std::string root;
    return root;
}
NativeGallery::Permission& PermissionSlot() {
    static NativeGallery::Permission p = NativeGallery::Permission::Granted;
    return p;
}

// Accepts a single path component only, so that joining it to the root cannot lead to another
// folder. Control characters are refused as well.
bool PlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20) return false;
    return true;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Creates the file exclusively, so that two savers never pick the same number.
bool WriteNew(const fs::path& path, const std::vector<uint8_t>& bytes, bool exclusive) {
    int flags = O_WRONLY | O_CREAT | (exclusive ? O_EXCL : O_TRUNC);
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the data, so the loop continues from the bytes already
        // done.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done != bytes.size()) {
        std::error_code ec;
        // An incomplete picture is not left behind in the album.
        fs::remove(path, ec);
        return false;
    }
    return true;
}

}  // namespace

const char* PermissionName(NativeGallery::Permission p) {
    switch (p) {
        case NativeGallery::Permission::Denied:
            return "Denied";
        case NativeGallery::Permission::Granted:
            return "Granted";
        case NativeGallery::Permission::ShouldAsk:
            return "ShouldAsk";
    }
    return "Denied";
}

void NativeGallery::SetRoot(std::string root) {
    std::lock_guard lock(Mutex());
    RootSlot() = std::move(root);
}

std::string NativeGallery::Root() {
    std::lock_guard lock(Mutex());
    // An empty root means the default, which is worked out at each call and not stored.
    if (RootSlot().empty())
        return (fs::path(engine::Application::DefaultDataHome()) / "Pictures").string();
    return RootSlot();
}

void NativeGallery::SetPermission(Permission permission) {
    std::lock_guard lock(Mutex());
    PermissionSlot() = permission;
}

NativeGallery::Permission NativeGallery::CheckPermission() {
    std::lock_guard lock(Mutex());
    return PermissionSlot();
}

NativeGallery::Permission NativeGallery::SaveImageToGallery(const std::vector<uint8_t>& bytes,
                                                            const std::string& album,
                                                            const std::string& filename,
                                                            std::string* savedPath) {
    // The return value is only the permission and stays Granted when saving fails. An empty
    // savedPath is how the caller recognises a failure, so a path from an earlier call must not
    // remain.
    if (savedPath) savedPath->clear();
    Permission permission = CheckPermission();
    if (permission != Permission::Granted) return permission;
    if (!PlainName(album) || !PlainName(ReplaceAll(filename, "{0}", "1"))) {
        engine::Debug::LogError("gallery: refused a picture name that is not a plain name");
        return permission;
    }
    fs::path dir = fs::path(Root()) / album;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        engine::Debug::LogError("gallery: cannot create " + dir.string() + ": " + ec.message());
        return permission;
    }
    bool numbered = filename.find("{0}") != std::string::npos;
    fs::path written;
    if (!numbered) {
        if (WriteNew(dir / filename, bytes, false)) written = dir / filename;
    } else {
        // Tries numbers from 1 upwards: with "pic1.png" and "pic2.png" present, "pic{0}.png"
        // becomes "pic3.png". Only a name that is already taken leads to the next number; another
        // error ends the search.
        for (int n = 1; n < 100000; ++n) {
            fs::path candidate = dir / ReplaceAll(filename, "{0}", std::to_string(n));
            if (WriteNew(candidate, bytes, true)) {
                written = candidate;
                break;
            }
            if (errno != EEXIST) break;
        }
    }
    if (written.empty())
        engine::Debug::LogError("gallery: cannot save " + filename + " in " + dir.string());
    else if (savedPath)
        *savedPath = written.string();
    return permission;
}

}  // namespace kits
