/*
 * Plays the flags game from its real bundle and checks its stars, its phases and its world map. A
 * country passes through phase 0 for its name, 1 for its capital and 2 for its flag's colours;
 * phase 3 comes after the flag. Country and phase live in static fields that outlast a scene load,
 * so a test jumps ahead by setting them and loading the play scene again. Saved stars decide which
 * countries the menu opens, so the tests write them or read them back at set moments.
 */
#include "minigames/flags_game/flags_game.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"
#include "support/bundle_scene_test.h"
#include "support/scene_objects.h"

using namespace engine;

namespace rubo {
namespace {

const std::string kLevelId = "000210";
const std::string kItem = "game_" + kLevelId;
const std::string kPlayScene = "000210_2_MainGame";

class FlagsGameSceneTest : public rubo_test::BundleSceneTest {
protected:
    void SetUp() override {
        BundleSceneTest::SetUp();
        // These statics outlive a test, so without the reset a test would begin in the country and
        // phase where the last one stopped.
        Flags_Game_Possibiliy_Manager::levelIndex = 0;
        Flags_Game_Possibiliy_Manager::levelPhase = 0;
        Game_Over_Manager::ResetStatics();
    }
    // Presses the button directly, without a pointer, and runs one frame so that the press takes
    // effect before the caller looks. A missing button fails with its path.
    void Tap(const std::string& path) {
        Button* b = ButtonAt(path);
        ASSERT_TRUE(b) << path;
        b->Press();
        driver.Frame();
    }
    Flags_Game_Possibiliy_Manager* Game() {
        return GameObject::FindObjectOfType<Flags_Game_Possibiliy_Manager>();
    }
    Flags_Game_Menu_Manager* Menu() {
        return GameObject::FindObjectOfType<Flags_Game_Menu_Manager>(true);
    }
    // The menu's country `n` opened and played.
    void PlayCountry(int n) {
        Tap("Canvas/PlayBtn");
        driver.Seconds(0.5f);
        Tap("Canvas/MapPanel/World/Country" + std::to_string(n));
        Tap("Canvas/CountryPanel/Card/PlayBtn");
        // Loading takes a varying number of frames, so the wait is for the scene's name. The two
        // frames after it let the new scene's objects start.
        ASSERT_TRUE(
            driver.Until([] { return SceneManager::GetActiveScene().name() == kPlayScene; }, 60));
        driver.Frames(2);
    }
    // The answer slot holding the right answer, and a wrong one.
    std::pair<int, int> Slots() {
        // Looks the right answer up instead of assuming its slot. A later wrong slot replaces an
        // earlier one: with the right answer in slot 0, wrong ends as 2. Either stays -1 when no
        // such answer is found, so callers check before tapping.
        int right = -1, wrong = -1;
        for (int i = 0; i < 3; ++i) {
            auto* go =
                GameObject::Find(Place() + std::to_string(i) + "/Answer" + std::to_string(i));
            auto* a = go ? go->GetComponent<Flags_Game_Possiblity>() : nullptr;
            if (!a) continue;
            (a->isCorrectAnswer ? right : wrong) = i;
        }
        return {right, wrong};
    }
    // The name phase and the later one keep their answers under different parents, so the path
    // follows the current phase. Slots and TapAnswer both build on it and must be called in the
    // phase they are meant for.
    std::string Place() const {
        return Flags_Game_Possibiliy_Manager::levelPhase == 0 ? "Canvas/Board/PlaceA"
                                                              : "Canvas/Board/PlaceB";
    }
    void TapAnswer(int slot) {
        Tap(Place() + std::to_string(slot) + "/Answer" + std::to_string(slot));
    }
    std::string StarsKey(int country) { return Game_Results::StarsKey(kLevelId, country); }
};

TEST_F(FlagsGameSceneTest, ANameWithOneWrongPickTwiceGivesTwoStarsAndNextAsksTheCapital) {
    auto bundle = StartItem(kItem);
    ASSERT_TRUE(bundle);
    PlayCountry(0);
    auto [right, wrong] = Slots();
    ASSERT_GE(right, 0);
    ASSERT_GE(wrong, 0);
    // The first wrong pick takes one of the three stars.
    TapAnswer(wrong);
    TapAnswer(wrong);  // one press per answer: the second costs nothing
    EXPECT_EQ(Game()->starsCount(), 2);
    TapAnswer(right);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    // Winning is flagged at once, but the stars are read only after two seconds, when the win has
    // been played out and saved.
    driver.Seconds(2);
    EXPECT_EQ(PlayerPrefs::GetInt(StarsKey(0)), 2);

    Tap("Canvas/LevelCompletePanel/Card/NextBtn");
    // The phase is static and can change before the new scene stands, so the wait also asks for an
    // answer slot of the capital's question.
    ASSERT_TRUE(driver.Until(
        [] {
            return Flags_Game_Possibiliy_Manager::levelPhase == 1 &&
                   GameObject::Find("Canvas/Board/PlaceB0/Answer0");
        },
        60));
    EXPECT_EQ(TextOf("Canvas/Board/QuizPanel/B_Question"), "ما هي عاصمة فرنسا؟ ");
    EXPECT_EQ(PlayerPrefs::GetInt(StarsKey(0)), 2) << "phase B keeps the earned stars";
    bundle->Unload(false);
}

TEST_F(FlagsGameSceneTest, LeavingAReplayInPhaseBOrCKeepsTheStarsAndTheNextCountryOpen) {
    for (int phase : {1, 2}) {
        SCOPED_TRACE(phase);
        // Stars stored before the game starts make this a replay: country 0 counts as found and
        // country 1 as reached.
        PlayerPrefs::SetInt(StarsKey(0), 3);
        auto bundle = StartItem(kItem);
        ASSERT_TRUE(bundle);
        PlayCountry(0);
        // Jumps straight to the capital or the flag, so that the level is left halfway through,
        // without a win in this round.
        Flags_Game_Possibiliy_Manager::levelPhase = static_cast<uint8_t>(phase);
        SceneManager::LoadScene(kPlayScene);
        driver.Frames(3);
        Tap("Canvas/PauseBtn");
        driver.Seconds(0.5f);
        Tap("Canvas/PausePanel/Card/HomeBtn");
        ASSERT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == "000210_1_MainMenu"; }, 60));
        driver.Frames(2);
        EXPECT_EQ(PlayerPrefs::GetInt(StarsKey(0)), 3);
        ASSERT_TRUE(Menu());
        EXPECT_EQ(int{Menu()->reachedCountry}, 1) << "country 1 stays open";
        Menu()->SelectCountry(0);
        EXPECT_EQ(TextOf("Canvas/CountryPanel/Card/Name"), "فرنسا");
        // Country 1 is reached but not yet found: its name stays hidden behind question marks,
        // while its play button is offered.
        Menu()->SelectCountry(1);
        EXPECT_EQ(TextOf("Canvas/CountryPanel/Card/Name"), "؟؟؟");
        EXPECT_TRUE(rubo_test::Obj("Canvas/CountryPanel/Card/PlayBtn")->activeSelf())
            << "country 1 is open";
        Menu()->SelectCountry(2);
        EXPECT_FALSE(rubo_test::Obj("Canvas/CountryPanel/Card/PlayBtn")->activeSelf())
            << "a locked country offers no play button";
        bundle->Unload(false);
    }
}

TEST_F(FlagsGameSceneTest, TheFlagIsColouredPartByPartAndTheRightColoursWin) {
    auto bundle = StartItem(kItem);
    ASSERT_TRUE(bundle);
    PlayCountry(0);
    Flags_Game_Possibiliy_Manager::levelPhase = 2;
    SceneManager::LoadScene(kPlayScene);
    driver.Frames(3);
    Flags_Game_Possibiliy_Manager* game = Game();
    ASSERT_TRUE(game && game->colouring);
    // Four colours are offered although the flag has three parts, so one of them fits nowhere.
    ASSERT_EQ(game->finalRandomColorIndexes.size(), 4u);
    auto* flag = GameObject::Find("Canvas/Board/Flag0")->GetComponent<Flags_Game_Flag>();
    ASSERT_TRUE(flag);
    // One digit per part, each an index into the palette: part 0 has '2', and '2' - '0' gives
    // palette entry 2.
    const std::string combination = game->table.countries[0].combination;  // France: 2 1 0
    // The first stripe (blue) stands at the flagpole, on the left, as in the flag's picture.
    ASSERT_EQ(flag->imgParts.size(), 3u);
    EXPECT_LT(flag->imgParts[0]->rectTransform()->anchoredPosition.x,
              flag->imgParts[2]->rectTransform()->anchoredPosition.x);
    // First the flag is shown, in the shape of the parts to colour: its stripes in their
    // colours; then it fades out and the parts wait, each outlined by the dark stroke behind.
    Image* full = flag->FullFlagImg.get();
    ASSERT_TRUE(full && full->gameObject()->activeInHierarchy());
    for (size_t part = 0; part < combination.size(); ++part) {
        auto* stripe = full->transform()->Find("Stripe" + std::to_string(part));
        ASSERT_TRUE(stripe) << part;
        EXPECT_EQ(stripe->GetComponent<Image>()->color.r,
                  game->table.palette[combination[part] - '0'].r);
        EXPECT_EQ(stripe->gameObject()->rectTransform()->anchoredPosition,
                  flag->imgParts[part]->rectTransform()->anchoredPosition);
        EXPECT_LT(flag->imgParts[part]->rectTransform()->sizeDelta.x,
                  stripe->gameObject()->rectTransform()->sizeDelta.x)
            << "a gap around each part";
    }
    // The complete flag needs this long to be shown and to fade out; only then are the parts
    // looked at.
    driver.Seconds(2.2f);
    EXPECT_FALSE(full->gameObject()->activeInHierarchy());
    // Unpainted parts are told apart from painted ones, a white stripe too.
    for (size_t part = 0; part < combination.size(); ++part)
        EXPECT_NE(flag->imgParts[part]->color, game->table.palette[combination[part] - '0'])
            << part;
    for (size_t part = 0; part < combination.size(); ++part) {
        // The colour is chosen first and the part second, because the part takes the colour
        // selected at that moment. The waits let each animation get far enough: a part tapped too
        // early, or read before its flash peaks, would not show the new colour.
        game->Color_Btn_Click(combination[part] - '0');
        driver.Seconds(0.3f);  // the button slides out
        flag->Part_Btn_Select(static_cast<int>(part));
        driver.Seconds(0.6f);  // painted at the flash's first peak
        EXPECT_EQ(game->colouring->selectedCombination()[part], combination[part]);
        EXPECT_EQ(flag->imgParts[part]->color.r, game->table.palette[combination[part] - '0'].r);
    }
    // The game is over once the last part is painted right, with no check button to press. No
    // wrong colour was used, so all three stars are saved.
    EXPECT_TRUE(Game_Over_Manager::isOver);
    driver.Seconds(2);
    EXPECT_EQ(PlayerPrefs::GetInt(StarsKey(0)), 3);
    bundle->Unload(false);
}

TEST_F(FlagsGameSceneTest, AfterTheLastCountrysFlagTheGameIsFinishedAndTheMenuReturns) {
    auto bundle = StartItem(kItem);
    ASSERT_TRUE(bundle);
    PlayCountry(0);
    // Every one of the ten countries gets its stars, so none is left to open when the last flag is
    // done.
    for (int c = 0; c < 10; ++c) PlayerPrefs::SetInt(StarsKey(c), 3);
    // Index 9 is the last country and phase 3 the step after its flag, so loading the play scene
    // has no further country to show and leads back to the menu.
    Flags_Game_Possibiliy_Manager::levelIndex = 9;
    Flags_Game_Possibiliy_Manager::levelPhase = 3;
    SceneManager::LoadScene(kPlayScene);
    ASSERT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == "000210_1_MainMenu"; }, 60));
    // The reached levels are kept together in one string, so the test searches it for this level's
    // id instead of comparing the whole.
    EXPECT_NE(PlayerPrefs::GetString(Constants::LEVEL_REACHED).find(kLevelId), std::string::npos);
    EXPECT_EQ(Flags_Game_Possibiliy_Manager::levelPhase, 0);
    driver.Frames(2);
    ASSERT_TRUE(Menu());
    // Nine is the highest index: the count of found countries, 10, would point past the last disc.
    EXPECT_EQ(int{Menu()->reachedCountry}, 9)
        << "with every country found the arrow is over the last";
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo

namespace rubo {
namespace {

// Every country's disc stands on the drawn world map (not beside it, nor off the screen),
// and no two discs cover each other so much that a finger cannot tell them apart.
TEST_F(FlagsGameSceneTest, TheCountriesStandApartOnTheDrawnMap) {
    auto bundle = StartItem(kItem);
    ASSERT_TRUE(bundle);
    Tap("Canvas/PlayBtn");
    driver.Seconds(0.5f);
    // One way back over the map: the menu's own back button, above it.
    EXPECT_FALSE(GameObject::Find("Canvas/MapPanel/BackBtn"));
    EXPECT_TRUE(GameObject::Find("Canvas/QuitBtn"));
    // The picture is square with empty margins, so the drawn map is a smaller box around the same
    // centre. For a picture 1000 wide, it is 555 by 432 and begins 222.5 from the left and 284
    // from the vertical edge.
    const Rect world = rubo_test::Obj("Canvas/MapPanel/World")->rectTransform()->WorldRect();
    // The map spans 0.555 of its square picture's width and 0.432 of its height.
    const Rect map{world.center().x - world.width * 0.555f / 2,
                   world.center().y - world.height * 0.432f / 2, world.width * 0.555f,
                   world.height * 0.432f};
    std::vector<Rect> discs;
    for (int i = 0; i < 10; ++i) {
        GameObject* disc = rubo_test::Obj("Canvas/MapPanel/World/Country" + std::to_string(i));
        ASSERT_TRUE(disc) << i;
        discs.push_back(disc->rectTransform()->WorldRect());
        const Vector2 c = discs.back().center();
        // Only the centre has to lie on the map, so a disc near a coast may reach over its border;
        // the lines below hold its edges to the screen.
        EXPECT_TRUE(map.Contains(c)) << "country " << i << " at " << c.x << "," << c.y;
        EXPECT_GE(discs.back().xMin(), 0) << i;
        EXPECT_LE(discs.back().xMax(), static_cast<float>(Screen::width())) << i;
        EXPECT_LE(discs.back().yMax(), static_cast<float>(Screen::height())) << i;
    }
    // The inner loop starts after a, so each pair is compared once, 45 pairs for ten discs. Discs
    // may overlap slightly: with a width of 100, their centres must be at least 90 apart.
    for (size_t a = 0; a < discs.size(); ++a)
        for (size_t b = a + 1; b < discs.size(); ++b)
            EXPECT_GE(Vector2::Distance(discs[a].center(), discs[b].center()),
                      0.9f * discs[a].width)
                << a << " and " << b;
    bundle->Unload(false);
}

}  // namespace
}  // namespace rubo
