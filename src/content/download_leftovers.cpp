/*
 * Finds and deletes partial download files left by other processes. Parse splits such a file name
 * into target name, process id and serial number, and both removal functions scan one directory
 * with their own filter on the target. Files carrying the current process id are kept, since their
 * download may still be running.
 */
#include "content/download_leftovers.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace rubo::DownloadLeftovers {

namespace {

const std::string kMarker = ".part-";

bool AllDigits(const std::string& s) {
    // Eighteen digits fit a 64-bit long, so std::stol in Parse does not overflow there.
    if (s.empty() || s.size() > 18) return false;
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

// Removes `path` when it is a leftover of another process whose target passes `wanted`.
template <typename Wanted>
bool RemoveIfOthers(const fs::path& path, Wanted&& wanted) {
    std::string target;
    long pid = 0;
    if (!Parse(path.filename().string(), &target, &pid) || pid == ::getpid() || !wanted(target))
        return false;
    std::error_code ec;
    // With the error code remove does not throw; a file that is already gone gives false and is
    // not counted.
    if (!fs::remove(path, ec) || ec) return false;
    engine::Debug::Log("Removed the unfinished download " + path.string());
    return true;
}

template <typename Wanted>
int RemoveIn(const fs::path& directory, Wanted&& wanted) {
    std::error_code ec;
    int removed = 0;
    // Subdirectories are not entered. A directory that cannot be opened sets `ec`, and the result
    // is 0.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && RemoveIfOthers(it->path(), wanted)) ++removed;
    return removed;
}

}  // namespace

bool Parse(const std::string& fileName, std::string* target, long* processId) {
    // The last marker counts, so a target may contain ".part-" itself. "a.part-12-3" gives the
    // target "a" and process 12; outputs are written only on success.
    const size_t marker = fileName.rfind(kMarker);
    if (marker == std::string::npos || marker == 0) return false;
    const std::string tail = fileName.substr(marker + kMarker.size());
    const size_t dash = tail.find('-');
    if (dash == std::string::npos) return false;
    const std::string pid = tail.substr(0, dash), serial = tail.substr(dash + 1);
    if (!AllDigits(pid) || !AllDigits(serial)) return false;
    if (target) *target = fileName.substr(0, marker);
    if (processId) *processId = std::stol(pid);
    return true;
}

int RemoveFor(const std::string& localFile) {
    const fs::path file(localFile);
    const std::string name = file.filename().string();
    return RemoveIn(file.parent_path(), [&](const std::string& target) { return target == name; });
}

int RemoveFromEarlierRuns(const std::string& directory) {
    return RemoveIn(directory, [](const std::string&) { return true; });
}

}  // namespace rubo::DownloadLeftovers
