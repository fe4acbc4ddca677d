// The saved lists: which downloaded games, quizzes and stories the device keeps
// ("Saved_Game_Key" for games and quizzes, "Saved_Story_Key", dash lists of catalog names).
#pragma once

#include <string>

namespace rubo {

struct SavedContent {
    // Appends the catalog name of full name `contentName` to its list once (games, quizzes
    // and stories; other kinds are not listed). Returns true when the list changed.
    static bool Add(const std::string& contentName, const std::string& catalogName);
    // Removes every occurrence of the catalog name from the list of its kind.
    static void Remove(const std::string& contentName, const std::string& catalogName);
    // The store key of the list a full name belongs to; empty for unlisted kinds.
    static std::string ListKeyFor(const std::string& contentName);
    // When neither list is stored (a fresh device, or one whose store a sign-out emptied while
    // its downloads stayed), lists every bundle file in `directory` whose name is a full name
    // ("gm_An_game_000110") and that opens whole, in name order. Returns how many it listed.
    static int RebuildFromBundlesOnDisk(const std::string& directory);
};

// A bounded in-memory log: appending keeps at most `maxSize` characters by dropping whole
// lines from the beginning (a single line longer than the bound empties it).
class BoundedLog {
public:
    explicit BoundedLog(size_t maxSize) : maxSize_(maxSize) {}
    void Append(const std::string& line);
    const std::string& text() const { return text_; }

private:
    size_t maxSize_;
    std::string text_;
};

}  // namespace rubo
