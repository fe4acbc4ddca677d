// How a content item's names, storage location and local file names follow from its
// category tag and catalog name (game_000110 -> gm_An_game_000110 in Games/game_000110/).
#pragma once

#include <string>

namespace rubo {

enum class Game_Prefix_Categories {
    game_ = 0,
    story_ = 1,
    character_ = 2,
    mainarscene_ = 3,
    quiz_ = 4,
    video_ = 5
};

// "game_", "story_", ...
const char* ToString(Game_Prefix_Categories tag);

struct ContentNames {
    std::string contentNameWithoutPrefix;  // catalog name N
    std::string contentRef;                // N without the tag (the level reference)
    std::string content_Prefix;            // bundle prefix ("gm_An_", or "" for other tags)
    std::string contentName;               // full name: bundle prefix + N, the bundle's file name
    std::string categoryPath;              // storage folder ("Games", ...)
    std::string contentUrl;                // base + "/" + folder + "/" + N + "/" + full name

    std::string ThumbnailFile() const;            // "thumbnail_" + N + ".png"
    std::string ScreenshotFile(int index) const;  // "screenshot" + i + "_" + N + ".png"
    std::string InfoFile() const;                 // "info_" + N + ".txt"
    // The storage location of one of the item's files.
    std::string FileUrl(const std::string& fileName) const;
    // The stars key of the item ("000110stars").
    std::string StarsKey() const { return contentRef + "stars"; }
    // The store keys of the item's cached info (N + "_Title", ...).
    std::string TitleKey() const;
    std::string CategoriesKey() const;
    std::string DescriptionKey() const;
    std::string storageBase;
};

// Bundle prefix and storage folder of a tag.
std::string BundlePrefixFor(Game_Prefix_Categories tag);
std::string CategoryPathFor(Game_Prefix_Categories tag);

// The names of catalog name `catalogName` under `tag`, located under `storageBase` (by default
// the configured bucket).
ContentNames DeriveContentNames(Game_Prefix_Categories tag, const std::string& catalogName,
                                const std::string& storageBase);
ContentNames DeriveContentNames(Game_Prefix_Categories tag, const std::string& catalogName);

// Catalog and content names come from the cloud and end up in local file names and paths:
// only letters, digits and "_" are accepted (no "/", no "..", nothing empty).
bool IsSafeContentName(const std::string& name);

}  // namespace rubo
