/*
 * Derives every name of a content item from its category tag, its catalog name and a base address,
 * and compares the results with a table. The local file names and their addresses are then read
 * from the same kind of derived object. A separate check decides which names may be used as
 * content names at all.
 */
#include "content/content_naming.h"

#include <gtest/gtest.h>

using namespace rubo;
using T = Game_Prefix_Categories;

namespace {

TEST(ContentNaming, EveryTagDerivesItsNames) {
    struct Case {
        T tag;
        std::string catalog, ref, prefix, full, folder, url;
    };
    // The base ends in a slash and the derivation adds its own, so the expected addresses have two
    // slashes before the folder.
    const std::string base = "gs://b/";
    // Games, quizzes and stories get a prefix, as in "gm_An_" + "game_000110". The other three
    // tags have an empty prefix, so their full name equals the catalog name.
    const Case cases[] = {
        {T::game_, "game_000110", "000110", "gm_An_", "gm_An_game_000110", "Games",
         "gs://b//Games/game_000110/gm_An_game_000110"},
        {T::quiz_, "quiz_000050", "000050", "qz_An_", "qz_An_quiz_000050", "Quizzes",
         "gs://b//Quizzes/quiz_000050/qz_An_quiz_000050"},
        {T::story_, "story_000020", "000020", "st_An_", "st_An_story_000020", "Stories",
         "gs://b//Stories/story_000020/st_An_story_000020"},
        {T::mainarscene_, "mainarscene_000300", "000300", "", "mainarscene_000300", "Magazines",
         "gs://b//Magazines/mainarscene_000300/mainarscene_000300"},
        {T::character_, "character_000900", "000900", "", "character_000900", "Character",
         "gs://b//Character/character_000900/character_000900"},
        {T::video_, "video_000040", "000040", "", "video_000040", "Videos",
         "gs://b//Videos/video_000040/video_000040"},
    };
    for (const auto& c : cases) {
        ContentNames n = DeriveContentNames(c.tag, c.catalog, base);
        EXPECT_EQ(n.contentRef, c.ref) << c.catalog;
        EXPECT_EQ(n.content_Prefix, c.prefix) << c.catalog;
        EXPECT_EQ(n.contentName, c.full) << c.catalog;
        EXPECT_EQ(n.categoryPath, c.folder) << c.catalog;
        EXPECT_EQ(n.contentUrl, c.url) << c.catalog;
        // The key is built from the number without the tag, giving "000110stars" for game_000110.
        EXPECT_EQ(n.StarsKey(), c.ref + "stars") << c.catalog;
    }
}

TEST(ContentNaming, LocalFileNames) {
    ContentNames n = DeriveContentNames(T::game_, "game_000110", "gs://b/");
    EXPECT_EQ(n.ThumbnailFile(), "thumbnail_game_000110.png");
    EXPECT_EQ(n.ScreenshotFile(0), "screenshot0_game_000110.png");
    EXPECT_EQ(n.ScreenshotFile(1), "screenshot1_game_000110.png");
    EXPECT_EQ(n.InfoFile(), "info_game_000110.txt");
    EXPECT_EQ(n.FileUrl(n.ThumbnailFile()), "gs://b//Games/game_000110/thumbnail_game_000110.png");
}

TEST(ContentNaming, OnlyLettersDigitsAndUnderscoreAreSafe) {
    for (const char* ok : {"game_000110", "gm_An_game_000110", "Video9"})
        EXPECT_TRUE(IsSafeContentName(ok)) << ok;
    // Dots and slashes are refused because they could lead a path out of the data directory.
    // Arabic letters fail as well, since letters here means ASCII, and so does a valid name
    // followed by a newline.
    for (const char* bad :
         {"", "..", "../settings.db", "game/000110", "game 1", "a.b", "لعبة", "game_000110\n"})
        EXPECT_FALSE(IsSafeContentName(bad)) << bad;
}

}  // namespace
