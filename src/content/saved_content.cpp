/*
 * Keeps the lists of downloaded content in PlayerPrefs as text in which each name is followed by a
 * dash, such as "game_000110-quiz_000002-". The full name picks the list through ListKeyFor, while
 * the catalog name is what gets stored. RebuildFromBundlesOnDisk refills the lists from the files
 * present and goes through Add, so duplicates are refused there too. BoundedLog is independent of
 * the lists.
 */
#include "content/saved_content.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "content/content_naming.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "shell/constants.h"
#include "shell/tools.h"

namespace rubo {

namespace {
// An empty `p` matches every string, which is why the rebuild tests for an empty prefix before
// calling this.
bool StartsWith(const std::string& s, const std::string& p) {
    return s.rfind(p, 0) == 0;
}
}  // namespace

std::string SavedContent::ListKeyFor(const std::string& contentName) {
    // Quizzes stand among the games in the catalog and in the gallery.
    if (StartsWith(contentName, Constants::CONTENT_GAME_PREFIX) ||
        StartsWith(contentName, Constants::CONTENT_QUIZ_PREFIX))
        return Constants::GAME_SAVED_KEY;
    if (StartsWith(contentName, Constants::CONTENT_STORY_PREFIX)) return Constants::STORY_SAVED_KEY;
    return "";
}

// A catalog name must contain no dash, since the dash ends an entry and the name would be read
// back in pieces. Add does not check this; the rebuild does, through IsSafeContentName.
bool SavedContent::Add(const std::string& contentName, const std::string& catalogName) {
    const std::string key = ListKeyFor(contentName);
    if (key.empty()) return false;
    std::string list = engine::PlayerPrefs::GetString(key, "");
    for (const auto& entry : Tools::Split(list, '-'))
        if (entry == catalogName) return false;
    engine::PlayerPrefs::SetString(key, list + catalogName + "-");
    return true;
}

void SavedContent::Remove(const std::string& contentName, const std::string& catalogName) {
    const std::string key = ListKeyFor(contentName);
    if (key.empty()) return;
    std::string kept;
    for (const auto& entry : Tools::Split(engine::PlayerPrefs::GetString(key, ""), '-'))
        if (entry != catalogName) kept += entry + "-";
    // The key stays stored even when its last entry is removed, so the rebuild still finds it and
    // does not list again what was removed on purpose.
    engine::PlayerPrefs::SetString(key, kept);
}

int SavedContent::RebuildFromBundlesOnDisk(const std::string& directory) {
    if (engine::PlayerPrefs::HasKey(Constants::GAME_SAVED_KEY) ||
        engine::PlayerPrefs::HasKey(Constants::STORY_SAVED_KEY))
        return 0;
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a directory that cannot be opened yields no names instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    int listed = 0;
    for (const std::string& name : names) {
        for (auto tag : {Game_Prefix_Categories::game_, Game_Prefix_Categories::quiz_,
                         Game_Prefix_Categories::story_}) {
            const std::string prefix = BundlePrefixFor(tag);
            if (prefix.empty() || !StartsWith(name, prefix)) continue;
            // "gm_An_game_000110" without "gm_An_" leaves "game_000110", which must then start
            // with the tag itself. Should two tags share a bundle prefix, this decides which one
            // the file belongs to.
            const std::string catalogName = name.substr(prefix.size());
            if (!StartsWith(catalogName, ToString(tag)) || !IsSafeContentName(catalogName))
                continue;
            std::string error;
            // Opened only as a test; the result is not kept. A file that fails is logged and left
            // out of the list, but stays on disk.
            if (!engine::AssetBundle::LoadFromFile(
                    (std::filesystem::path(directory) / name).string(), &error)) {
                engine::Debug::Log("saved lists: " + name + " left out: " + error);
                continue;
            }
            if (Add(name, catalogName)) ++listed;
        }
    }
    return listed;
}

// The line break counts towards the bound. With a bound of 8, "abc" then "defg" makes 4 + 5 = 9
// characters, so "abc" is dropped and 5 remain; a line of 8 characters makes 9 and empties the
// log.
void BoundedLog::Append(const std::string& line) {
    text_ += line;
    text_ += "\n";
    while (text_.size() > maxSize_) {
        auto nl = text_.find('\n');
        if (nl == std::string::npos) {
            text_.clear();
            break;
        }
        text_.erase(0, nl + 1);
    }
}

}  // namespace rubo
