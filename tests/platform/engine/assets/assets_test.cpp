/*
 * Checks how assets are found by name, cached, and supplied by folders or by provider callbacks.
 * The fixture adds the test's data folder to the search paths, so a file written there can be
 * loaded by its relative name. Tests write files or register a provider, load through Assets, and
 * compare contents, shared pointers and log messages. Some then change the source, by rewriting a
 * file, removing a provider or resetting the engine, and load the same name again.
 */
#include "platform/engine/assets/assets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

class AssetsTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Assets::AddSearchPath(dataDir());
    }
    void WritePicture(const std::string& file, Color32 colour, int w = 4, int h = 2) {
        // An ASSERT here leaves just this helper; the calling test carries on and would fail at
        // its own load.
        ASSERT_TRUE(SaveTextureAsPNG(Texture2D(w, h, colour), dataDir() + "/" + file));
    }
};

TEST_F(AssetsTest, PictureIsFoundWithOrWithoutItsExtensionAndCached) {
    WritePicture("ui/star.png", {255, 0, 0, 255}, 6, 3);
    auto t = Assets::LoadTexture("ui/star");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->name, "star");
    // Comparing the pointers shows that the second load returned the same texture and did not
    // decode the file again.
    EXPECT_EQ(Assets::LoadTexture("ui/star"), t);
    EXPECT_TRUE(Assets::LoadTexture("ui/star.png"));
    auto sprite = Assets::LoadSprite("ui/star");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), t);
    EXPECT_FLOAT_EQ(sprite->rect().width, 6);
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(Assets::LoadSprite("ui/star"), sprite);
    // Finding a name without its extension may take several tries, and those must not be logged as
    // missing.
    EXPECT_FALSE(log.Contains("asset not found"));
}

TEST_F(AssetsTest, MissingAssetsLogTheirNameAndGiveEmptyResults) {
    struct Case {
        const char* name;
        // The loaders return different types, so each call is wrapped to answer the same yes-or-no
        // question.
        std::function<bool()> empty;
    };
    std::vector<Case> cases = {
        {"no_texture", [] { return !Assets::LoadTexture("no_texture"); }},
        {"no_sprite", [] { return !Assets::LoadSprite("no_sprite"); }},
        {"no_text", [] { return !Assets::LoadText("no_text"); }},
        {"no_sound", [] { return !Assets::LoadAudio("no_sound"); }},
        {"no_bytes.bin", [] { return !Assets::LoadBytes("no_bytes.bin"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("asset not found: ") + c.name));
    }
}

TEST_F(AssetsTest, UnreadablePictureGivesNoTextureAndIsNotCachedAsOne) {
    ASSERT_TRUE(File::WriteAllText(dataDir() + "/broken.png", "not really a png"));
    EXPECT_FALSE(Assets::LoadTexture("broken"));
    EXPECT_TRUE(log.Contains("broken"));
    // The same path now holds a good picture. Had the failure been remembered, the next load would
    // still come back empty.
    WritePicture("broken.png", {0, 255, 0, 255});
    EXPECT_TRUE(Assets::LoadTexture("broken")) << "a fixed file is read again";
}

TEST_F(AssetsTest, TextAndSoundAssetsCarryTheirBytes) {
    ASSERT_TRUE(File::WriteAllText(dataDir() + "/story/times.txt", "0.5\n1.25\n"));
    // These bytes are no complete sound file, so the load passes only if it hands them on without
    // decoding.
    ASSERT_TRUE(File::WriteAllText(dataDir() + "/pop.ogg", "OggS...."));
    auto text = Assets::LoadText("story/times");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "0.5\n1.25\n");
    auto sound = Assets::LoadAudio("pop");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->path, dataDir() + "/pop.ogg");
    EXPECT_EQ(std::string(sound->bytes.begin(), sound->bytes.end()), "OggS....");
}

TEST_F(AssetsTest, ProvidersComeBeforeFoldersUntilRemoved) {
    WritePicture("card.png", {255, 0, 0, 255});
    Bytes blue = EncodeToPNG(Texture2D(1, 1, {0, 0, 255, 255}));
    std::vector<std::string> asked;
    // The provider is asked with the extension included, such as "card.png" for "card". Returning
    // nullopt passes the search on to the folders.
    int id = Assets::AddProvider([&](const std::string& name) -> std::optional<Bytes> {
        asked.push_back(name);
        if (name == "card.png") return blue;
        if (name == "words.txt") return Bytes{'q', 'a', 'l', 'a', 'm'};
        return std::nullopt;
    });
    EXPECT_EQ(Assets::LoadTexture("card")->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Assets::LoadText("words")->text(), "qalam");
    EXPECT_EQ(Assets::LoadAudio("words.txt")->path, "") << "provider data has no path";
    Assets::RemoveProvider(id);
    // The blue picture was loaded under this name a moment ago, so red shows that removal also
    // stops the cached provider result from being used.
    EXPECT_EQ(Assets::LoadTexture("card")->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_FALSE(Assets::LoadText("words"));
    EXPECT_NE(std::find(asked.begin(), asked.end(), "card.png"), asked.end());
}

TEST_F(AssetsTest, EngineResetDropsProvidersAndAddedFolders) {
    // This provider answers every name, so the load after the reset can be empty only if the
    // provider and its cached text are both gone.
    Assets::AddProvider([](const std::string&) { return Bytes{'x'}; });
    ASSERT_TRUE(Assets::LoadText("anything"));
    Engine::Reset();
    EXPECT_FALSE(Assets::LoadText("anything"));
    auto paths = Assets::searchPaths();
    EXPECT_EQ(std::find(paths.begin(), paths.end(), dataDir()), paths.end());
}

TEST_F(AssetsTest, GeneratedArtIsFoundByDefault) {
    auto paths = Assets::searchPaths();
    EXPECT_NE(std::find_if(paths.begin(), paths.end(),
                           [](const std::string& p) { return p.ends_with("/generated/art"); }),
              paths.end());
    // These are loaded from the real art folder, so the pictures must have been generated before
    // this test runs.
    for (const char* name : {"rubo", "logo", "button_play", "star_filled", "lock"}) {
        SCOPED_TRACE(name);
        auto t = Assets::LoadTexture(name);
        ASSERT_TRUE(t);
        EXPECT_GT(t->width(), 1);
    }
}

}  // namespace
