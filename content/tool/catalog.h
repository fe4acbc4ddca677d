// The content catalog as the repository holds it (content/catalog): one JSON file per item
// under items/. The cloud nodes Games, Stories and Videos list the items of their kinds (games
// and quizzes, stories, videos) in level id order; a list file Games.json, Stories.json or
// Videos.json, when there is one, gives its node's names and order instead. The tool turns it into
// the storage tree the app downloads:
//
//   <out>/<Folder>/<N>/<full name>           the content bundle (not for videos)
//   <out>/<Folder>/<N>/thumbnail_<N>.png
//   <out>/<Folder>/<N>/screenshot0_<N>.png   (not for videos)
//   <out>/<Folder>/<N>/screenshot1_<N>.png   (not for videos)
//   <out>/<Folder>/<N>/info_<N>.txt
//   <out>/catalog.json                       {"Games": [...], "Stories": [...], "Videos": [...]}
//
// An item file:
//   {"tag": "game_", "name": "game_000110", "title": "...", "categories": ["...", "..."],
//    "description": "...", "thumbnail": PICTURE, "screenshots": [PICTURE, PICTURE],
//    "scenes": ["Assets/Bundles/game_000110/Menu.unity", ...],
//    "pictures": {"Sprites/cover.png": PICTURE, ...}, "texts": {"Texts/title.txt": "...", ...},
//    "game": "balloon_pop", "speech": {"Sounds/instruction.ogg": "..."},
//    "effects": {"Sounds/pop.ogg": "sine 880 440 0.1 0.5"}}
// where PICTURE is a picture line without its name ("256x256 | circle #FFE0B2 | text 🧺 | -",
// see content/art/picture.h). A video item has "title", "thumbnail" and "link" instead of
// categories, description, screenshots and bundle contents. A character item (a mascot episode
// on the map, compiled into the app) has only "title" and "episode": 1 to 8 lines
// {"text": "...", "picture": NAME}, NAME a picture of the app's list (content/art/pictures.txt).
// An item with "map": false stands in the gallery only; every other item has its map node and
// every map node its item. "game" (optional) is the folder of the game under src/minigames/ whose
// builders make the bundle's scenes; it goes into the bundle's manifest.
#pragma once

#include <string>
#include <vector>

#include "content/art/picture.h"
#include "content/content_naming.h"
#include "content/tool/video_maker.h"

namespace content_tool {

inline constexpr int kScreenshotCount = 2;
inline constexpr int kMaxStoryPages = 8;
inline constexpr int kMaxEpisodeLines = 8;
// The level map's node table beside the items (map/data/map_nodes.h); when present, every item
// must have its node there.
inline constexpr const char* kMapNodesFile = "map_nodes.txt";

struct CatalogItem {
    rubo::Game_Prefix_Categories tag = rubo::Game_Prefix_Categories::game_;
    std::string name;  // catalog name: tag + six-digit level id
    std::string title;
    std::vector<std::string> categories;
    std::string description;
    std::string link;  // videos only
    art::PictureSpec thumbnail;
    std::vector<art::PictureSpec> screenshots;
    std::vector<std::string> scenes;
    std::string game;  // the game that builds the scenes ("" for scenes registered by path)
    std::vector<std::pair<std::string, art::PictureSpec>> pictures;  // bundle entry -> picture
    std::vector<std::pair<std::string, std::string>> texts;          // bundle entry -> text
    // The game's sounds, made into its bundle as Ogg Vorbis: "speech" {"Sounds/x.ogg": "an
    // Arabic line"} spoken by espeak-ng, "effects" {"Sounds/y.ogg": "sine 660 990 0.08 0.5"}
    // synthesised from the recipe (content/sounds/effect_synth.h).
    std::vector<std::pair<std::string, std::string>> speech, effects;
    // Stories: the illustrated pages, each written into the bundle with its spoken narration
    // and timing file (stories/story_scene.h names the entries).
    struct Page {
        std::string text;
        art::PictureSpec picture;
    };
    std::vector<Page> pages;
    // Videos made here: "video": {"slides": [PICTURE, ...], "narration": "..."} (1 to 8
    // slides); the file is stored beside the thumbnail and the link, when not given, is
    // "storage:<folder>/<N>.mp4" (a path in the app's storage bucket).
    // Character episodes: what the mascot says, line by line, beside a picture.
    struct Episode_Line {
        std::string text;
        std::string picture;
    };
    std::vector<Episode_Line> episode;
    bool onMap = true;
    bool madeVideo = false;
    VideoSource video;
    std::string VideoFile() const { return name + ".mp4"; }

    bool isVideo() const { return tag == rubo::Game_Prefix_Categories::video_; }
    bool isCharacter() const { return tag == rubo::Game_Prefix_Categories::character_; }
    rubo::ContentNames names() const;
    // Folder of the item in the storage tree ("Games/game_000110").
    std::string folder() const;
};

struct Catalog {
    std::vector<CatalogItem> items;
    std::vector<std::string> games, stories, videos;
    const CatalogItem* Find(const std::string& name) const;
};

// Reads and checks a catalog folder. On any fault returns false with one message per fault
// in `errors` ("items/x.json: ..."); nothing partial is returned.
bool LoadCatalog(const std::string& folder, Catalog& catalog, std::vector<std::string>& errors);
// The same checks for an item parsed from `json` (the file name is only used in messages).
bool ParseItem(const std::string& json, const std::string& fileName, CatalogItem& item,
               std::vector<std::string>& errors);

// The item's info file: title, categories joined by "/", description (videos: title, link),
// one per line.
std::string InfoText(const CatalogItem& item);
// {"Games": [...], "Stories": [...], "Videos": [...]}
std::string CatalogJson(const Catalog& catalog);

struct StagedFile {
    std::string storagePath;  // "Games/game_000110/thumbnail_game_000110.png"
    std::string localPath;    // the file under the output folder
};

// Writes the storage tree and catalog.json under `outFolder`. Returns false (with `error`)
// on the first file that cannot be drawn or written.
bool BuildStagingTree(const Catalog& catalog, const std::string& outFolder,
                      std::vector<StagedFile>& files, std::string& error);

}  // namespace content_tool
