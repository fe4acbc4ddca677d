/*
 * Plays the game's real scenes from their bundles, with queued pointer moves and presses as the
 * player's finger and frames run one by one. The fixture opens a bundle, picks the level through
 * static fields and loads the play scene; the tests then cut fruits and read back health, score,
 * panels and stored stars. Much of the state is static or kept in PlayerPrefs and outlives a scene
 * load, so it has to be set before the scene that reads it opens. A second fixture, built on the
 * first, does the same for the menu, whose entries are fruits to slice.
 */
#include <algorithm>
#include <set>

#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_results.h"
#include "minigames/fruit_cutting/fruit_cutting_game.h"
#include "minigames/fruit_cutting/fruit_cutting_menu.h"
#include "platform/engine/application.h"
#include "platform/engine/audio/audio_backend.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/settings_store.h"
#include "support/bundle_scene_test.h"
#include "support/scene_objects.h"

using namespace engine;

namespace rubo {
namespace {

using Manager = Tarinee_FruityNumbers_Manager;
using FruitScript = Tarinee_FruityNumbers_Fruit_Script;

// Holds the bundle under test and the gestures the tests share. The helpers look objects up afresh
// on each call, because a scene load replaces them.
class FruitCuttingSceneTest : public rubo_test::BundleSceneTest {
protected:
    // The combo count and the tutorial flag are static, so a value left by an earlier test would
    // carry over into this one.
    void SetUp() override {
        BundleSceneTest::SetUp();
        Manager::ResetStatics();
        Trainee_FruityNumbers_UiManager::istutorial = false;
    }
    static Manager* Game() { return GameObject::FindObjectOfType<Manager>(); }
    static std::string Active() { return SceneManager::GetActiveScene().name(); }
    // A destroyed object can still be found for a while, so those already marked are left out;
    // otherwise a cut fruit would count as flying.
    static std::vector<FruitScript*> Fruits() {
        std::vector<FruitScript*> out;
        for (auto* f : GameObject::FindObjectsOfType<FruitScript>())
            if (!f->gameObject()->destroyed()) out.push_back(f);
        return out;
    }
    // Pointer input is queued in screen points while the tests think in world points. A scene with
    // a main camera must be open.
    static Vector2 ScreenOf(Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A stroke of the finger from `a` to `b` (world points) over `frames` frames.
    void Stroke(Vector3 a, Vector3 b, int frames = 20) {
        // The move comes before the press so that the stroke starts at `a` and not wherever the
        // last one ended.
        Input::QueuePointerMove(ScreenOf(a));
        Input::QueuePointerDown(ScreenOf(a));
        driver.Frame();
        // One step to a frame, so `frames` sets the knife's speed: from x = -6 to 6 in 30 frames
        // is 0.4 units a frame. With the press and the release the whole stroke takes frames + 2
        // frames.
        for (int i = 1; i <= frames; ++i) {
            Input::QueuePointerMove(ScreenOf(Vector3::Lerp(a, b, static_cast<float>(i) / frames)));
            driver.Frame();
        }
        Input::QueuePointerUp(ScreenOf(b));
        driver.Frame();
    }
    // A tap near the screen's corner, for panels that react to a press anywhere. Down and up fall
    // in separate frames so that both are seen.
    void Press() {
        Input::QueuePointerMove({5, 5});
        Input::QueuePointerDown({5, 5});
        driver.Frame();
        Input::QueuePointerUp({5, 5});
        driver.Frame();
    }
    // The addition game's play scene at `level`, its tutorial already seen.
    void StartLevel(int level, bool isLevel = true) {
        // Stored before the item starts: with the first opening marked as done, the bundle stays
        // on its menu instead of going to the tutorial.
        PlayerPrefs::SetInt("FIRSTTIMEOPENING_Add", 0);
        bundle = StartItem("game_000120");
        ASSERT_EQ(Active(), "000120_1_MainMenu");
        // Both statics must be in place before the play scene loads, since they choose its table
        // row and its mode.
        Game_Over_Manager::levelIndex = level;
        Game_Over_Manager::isLevel = isLevel;
        ASSERT_TRUE(SceneManager::LoadScene("000120_2_MainGame"));
        driver.Frames(2);
        ASSERT_TRUE(Game());
    }
    // The fruits of the current wave once every one of them is in the air with its number.
    std::vector<FruitScript*> Wave() {
        const int count = Game()->_listLenth;
        // The result of the wait is not checked here, so after 400 frames the list may be short;
        // callers assert its size before they index it.
        driver.Until([&] { return static_cast<int>(Fruits().size()) >= count; }, 400);
        driver.Frames(2);
        return Fruits();
    }
    // Slices the fruit that carries the answer, the moment it is above the middle of the screen.
    bool SliceTheAnswer() {
        FruitScript* answer = nullptr;
        // The question can change between waves, so the number is compared with the game's current
        // result on each frame. The wait gives up after 900 frames and returns false.
        if (!driver.Until(
                [&] {
                    for (auto* f : Fruits())
                        if (f->myNumber == Game()->result && f->transform()->position().y > -1.5f)
                            answer = f;
                    return answer != nullptr;
                },
                900))
            return false;
        // The position is read once, just before the stroke. The fruit goes on moving, so the
        // stroke is steep and takes only two steps: 1.2 units high and 0.4 wide around that point.
        const Vector3 at = answer->transform()->position();
        Stroke(at + Vector3{-0.2f, 0.6f, 0}, at + Vector3{0.2f, -0.6f, 0}, 2);
        return true;
    }
    std::shared_ptr<AssetBundle> bundle;
};

TEST_F(FruitCuttingSceneTest, TheFirstOpeningOfEachVariantStartsItsOwnTutorial) {
    bundle = StartItem("game_000120");
    ASSERT_TRUE(driver.Until([] { return Active() == "000120_2_MainGame"; }, 120));
    // The default asked for is 1, so a 0 can only come from a stored value. The other variant's
    // key must stay absent, which shows that the openings are counted separately.
    EXPECT_EQ(PlayerPrefs::GetInt("FIRSTTIMEOPENING_Add", 1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("FIRSTTIMEOPENING_Minus"));
    EXPECT_TRUE(Trainee_FruityNumbers_UiManager::istutorial);
    EXPECT_TRUE(Game_Over_Manager::isLevel);
    driver.Frames(2);
    EXPECT_TRUE(rubo_test::Obj("Canvas/TutorialPanel")->activeSelf());
    EXPECT_TRUE(Fruits().empty()) << "the wave waits for the press";

    // Row 1, question 2 of the table: 2+3.
    Press();
    EXPECT_FALSE(rubo_test::Obj("Canvas/TutorialPanel")->activeSelf());
    EXPECT_EQ(Game()->result, 5);
    // The wave's fruits come 0.2 to 0.8 s apart; each freezes 1 s after it is thrown and the
    // hand comes 0.5 s later to the right one.
    GameObject* hand = nullptr;
    // The predicate also stores what it finds, so `hand` is set when the wait ends early and null
    // when it runs out.
    driver.Until([&] { return (hand = GameObject::Find("PointingHand")) != nullptr; }, 60 * 4);
    ASSERT_TRUE(hand) << "the hand points at the right fruit once the wave froze";
    driver.Frames(2);
    FruitScript* answer = nullptr;
    // Freezing is seen as the body turned kinematic. It is checked on the whole wave, since the
    // hand should come only after the last fruit has stopped.
    for (auto* f : Fruits()) {
        EXPECT_TRUE(f->GetComponent<Rigidbody2D>()->isKinematic());
        if (f->myNumber == 5) answer = f;
    }
    ASSERT_TRUE(answer);
    EXPECT_LT(Vector3::Distance(hand->transform()->position(), answer->transform()->position()),
              0.01f);
    // The fruit is frozen, so a level stroke through its centre is enough; no allowance for its
    // flight is needed.
    const Vector3 at = answer->transform()->position();
    Stroke(at + Vector3{-0.5f, 0, 0}, at + Vector3{0.5f, 0, 0}, 4);
    EXPECT_FALSE(Trainee_FruityNumbers_UiManager::istutorial);
    ASSERT_TRUE(driver.Until([] { return Active() == "000120_1_MainMenu"; }, 240));
    EXPECT_GE(driver.framesRun(), 0);

    // The subtraction game still has its own first opening.
    bundle->Unload(false);
    // PlayerPrefs are kept across the two bundles, so the addition key is already 0 here and the
    // subtraction tutorial must start from its own key.
    bundle = StartItem("game_000250");
    ASSERT_TRUE(driver.Until([] { return Active() == "000250_2_MainGame"; }, 120));
    EXPECT_EQ(PlayerPrefs::GetInt("FIRSTTIMEOPENING_Minus", 1), 0);
}

TEST_F(FruitCuttingSceneTest, EachBundleIsItsVariantWithSixLevels) {
    struct Case {
        const char* item;
        const char* game;
        EquationType type;
        const char* tutorialQuestion;  // row 1, question 2 of its table
    };
    const Case cases[] = {{"game_000120", "000120", EquationType::ADDITION, "2+3"},
                          {"game_000250", "000250", EquationType::MINUS, "2-5"},
                          {"game_000350", "000350", EquationType::MULTIPLY, "2×2"}};
    // No first opening is marked as seen, so each bundle goes straight to its tutorial and the
    // question can be read before any press.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        bundle = StartItem(c.item);
        // The play scene's name is built from the game's number, "000120" giving
        // "000120_2_MainGame", so a bundle that opens another variant's scene fails here.
        ASSERT_TRUE(
            driver.Until([&] { return Active() == std::string(c.game) + "_2_MainGame"; }, 120));
        driver.Frames(2);
        ASSERT_TRUE(Game());
        EXPECT_EQ(Game()->_equationType, c.type);
        EXPECT_EQ(Game()->_listOfResults.resultList.size(), 6u);
        EXPECT_EQ(Game()->equationText, c.tutorialQuestion);
        // The bundle is released before the next one is started in the same variable.
        bundle->Unload(false);
    }
}

TEST_F(FruitCuttingSceneTest, ALevelOfSixRightCutsWinsThreeStars) {
    StartLevel(0);
    // Level 0 starts at difficulty 0, where a question has one operand, so the card shows the bare
    // number 3.
    EXPECT_EQ(TextOf("Canvas/Board/EquationCard/Equation"),
              Fruity_Numbers_Rules::Display_Text("3"));
    for (int question = 0; question < 6; ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(SliceTheAnswer());
        // Health starts at 2 and drops with each mistake; checking it after each cut names the
        // question at which one was lost.
        EXPECT_EQ(Game()->_health, 2);
    }
    ASSERT_TRUE(driver.Until([] { return Game_Over_Manager::isOver; }, 900));
    // The default -1 tells a missing entry from a stored count. Three stars need the full health
    // of 2 at the end.
    EXPECT_EQ(PlayerPrefs::GetInt(Game_Results::StarsKey("000120", 0), -1), 3);
    EXPECT_TRUE(rubo_test::Obj("Canvas/LevelCompletePanel/Card/WinTxt")->activeSelf());
}

// A young child takes its time: it finds the answer three seconds after the fruit was thrown,
// and slices it where it is then, on the screen.
TEST_F(FruitCuttingSceneTest, ASlowSteadyPlayerWinsTheFirstLevel) {
    StartLevel(0);
    for (int question = 0; question < 6; ++question) {
        SCOPED_TRACE(question);
        FruitScript* answer = nullptr;
        // Ends on the frame in which the answer first appears, so the three seconds below run from
        // the throw and not from some height on the screen.
        ASSERT_TRUE(driver.Until(
            [&] {
                for (auto* f : Fruits())
                    if (f->myNumber == Game()->result) answer = f;
                return answer != nullptr;
            },
            900));
        driver.Seconds(3.0f);
        // The fruit may have fallen out and been destroyed during the wait, so its pointer is only
        // compared with the living ones; it is followed after that check has passed.
        const auto flying = Fruits();
        ASSERT_TRUE(std::find(flying.begin(), flying.end(), answer) != flying.end())
            << "fell out before the child found it";
        const Vector3 at = answer->transform()->position();
        const Vector2 screen = ScreenOf(at);
        // Screen y runs from 0 at the bottom to the screen's height at the top. A fruit outside
        // that span may still exist, but a child could not reach it.
        ASSERT_GT(screen.y, 0) << "below the screen";
        ASSERT_LT(screen.y, static_cast<float>(Screen::height())) << "above the screen";
        Stroke(at + Vector3{-0.2f, 0.6f, 0}, at + Vector3{0.2f, -0.6f, 0}, 2);
        EXPECT_EQ(Game()->_health, 2);
    }
    ASSERT_TRUE(driver.Until([] { return Game_Over_Manager::isOver; }, 1200));
    EXPECT_EQ(PlayerPrefs::GetInt(Game_Results::StarsKey("000120", 0), -1), 3);
}

TEST_F(FruitCuttingSceneTest, ThreeMissedAnswersLoseTheLevel) {
    StartLevel(1);
    // Nobody slices: each wave's answer falls out and takes a leaf.
    ASSERT_TRUE(driver.Until([] { return Game_Over_Manager::isOver; }, 60 * 60));
    // The level is lost when health goes below zero: 2, 1, 0, then -1 at the third miss.
    // _listCounter starts at 0, so 2 is the third wave.
    EXPECT_EQ(Game()->_health, -1);
    EXPECT_EQ(Game()->_listCounter, 2) << "lost in the third wave";
    // A lost level must leave no stars entry at all, not an entry of 0.
    EXPECT_FALSE(PlayerPrefs::HasKey(Game_Results::StarsKey("000120", 1)));
    EXPECT_TRUE(rubo_test::Obj("Canvas/LevelCompletePanel/Card/LoseTxt")->activeSelf());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(rubo_test::Obj("Canvas/Board/Leaf" + std::to_string(i))->activeSelf());
    // One vibration for each leaf lost.
    EXPECT_EQ(Handheld::vibrationCount(), 3);
}

TEST_F(FruitCuttingSceneTest, OneStrokeThroughTwoFruits) {
    struct Case {
        const char* name;
        bool firstIsAnswer, secondIsAnswer;
        int health;
        float score;
    };
    // The first fruit cut settles the wave: whatever the stroke meets after it changes neither
    // health nor score.
    const Case cases[] = {
        {"two wrong fruits cost one leaf", false, false, 1, 0},
        {"the answer first scores, the wrong one then costs nothing", true, false, 2, 300},
        {"a wrong fruit first: the answer after it earns nothing", false, true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop stays inside one test, so SetUp does not run between cases and the statics are
        // reset by hand.
        Manager::ResetStatics();
        StartLevel(0, false);  // infinite mode shows the score
        auto wave = Wave();
        ASSERT_GE(wave.size(), 2u);
        // Two fruits held still on the stroke's line, left then right.
        const bool answers[] = {c.firstIsAnswer, c.secondIsAnswer};
        // The bodies are made kinematic and stopped so that they stay on the line y = 0. Their
        // numbers are overwritten because the wave's own order is random; result + 1 is certain to
        // be wrong.
        for (int i = 0; i < 2; ++i) {
            auto* rb = wave[static_cast<size_t>(i)]->GetComponent<Rigidbody2D>();
            rb->SetIsKinematic(true);
            rb->SetVelocity({0, 0});
            wave[static_cast<size_t>(i)]->transform()->SetPosition({i == 0 ? -3.0f : 3.0f, 0, 0});
            wave[static_cast<size_t>(i)]->myNumber =
                answers[i] ? Game()->result : Game()->result + 1;
        }
        // The rest of the wave is removed so that only the two placed fruits can meet the knife,
        // and so that an empty list afterwards means both were cut.
        for (size_t i = 2; i < wave.size(); ++i) engine::Destroy(wave[i]->gameObject());
        driver.Frames(2);
        // Moves from left to right, so the fruit at x = -3 is met before the one at x = 3.
        Stroke({-6, 0, 0}, {6, 0, 0}, 30);
        EXPECT_TRUE(Fruits().empty());
        EXPECT_EQ(Game()->_health, c.health);
        EXPECT_EQ(Game()->_score, c.score);
        EXPECT_EQ(TextOf("Canvas/Board/Score"), std::to_string(static_cast<int>(c.score)));
        // Leaf0 is the first to go: it shows at health 2 and is hidden from health 1 on.
        EXPECT_EQ(rubo_test::Obj("Canvas/Board/Leaf0")->activeSelf(), c.health == 2);
        bundle->Unload(false);
    }
}

TEST_F(FruitCuttingSceneTest, APausedGameTakesNoCut) {
    StartLevel(0);
    auto wave = Wave();
    ASSERT_FALSE(wave.empty());
    // A Ref, unlike a plain pointer, can be tested after the object is gone, which the check below
    // the stroke relies on.
    Ref<FruitScript> fruit = wave.front();
    rubo_test::Obj("Canvas/PauseBtn")->GetComponent<Button>()->Press();
    driver.Frames(2);
    // With a time scale of 0 the fruit hangs still while frames and input go on, so the stroke
    // really passes through it and only the pause can hold the cut back.
    ASSERT_EQ(Time::timeScale(), 0);
    const Vector3 at = fruit->transform()->position();
    Stroke(at + Vector3{-1, 0, 0}, at + Vector3{1, 0, 0}, 10);
    EXPECT_TRUE(fruit) << "the frozen fruit is still whole";
    EXPECT_EQ(Game()->_health, 2);
}

TEST_F(FruitCuttingSceneTest, InfiniteModeRestoresHealthCountsCombosAndEndsAtTheThirdLoss) {
    StartLevel(0, false);
    Manager* g = Game();
    // Low, neighbouring thresholds, so that a few cuts reach each combo: the second, third and
    // fourth cut hit 2, 3 and 4.
    g->_smallCombo = 2;
    g->_miduimCombo = 3;
    g->_bigCombo = 4;
    g->Decrease_Heath();
    EXPECT_EQ(g->_health, 1);
    // One scored cut a wave: health back to 2, then the three combo displays in turn.
    const char* shown[] = {"", "SmallCombo", "MediumCombo", "BigCombo", ""};
    for (int wave = 0; wave < 5; ++wave) {
        SCOPED_TRACE(wave);
        // The flag is set by hand before each direct call, so that each round stands for a new
        // wave whose one cut still counts.
        g->_isLosingHealth = true;
        g->Fruit_Cut(g->result, 100, {}, {});
        EXPECT_EQ(g->_health, 2);
        Transform* panel = rubo_test::Obj("Canvas/Board/ComboPanel")->transform();
        // The newest display is the last child of the panel. An empty panel gives an empty name,
        // so GetChild is not asked for index -1.
        const std::string last =
            panel->childCount() ? panel->GetChild(panel->childCount() - 1)->gameObject()->name()
                                : "";
        // Rounds with no expected name are not checked, because a display from an earlier cut may
        // still be in the panel.
        if (*shown[wave]) {
            EXPECT_EQ(last, shown[wave]);
        }
        driver.Frames(1);
    }
    EXPECT_EQ(Manager::_comboCounter, 0) << "past the big combo the count starts again";
    // The effects switch silences the combo sound as well.
    for (bool sfx : {true, false}) {
        Game_Over_Manager::sfxOn = sfx;
        // One short of the small combo, so the next cut completes it and its sound is the one
        // being counted.
        Manager::_comboCounter = g->_smallCombo - 1;
        g->_isLosingHealth = true;
        const size_t voices = AudioBackend::Current().voiceCount();
        g->Fruit_Cut(g->result, 0, {}, {});
        // The voices are compared with the count taken just before the cut, so sounds that are
        // already playing do not matter: one more with effects on, none with them off.
        EXPECT_EQ(AudioBackend::Current().voiceCount(), voices + (sfx ? 1 : 0)) << sfx;
    }
    // A static switch: left off, it would silence whatever test runs next.
    Game_Over_Manager::sfxOn = true;
    Manager::_comboCounter = 0;
    EXPECT_EQ(g->_score, 500);  // the two silent-switch cuts scored nothing
    // From the full health of 2 the third loss brings -1, which ends infinite mode as it ends a
    // level; the score of 500 is then stored as the best.
    for (int loss = 0; loss < 3; ++loss) {
        g->_isLosingHealth = true;
        g->Decrease_Heath();
    }
    driver.Frames(2);
    EXPECT_TRUE(Game_Over_Manager::isOver);
    EXPECT_EQ(Game_Results::BestScore("000120"), 500);
    EXPECT_TRUE(rubo_test::Obj("Canvas/ScorePanel")->activeSelf());
}

}  // namespace
}  // namespace rubo

namespace rubo {
namespace {

// Works on the menu scene, where the same stroke that cuts a fruit in play picks an entry.
class FruitMenuTest : public FruitCuttingSceneTest {
protected:
    void OpenMenu() {
        // Without this the bundle would leave the menu for the tutorial at once.
        PlayerPrefs::SetInt("FIRSTTIMEOPENING_Add", 0);
        bundle = StartItem("game_000120");
        ASSERT_EQ(Active(), "000120_1_MainMenu");
        driver.Frames(2);
    }
    // For a missing object the point is far off the screen, so a stroke there meets nothing and
    // the test fails on its expectations instead of on a null pointer.
    static Vector3 At(const std::string& path) {
        GameObject* go = rubo_test::Obj(path);
        return go ? go->transform()->position() : Vector3{100, 100, 0};
    }
    // A short stroke across the fruit at `path`.
    void SliceMenuFruit(const std::string& path) {
        const Vector3 at = At(path);
        Stroke(at + Vector3{-0.6f, 0.3f, 0}, at + Vector3{0.6f, -0.3f, 0}, 6);
    }
    // False for a missing object as well as a hidden one, and a hidden parent counts too, so a
    // sliced fruit reads as gone in either case.
    static bool Shown(const std::string& path) {
        GameObject* go = rubo_test::Obj(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(FruitMenuTest, SlicedStartAndOptionsOpenTheirPanelsAndComeBack) {
    OpenMenu();
    struct Case {
        const char* fruit;
        const char* place;
        const char* panel;
    };
    const Case cases[] = {
        {"MenuFruits/StartPlace/StartFruit/Fruit", "MenuFruits/StartPlace",
         "Canvas/ChoiceModePanel"},
        {"MenuFruits/OptionsPlace/OptionsFruit", "MenuFruits/OptionsPlace", "Canvas/OptionsPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fruit);
        SliceMenuFruit(c.fruit);
        driver.Frames(2);
        EXPECT_FALSE(Shown(c.fruit)) << "the sliced fruit is gone";
        EXPECT_FALSE(Shown(c.panel));
        // The panel comes with a delay: not yet after two frames, but open within 0.6 s. The fruit
        // takes longer and is back about 2.2 s after the slice.
        driver.Seconds(0.6f);
        EXPECT_TRUE(Shown(c.panel));
        driver.Seconds(1.6f);
        EXPECT_TRUE(Shown(c.fruit)) << "back at its place";
        // Exactly one child means that the new fruit took the old one's place and was not added
        // beside it.
        EXPECT_EQ(rubo_test::Obj(c.place)->transform()->childCount(), 1u);
        // Closed by hand, since an open panel would keep the knife from the next case's fruit.
        rubo_test::Obj(c.panel)->SetActive(false);
    }
}

TEST_F(FruitMenuTest, TheBestScorePanelTakesNoKnifeAndThePressClosesIt) {
    // Stored before the menu opens, so the value is there when the panel fills in its text.
    PlayerPrefs::SetInt("BestScore_000120", 1250);
    OpenMenu();
    SliceMenuFruit("MenuFruits/BestScorePlace/BestScoreFruit/Fruit");
    driver.Frames(2);
    EXPECT_TRUE(Shown("Canvas/FruitBestScorePanel"));
    EXPECT_EQ(TextOf("Canvas/FruitBestScorePanel/Card/Value"), "1250");
    EXPECT_TRUE(log.Contains("Enable Best Score Panle"));
    // The press lands on a fruit on purpose: there a knife would have something to cut, yet the
    // press may only close the panel.
    Input::QueuePointerDown(ScreenOf(At("MenuFruits/OptionsPlace/OptionsFruit")));
    driver.Frame();
    EXPECT_FALSE(rubo_test::Obj("KnifeSpawner/Knife")) << "no knife while a panel is shown";
    EXPECT_FALSE(Shown("Canvas/FruitBestScorePanel"));
    // Releases the pointer, so that no press is still held when the test ends.
    Input::QueuePointerUp({0, 0});
    driver.Frame();
}

TEST_F(FruitMenuTest, OneStrokeSlicesOneFruitAndHowToPlayStartsOnlyTheTutorial) {
    OpenMenu();
    // From the options fruit on through the start fruit: the first slice ends the stroke.
    Stroke(At("MenuFruits/OptionsPlace/OptionsFruit") + Vector3{-1, 0, 0},
           At("MenuFruits/StartPlace/StartFruit/Fruit") + Vector3{1, 0, 0}, 40);
    // The fruit that was met first is gone and the start fruit is whole, although the stroke went
    // on through it to one unit past its centre.
    EXPECT_FALSE(Shown("MenuFruits/OptionsPlace/OptionsFruit"));
    EXPECT_TRUE(Shown("MenuFruits/StartPlace/StartFruit/Fruit"));
    // Long enough for the options panel to open. It is then closed, so that the next stroke gets a
    // knife and a panel seen later must be a new one.
    driver.Seconds(2.5f);
    rubo_test::Obj("Canvas/OptionsPanel")->SetActive(false);

    SliceMenuFruit("MenuFruits/HowToPlayFruit");
    driver.Frames(2);
    EXPECT_TRUE(Trainee_FruityNumbers_UiManager::istutorial);
    // The options panel must stay shut: this fruit sets the tutorial flag and leads to the play
    // scene without opening a panel on the way.
    EXPECT_FALSE(Shown("Canvas/OptionsPanel"));
    ASSERT_TRUE(driver.Until([] { return Active() == "000120_2_MainGame"; }, 120));
}

}  // namespace
}  // namespace rubo
