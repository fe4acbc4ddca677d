/*
 * Derives an item's names, store keys and storage locations by joining strings from its category
 * tag, its catalog name and shared constants. DeriveContentNames fills the fixed parts once, and
 * the ContentNames methods build file names and keys from them on request. Nothing here validates
 * on its own, so callers pass cloud names through IsSafeContentName first.
 */
#include "content/content_naming.h"

#include <cctype>

#include "shell/constants.h"

namespace rubo {

const char* ToString(Game_Prefix_Categories tag) {
    switch (tag) {
        case Game_Prefix_Categories::game_:
            return "game_";
        case Game_Prefix_Categories::story_:
            return "story_";
        case Game_Prefix_Categories::character_:
            return "character_";
        case Game_Prefix_Categories::mainarscene_:
            return "mainarscene_";
        case Game_Prefix_Categories::quiz_:
            return "quiz_";
        case Game_Prefix_Categories::video_:
            return "video_";
    }
    // Reached only for a value outside the enum, such as one cast from an unknown number.
    return "";
}

std::string BundlePrefixFor(Game_Prefix_Categories tag) {
    switch (tag) {
        case Game_Prefix_Categories::game_:
            return Constants::CONTENT_GAME_PREFIX;
        case Game_Prefix_Categories::quiz_:
            return Constants::CONTENT_QUIZ_PREFIX;
        case Game_Prefix_Categories::story_:
            return Constants::CONTENT_STORY_PREFIX;
        // Tags without a bundle prefix get an empty one, which makes the full name equal to the
        // catalog name.
        default:
            return "";
    }
}

std::string CategoryPathFor(Game_Prefix_Categories tag) {
    switch (tag) {
        case Game_Prefix_Categories::game_:
            return Constants::GAME_CATEGORY;
        case Game_Prefix_Categories::quiz_:
            return Constants::QUIZ_CATEGORY;
        case Game_Prefix_Categories::story_:
            return Constants::STORY_CATEGORY;
        case Game_Prefix_Categories::character_:
            return Constants::CHARACTER_CATEGORY;
        case Game_Prefix_Categories::mainarscene_:
            return Constants::MAGAZINE_CATEGORY;
        case Game_Prefix_Categories::video_:
            return Constants::VIDEO_CATEGORY;
    }
    return "";
}

ContentNames DeriveContentNames(Game_Prefix_Categories tag, const std::string& catalogName,
                                const std::string& storageBase) {
    ContentNames n;
    const std::string t = ToString(tag);
    n.storageBase = storageBase;
    n.contentNameWithoutPrefix = catalogName;
    // Cuts off as many characters as the tag has, without comparing them: "game_" has 5, so
    // "game_000110" gives "000110". The size test matters because substr throws when the start
    // lies beyond the end; shorter names give an empty reference.
    n.contentRef = catalogName.size() >= t.size() ? catalogName.substr(t.size()) : "";
    n.content_Prefix = BundlePrefixFor(tag);
    n.contentName = n.content_Prefix + catalogName;
    n.categoryPath = CategoryPathFor(tag);
    // Comes last because FileUrl reads the base, the folder and the catalog name set above.
    n.contentUrl = n.FileUrl(n.contentName);
    return n;
}

ContentNames DeriveContentNames(Game_Prefix_Categories tag, const std::string& catalogName) {
    return DeriveContentNames(tag, catalogName, Constants::MY_STORAGE_BUCKET);
}

std::string ContentNames::ThumbnailFile() const {
    return Constants::THUMBNAIL_PREFIX + contentNameWithoutPrefix + Constants::PREFIX_EXTENSION_IMG;
}

std::string ContentNames::ScreenshotFile(int index) const {
    return Constants::SCREENSHOT_PREFIX + std::to_string(index) + "_" + contentNameWithoutPrefix +
           Constants::PREFIX_EXTENSION_IMG;
}

std::string ContentNames::InfoFile() const {
    return Constants::INFO_PREFIX + contentNameWithoutPrefix + Constants::PREFIX_EXTENSION_TXT;
}

// Loading takes this key as the sign that categories and description are stored too, so the three
// belong together.
std::string ContentNames::TitleKey() const {
    return contentNameWithoutPrefix + Constants::CONTENT_TITLE_SUFFIX;
}

std::string ContentNames::CategoriesKey() const {
    return contentNameWithoutPrefix + Constants::CONTENT_CATEGORIES_SUFFIX;
}

std::string ContentNames::DescriptionKey() const {
    return contentNameWithoutPrefix + Constants::CONTENT_DESCRIPTION_SUFFIX;
}

std::string ContentNames::FileUrl(const std::string& fileName) const {
    return storageBase + "/" + categoryPath + "/" + contentNameWithoutPrefix + "/" + fileName;
}

bool IsSafeContentName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    // The unsigned type matters: isalnum is undefined for negative values, which bytes above 127
    // can have as plain char.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_')) return false;
    return true;
}

}  // namespace rubo
