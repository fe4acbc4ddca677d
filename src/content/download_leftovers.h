// Files that interrupted downloads leave beside their destination: a download writes
// "<file>.part-<process id>-<n>" and renames it only once the whole object arrived, so a
// process killed mid-way leaves that file behind. These helpers remove what earlier runs left.
#pragma once

#include <string>

namespace rubo::DownloadLeftovers {

// True when `fileName` is a leftover name; `target` receives the file it was meant to become
// and `processId` the process that wrote it.
bool Parse(const std::string& fileName, std::string* target = nullptr, long* processId = nullptr);
// Removes the leftovers of `localFile` (a full path) written by other processes; a download of
// this process is never touched. Returns how many were removed.
int RemoveFor(const std::string& localFile);
// Removes every leftover in `directory` written by other processes (earlier runs).
int RemoveFromEarlierRuns(const std::string& directory);

}  // namespace rubo::DownloadLeftovers
