/*
 * Checks the content catalog from its JSON source to the output tree staged for publishing. The
 * helpers compose item texts, the fixture writes them with the list files under the test's data
 * folder, and the tests load that folder with LoadCatalog before handing the Catalog to
 * BuildStagingTree. Some tests skip the folder and give ParseItem one text, and the last one runs
 * the rubo-content binary. Refusals are recognised by a fragment of the expected message, so an
 * input may raise further errors without failing its test.
 */
#include "content/tool/catalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "content/tool/publish.h"
#include "platform/engine/assets/image_codec.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "shell/tools.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace content_tool;

namespace {

// The value carries its own JSON quotes, so it is spliced into an item unquoted. The malformed
// cases also search for it verbatim, and the thumbnail's expected width of 64 comes from it.
const char* kPicture = R"("64x64 | circle #FF8800 | none | -")";

// Composes a bundle item by plain concatenation. Nothing is escaped, so a tag or name with a quote
// would break the JSON, and `scenes` must be a complete JSON array, not a path. The exact spacing
// matters: other tests insert keys right after the opening brace or replace fragments such as
// `"tag": "game_"` found in this text.
std::string BundleItem(const std::string& tag, const std::string& name,
                       const std::string& scenes = R"(["Assets/Bundles/x/First.unity"])") {
    return R"({"tag": ")" + tag + R"(", "name": ")" + name +
           R"(", "title": "عنوان", "categories": ["ألعاب", "أرقام"], "description": "وصف قصير",
              "thumbnail": )" +
           kPicture + R"(, "screenshots": [)" + kPicture + "," + kPicture + R"(], "scenes": )" +
           scenes + R"(, "pictures": {"Sprites/cover.png": )" + kPicture +
           R"(}, "texts": {"Texts/title.txt": "عنوان"}})";
}

// A video carries a link in place of the categories, description, screenshots, scenes and pictures
// of a bundle item.
std::string VideoItem(const std::string& name) {
    return R"({"tag": "video_", "name": ")" + name + R"(", "title": "أغنية", "thumbnail": )" +
           kPicture + R"(, "link": "https://video.example/abc"})";
}

// The catalog sits in a subfolder of the data folder, so the `out` tree and `stderr.txt` that
// tests create beside it are not part of what LoadCatalog is given.
class CatalogTest : public rubo_test::EngineTest {
protected:
    std::string folder() const { return (fs::path(dataDir()) / "catalog").string(); }
    // Creates the parent folders first, because an output stream does not. The temporary stream
    // closes at the end of its statement, so the text is on disk before the next call reads it.
    // Writing to an existing path replaces its content, which tests use to swap one sample item
    // for another.
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = fs::path(folder()) / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Takes raw JSON texts, not vectors, so that a test can also write a list file that holds no
    // list, such as `{"a": 1}`.
    void WriteLists(const std::string& games, const std::string& stories,
                    const std::string& videos) {
        Write("Games.json", games);
        Write("Stories.json", stories);
        Write("Videos.json", videos);
    }
    // The four kinds, listed.
    void WriteSampleCatalog() {
        std::string game = BundleItem("game_", "game_000110",
                                      R"(["Assets/Bundles/game_000110/Menu.unity",
                             "Assets/Bundles/game_000110/Level.unity"])");
        // Position 1 is just after the opening brace. The added keys therefore come before "tag",
        // and their text must end with a comma to keep the object valid.
        Write("items/game_000110.json", game.insert(1, R"("game": "balloon_pop",
                   "speech": {"Sounds/instruction.ogg": "اِضْغَطْ عَلَى كُلِّ البَالُونَاتِ"},
                   "effects": {"Sounds/pop.ogg": "sine 880 440 0.1 0.5; noise 0 0 0.05 0.3"}, )"));
        Write("items/quiz_000130.json", BundleItem("quiz_", "quiz_000130"));
        Write("items/story_000120.json", BundleItem("story_", "story_000120"));
        Write("items/video_000140.json", VideoItem("video_000140"));
        // Four kinds share three lists: the quiz is listed among the games and has no list of its
        // own.
        WriteLists(R"(["game_000110", "quiz_000130"])", R"(["story_000120"])",
                   R"(["video_000140"])");
    }
    // Loads a catalog that has to be refused and returns the reasons. The check is an EXPECT
    // because gtest's ASSERT macros return without a value and cannot be used here; if the load
    // succeeds after all, the test is marked failed and the caller's message search still runs.
    std::vector<std::string> LoadErrors() {
        Catalog c;
        std::vector<std::string> errors;
        EXPECT_FALSE(LoadCatalog(folder(), c, errors));
        return errors;
    }
    // Matches a fragment anywhere in an error. An empty `text` would match the first error there
    // is and fail on an empty list, so callers with no expected message must not ask.
    static bool AnyContains(const std::vector<std::string>& errors, const std::string& text) {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
};

// Gives paths relative to `root` and leaves folders out. Directory iteration has no fixed order,
// so the set is what makes the result comparable. A missing `root` throws.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).string());
    return out;
}

// Compares whole sets of paths, so a stray extra file fails the test just as a missing one does.
TEST_F(CatalogTest, BuildWritesExactlyTheStorageFilesOfEachKind) {
    WriteSampleCatalog();
    Catalog catalog;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadCatalog(folder(), catalog, errors)) << ::testing::PrintToString(errors);
    fs::path out = fs::path(dataDir()) / "out";
    std::vector<StagedFile> staged;
    std::string error;
    ASSERT_TRUE(BuildStagingTree(catalog, out.string(), staged, error)) << error;

    struct Case {
        const char* folder;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"Games/game_000110",
         {"gm_An_game_000110", "thumbnail_game_000110.png", "screenshot0_game_000110.png",
          "screenshot1_game_000110.png", "info_game_000110.txt"}},
        {"Quizzes/quiz_000130",
         {"qz_An_quiz_000130", "thumbnail_quiz_000130.png", "screenshot0_quiz_000130.png",
          "screenshot1_quiz_000130.png", "info_quiz_000130.txt"}},
        {"Stories/story_000120",
         {"st_An_story_000120", "thumbnail_story_000120.png", "screenshot0_story_000120.png",
          "screenshot1_story_000120.png", "info_story_000120.txt"}},
        {"Videos/video_000140", {"thumbnail_video_000140.png", "info_video_000140.txt"}},
    };
    // Starts with the one file that belongs to no item. Each case then adds its folder and file
    // names, for example "Videos/video_000140" and "info_video_000140.txt" become
    // "Videos/video_000140/info_video_000140.txt". The video contributes two files, with no bundle
    // and no screenshots.
    std::set<std::string> expected = {"catalog.json"};
    for (const auto& c : cases)
        for (const auto& f : c.files) expected.insert(std::string(c.folder) + "/" + f);
    EXPECT_EQ(FilesUnder(out), expected);

    std::set<std::string> stagedPaths;
    for (const auto& f : staged) {
        // Both paths of a staged file must describe the same place: the local one is the output
        // folder followed by the storage one.
        EXPECT_EQ(fs::path(f.localPath), out / f.storagePath);
        stagedPaths.insert(f.storagePath);
    }
    // catalog.json is written into the tree but is not among the staged files, so it leaves the
    // expected set before the second comparison.
    expected.erase("catalog.json");
    EXPECT_EQ(stagedPaths, expected) << "every storage file is staged for publishing";

    auto thumb =
        engine::LoadTextureFile((out / "Games/game_000110/thumbnail_game_000110.png").string());
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width(), 64);

    auto lists = engine::File::ReadAllText((out / "catalog.json").string());
    ASSERT_TRUE(lists);
    // Both sides are parsed, so spacing and key order do not count, while the order of names
    // inside each list does.
    EXPECT_EQ(nlohmann::json::parse(*lists),
              nlohmann::json::parse(R"({"Games": ["game_000110", "quiz_000130"],
                                        "Stories": ["story_000120"], "Videos": ["video_000140"]})"));
}

// Splits the info text again the way a reader would, which pins down its layout: title, categories
// and description for a bundle item, title and link for a video.
TEST_F(CatalogTest, InfoTextsReadBackLineByLine) {
    CatalogItem item;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseItem(BundleItem("story_", "story_000120"), "x", item, errors));
    auto lines = rubo::Tools::Split(InfoText(item), '\n');
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "عنوان");
    // Categories share one line, joined by slashes. A category "a/b" would read back as two, which
    // is why the malformed cases include one.
    EXPECT_EQ(rubo::Tools::Split(lines[1], '/'), (std::vector<std::string>{"ألعاب", "أرقام"}));
    EXPECT_EQ(lines[2], "وصف قصير");

    // Parses into the item that still holds the story. The exact two-line result below shows that
    // none of the story's categories or description reach the video's text.
    ASSERT_TRUE(ParseItem(VideoItem("video_000140"), "v", item, errors));
    lines = rubo::Tools::Split(InfoText(item), '\n');
    EXPECT_EQ(lines, (std::vector<std::string>{"أغنية", "https://video.example/abc"}));
}

// Opens the built game bundle through the engine's own loader, so the writing and the reading side
// are checked against each other.
TEST_F(CatalogTest, BuiltBundleOpensWithItsScenesInOrderAndItsAssets) {
    WriteSampleCatalog();
    Catalog catalog;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadCatalog(folder(), catalog, errors));
    std::vector<StagedFile> staged;
    std::string error;
    fs::path out = fs::path(dataDir()) / "out";
    ASSERT_TRUE(BuildStagingTree(catalog, out.string(), staged, error)) << error;

    auto bundle = engine::AssetBundle::LoadFromFile(
        (out / "Games/game_000110/gm_An_game_000110").string(), &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->name(), "gm_An_game_000110");
    EXPECT_EQ(bundle->game(), "balloon_pop");
    // Sorting by name would put Level before Menu, so this comparison fails if the order given in
    // the item is lost.
    EXPECT_EQ(bundle->GetAllScenePaths(),
              (std::vector<std::string>{"Assets/Bundles/game_000110/Menu.unity",
                                        "Assets/Bundles/game_000110/Level.unity"}));
    EXPECT_EQ(bundle->LoadText("Texts/title.txt"), "عنوان");
    auto cover = bundle->LoadAsset("Sprites/cover.png");
    ASSERT_TRUE(cover);
    // Decoding the bytes shows that the entry holds an encoded image and not the one-line picture
    // description from the item.
    EXPECT_TRUE(engine::TextureFromBytes(*cover));
    // The game's voice and effect travel in its bundle as sounds of their length.
    const std::pair<const char*, float> sounds[] = {{"Sounds/instruction.ogg", 0.5f},
                                                    {"Sounds/pop.ogg", 0.14f}};
    for (const auto& [entry, seconds] : sounds) {
        auto bytes = bundle->LoadAsset(entry);
        ASSERT_TRUE(bytes) << entry;
        auto clip = engine::AudioClip::Decode(entry, *bytes);
        ASSERT_TRUE(clip) << entry;
        // The lengths are lower bounds, so a clip that runs longer than its figure passes as well.
        EXPECT_GE(clip->length(), seconds) << entry;
    }
    bundle->Unload(false);
}

TEST_F(CatalogTest, UnsafeNamesAreRefused) {
    // Each name breaks the rule differently: a climbing path, a slash, a space, no characters at
    // all, and a dot.
    const char* names[] = {"../game_000110", "game_000110/x", "game 000110", "", "game_00011.0"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CatalogItem item;
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseItem(BundleItem("game_", name), "items/x.json", item, errors));
        // Asks for this particular message, because a name such as "game_000110/x" could also be
        // refused for its form and the unsafe characters go unmentioned.
        EXPECT_TRUE(AnyContains(errors, "unsafe catalog name")) << ::testing::PrintToString(errors);
    }
    // A list naming an unsafe entry is refused too, and nothing is returned.
    Write("items/game_000110.json", BundleItem("game_", "game_000110"));
    // The first entry is well formed and has its item file, so the refusal has to come from the
    // second one.
    WriteLists(R"(["game_000110", "../../etc"])", "[]", "[]");
    auto errors = LoadErrors();
    EXPECT_TRUE(AnyContains(errors, "Games.json: unsafe catalog name \"../../etc\""))
        << ::testing::PrintToString(errors);

    // A hand-made catalog never writes outside the output folder.
    Catalog handMade;
    // This item never went through LoadCatalog or ParseItem, so BuildStagingTree has to check the
    // name itself.
    handMade.items.push_back({});
    handMade.items.back().name = "../escape";
    std::vector<StagedFile> staged;
    std::string error;
    EXPECT_FALSE(BuildStagingTree(handMade, (fs::path(dataDir()) / "out").string(), staged, error));
    EXPECT_NE(error.find("unsafe"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::path(dataDir()) / "escape"));

    EXPECT_FALSE(IsSafeBucketName("../x"));
    EXPECT_FALSE(IsSafeBucketName("a/b"));
    EXPECT_FALSE(IsSafeBucketName(""));
    // One accepted name shows that the function does not simply refuse everything.
    EXPECT_TRUE(IsSafeBucketName("rubo-content"));
}

// Feeds ParseItem one broken text at a time and requires both the refusal and its specific reason,
// so a case cannot pass by being refused for something else alone.
TEST_F(CatalogTest, MalformedItemsAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::string json;
        const char* message;
    };
    // Replaces the first occurrence in a copy, leaving `good` intact for the next case. `from` has
    // to be present: when find gives npos, std::string::replace throws out_of_range, so a change
    // to the wording in BundleItem stops the test and does not leave a case running on unaltered
    // text.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        return s.replace(s.find(from), from.size(), to);
    };
    const std::string good = BundleItem("game_", "game_000110");
    // Apart from the lone brace, each case departs from a well-formed text in one place. To add a
    // key, `"tag"` is replaced by the new key followed by `"tag"` again. In raw strings `\n` stays
    // two characters until the JSON parser turns it into a line break, which makes the two-line
    // title. The one-screenshot case looks for two pictures joined by a comma alone; the thumbnail
    // is followed by a comma and a space, so only the screenshots match.
    const Case cases[] = {
        {"not json", "{", "not a JSON object"},
        {"unknown tag", replace(good, R"("tag": "game_")", R"("tag": "toy_")"), "unknown tag"},
        {"name of another tag", BundleItem("game_", "quiz_000110"), "six digits"},
        {"level id too short", BundleItem("game_", "game_00011"), "six digits"},
        {"two-line title", replace(good, R"("title": "عنوان")", R"("title": "a\nb")"),
         "\"title\" must be one non-blank line"},
        {"blank description",
         replace(good, R"("description": "وصف قصير")", R"("description": " ")"),
         "\"description\" must be one non-blank line"},
        {"category with a slash", replace(good, R"("ألعاب")", R"("a/b")"), "category \"a/b\""},
        {"one screenshot", replace(good, std::string(kPicture) + "," + kPicture, kPicture),
         "\"screenshots\" must list 2"},
        {"bad picture",
         replace(good, R"("thumbnail": )" + std::string(kPicture),
                 R"("thumbnail": "64x64 | blob | none | -")"),
         "thumbnail"},
        {"no scenes", BundleItem("game_", "game_000110", "[]"), "at least one scene"},
        {"repeated scene", BundleItem("game_", "game_000110", R"(["A.unity", "A.unity"])"),
         "repeated"},
        {"game with a path", replace(good, R"("tag")", R"("game": "../x", "tag")"),
         "must be a game folder name"},
        {"game not a text", replace(good, R"("tag")", R"("game": 3, "tag")"),
         "\"game\" is not a text"},
        {"speech outside Sounds/",
         replace(good, R"("tag")", R"("speech": {"a.ogg": "كلام"}, "tag")"),
         "must be \"Sounds/<name>.ogg\""},
        {"two-line speech",
         replace(good, R"("tag")", R"("speech": {"Sounds/a.ogg": "a\nb"}, "tag")"),
         "the speech must be one non-blank line"},
        {"effect of an unknown wave",
         replace(good, R"("tag")", R"("effects": {"Sounds/a.ogg": "saw 1 2 0.1 0.5"}, "tag")"),
         "bad segment 'saw 1 2 0.1 0.5'"},
        {"sound given twice",
         replace(
             good, R"("tag")",
             R"("speech": {"Sounds/a.ogg": "كلام"}, "effects": {"Sounds/a.ogg": "sine 1 2 0.1 0.5"}, "tag")"),
         "bundle entry \"Sounds/a.ogg\" given twice"},
        {"video with screenshots",
         replace(VideoItem("video_000140"), R"("link")", R"("screenshots": [], "link")"),
         "a video has no \"screenshots\""},
        {"video without link", replace(VideoItem("video_000140"), R"("link")", R"("other")"),
         "missing \"link\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogItem item;
        std::vector<std::string> errors;
        // ParseItem works on the text it is given; no items/x.json is written to disk.
        EXPECT_FALSE(ParseItem(c.json, "items/x.json", item, errors));
        EXPECT_TRUE(AnyContains(errors, c.message)) << ::testing::PrintToString(errors);
    }
}

TEST_F(CatalogTest, ListsMustNameKnownItemsOnceAndInTheirOwnNode) {
    struct Case {
        const char* what;
        std::string games, stories, videos;
        const char* message;
    };
    // Each case replaces all three list files, with "[]" for the ones it is not about.
    const Case cases[] = {
        {"unknown item", R"(["game_000999"])", "[]", "[]", "game_000999 has no items/"},
        {"story in the games", R"(["story_000120"])", "[]", "[]", "does not belong"},
        {"video in the stories", "[]", R"(["video_000140"])", "[]", "does not belong"},
        {"listed twice", R"(["game_000110", "game_000110"])", "[]", "[]", "listed twice"},
        {"not a list", R"({"a": 1})", "[]", "[]", "Games.json: missing or not a JSON list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the item files and the valid lists first, then the next call overwrites the
        // lists with those of the case.
        WriteSampleCatalog();
        WriteLists(c.games, c.stories, c.videos);
        auto errors = LoadErrors();
        EXPECT_TRUE(AnyContains(errors, c.message)) << ::testing::PrintToString(errors);
    }
    // Valid lists are put back, because those of the last case would be refused on their own
    // account.
    WriteSampleCatalog();
    // The file is called 000111 while the item inside calls itself 000110.
    Write("items/game_000111.json", BundleItem("game_", "game_000110"));
    EXPECT_TRUE(AnyContains(LoadErrors(), "must be named after its item"));
}

TEST_F(CatalogTest, WithoutAListFileANodeListsItsKindsItemsInLevelIdOrder) {
    WriteSampleCatalog();
    Write("items/game_000150.json", BundleItem("game_", "game_000150"));
    // Videos.json stays, so the same load covers both ways of filling a node: from the items and
    // from a list file.
    for (const char* list : {"Games.json", "Stories.json"}) fs::remove(fs::path(folder()) / list);
    Catalog catalog;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadCatalog(folder(), catalog, errors)) << ::testing::PrintToString(errors);
    // The number decides across kinds: 110, 130, 150. Ordering the full names would put
    // game_000150 ahead of quiz_000130.
    EXPECT_EQ(catalog.games,
              (std::vector<std::string>{"game_000110", "quiz_000130", "game_000150"}));
    EXPECT_EQ(catalog.stories, std::vector<std::string>{"story_000120"});
    EXPECT_EQ(catalog.videos, std::vector<std::string>{"video_000140"}) << "its list file";
}

TEST_F(CatalogTest, TheMapTableAndTheItemsMatchBothWays) {
    const std::string nodes =
        "000010 | video_ | 0 | 0 | 0\n000110 | game_ | 0 | 0 | 1\n000120 | story_ | 0 | 0 | "
        "1\n000130 | quiz_ | 0 | 0 | 1\n";
    // Has the same name as the sample's quiz, so writing it replaces that file and changes the
    // item to one that must stay off the map.
    const std::string galleryOnlyQuiz = R"({"tag": "quiz_", "name": "quiz_000130", "map": false,
        "title": "t", "categories": ["c"], "description": "d", "thumbnail": "8x8 | none | none | -",
        "screenshots": ["8x8 | none | none | -", "8x8 | none | none | -"],
        "scenes": ["Assets/Bundles/quiz_000130/Quiz.unity"]})";
    // A character item has an episode in place of a thumbnail, link or scenes. None of the list
    // files names it; its map node is what refers to it.
    const std::string character =
        R"({"tag": "character_", "name": "character_000150", "title": "t",
            "episode": [{"text": "مرحبا", "picture": "rubo"}]})";
    struct Case {
        const char* what;
        std::string table;
        std::vector<std::pair<std::string, std::string>> extraItems;  // file -> text
        const char* message;                                          // "" when the catalog loads
    };
    // The gallery-only case off the map spells out its whole table, because `nodes` already
    // contains the quiz's id 000130.
    const Case cases[] = {
        {"every item on the map", nodes + "000140 | video_ | 0 | 0 | 1\n", {}, ""},
        {"an item without a node", nodes, {}, "video_000140 has no node on the map"},
        {"a node of another category",
         nodes + "000140 | story_ | 0 | 0 | 1\n",
         {},
         "video_000140 has no node"},
        {"a node without its item",
         nodes + "000140 | video_ | 0 | 0 | 1\n000170 | game_ | 0 | 0 | 1\n",
         {},
         "node 000170 has no item items/game_000170.json"},
        {"a gallery-only item off the map",
         "000010 | video_ | 0 | 0 | 0\n000110 | game_ | 0 | 0 | 1\n000120 | story_ | 0 | 0 | 1\n"
         "000140 | video_ | 0 | 0 | 1\n",
         {{"items/quiz_000130.json", galleryOnlyQuiz}},
         ""},
        {"a gallery-only item on the map",
         nodes + "000140 | video_ | 0 | 0 | 1\n",
         {{"items/quiz_000130.json", galleryOnlyQuiz}},
         "which is marked \"map\": false"},
        {"a character node and its episode",
         nodes + "000140 | video_ | 0 | 0 | 1\n000150 | character_ | 0 | 0 | 1\n",
         {{"items/character_000150.json", character}},
         ""},
        {"a character node without an episode",
         nodes + "000140 | video_ | 0 | 0 | 1\n000150 | character_ | 0 | 0 | 1\n",
         {},
         "node 000150 has no item items/character_000150.json"},
        {"an episode without lines",
         nodes + "000140 | video_ | 0 | 0 | 1\n",
         {{"items/character_000150.json",
           R"({"tag": "character_", "name": "character_000150", "title": "t", "episode": []})"}},
         "\"episode\" must list 1 to 8 lines"},
        {"a malformed table", nodes + "000140 | video_ | 0 | 0 | 2\n", {}, "map_nodes.txt: line 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Extra items of an earlier case must not survive. The case without an episode comes right
        // after the one that writes character_000150.json and would find its item if the folder
        // were kept.
        fs::remove_all(folder());
        WriteSampleCatalog();
        // `nodes` has a row for 000010 and the sample has no such item. It is not in Videos.json
        // either, and the catalog still has to load with it.
        Write("items/video_000010.json", VideoItem("video_000010"));
        // Comes after the sample, so that an extra item of the same name wins.
        for (const auto& [file, text] : c.extraItems) Write(file, text);
        Write("map_nodes.txt", c.table);
        Catalog catalog;
        std::vector<std::string> errors;
        // An empty message stands for a catalog that loads, so the expected result is derived from
        // it and needs no field of its own.
        EXPECT_EQ(LoadCatalog(folder(), catalog, errors), std::string(c.message).empty())
            << ::testing::PrintToString(errors);
        if (*c.message) {
            EXPECT_TRUE(AnyContains(errors, c.message)) << ::testing::PrintToString(errors);
        }
    }
    // A menu scene named after another level id.
    fs::remove_all(folder());
    WriteSampleCatalog();
    Write("items/video_000010.json", VideoItem("video_000010"));
    Write("map_nodes.txt", nodes + "000140 | video_ | 0 | 0 | 1\n");
    // Overwrites the sample game with one whose scene file starts with 000120. Items and table
    // match otherwise, which leaves the scene name as the reason for the refusal.
    Write("items/game_000110.json",
          BundleItem("game_", "game_000110",
                     R"(["Assets/Bundles/game_000110/000120_1_MainMenu.unity"])"));
    EXPECT_TRUE(AnyContains(LoadErrors(), "is not named after the level id 000110"));
}

// Loads the catalog kept in the source tree, so an item added there with a mistake fails this
// test. RUBO_SOURCE_DIR has to be set; without it the test fails at once.
TEST_F(CatalogTest, RepositoryCatalogLoadsAndListsEveryKind) {
    const char* source = std::getenv("RUBO_SOURCE_DIR");
    ASSERT_TRUE(source);
    Catalog catalog;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadCatalog((fs::path(source) / "content/catalog").string(), catalog, errors))
        << ::testing::PrintToString(errors);
    std::set<rubo::Game_Prefix_Categories> kinds;
    for (const auto& item : catalog.items) kinds.insert(item.tag);
    // The sets must be equal, so both losing the last item of a kind and adding an item of a new
    // kind require a change here.
    EXPECT_EQ(kinds, (std::set<rubo::Game_Prefix_Categories>{
                         rubo::Game_Prefix_Categories::game_, rubo::Game_Prefix_Categories::quiz_,
                         rubo::Game_Prefix_Categories::story_, rubo::Game_Prefix_Categories::video_,
                         rubo::Game_Prefix_Categories::mainarscene_,
                         rubo::Game_Prefix_Categories::character_}));
    EXPECT_FALSE(catalog.games.empty());
    EXPECT_FALSE(catalog.stories.empty());
    EXPECT_FALSE(catalog.videos.empty());
}

TEST_F(CatalogTest, ToolRefusesAnUnsafeCatalogWithAClearMessageAndNonZeroStatus) {
    // RUBO_BINARY_DIR, else the build folder above this test binary's folder.
    const char* env = std::getenv("RUBO_BINARY_DIR");
    // /proc/self/exe links to the running test. The first parent_path drops the file name and the
    // second its folder, so build/tests/x gives build.
    std::string binary =
        env ? env : fs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
    Write("items/game_000110.json", BundleItem("game_", "game_000110"));
    WriteLists(R"(["game_000110", "a/../b"])", "[]", "[]");
    fs::path err = fs::path(dataDir()) / "stderr.txt";
    fs::path out = fs::path(dataDir()) / "out";
    // The folder paths are in single quotes for the shell, and stderr goes to a file because
    // std::system returns nothing but a status.
    std::string command = binary + "/rubo-content build --out '" + out.string() + "' --catalog '" +
                          folder() + "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    // A command that could not be started also gives a non-zero status, so the message check below
    // is what ties the failure to the catalog.
    EXPECT_NE(status, 0);
    auto message = engine::File::ReadAllText(err.string());
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("unsafe catalog name \"a/../b\""), std::string::npos) << *message;
    EXPECT_FALSE(fs::exists(out)) << "nothing is built from a refused catalog";
}

}  // namespace
