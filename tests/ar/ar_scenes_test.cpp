// The AR scenes as a child meets them: the farm's animal and its changes, the walk against an
// obstacle, the fridge's food, the Sun's first words, a planet's preview, the robot.
#include "scenes/ar/ar_scenes.h"

#include <gtest/gtest.h>

#include "ar/farm.h"
#include "ar/fridge.h"
#include "ar/label_spacing.h"
#include "ar/labels.h"
#include "ar/planets.h"
#include "ar/robot.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/rendering/text_mesh.h"
#include "platform/kits/ar/ar_camera_view.h"
#include "platform/kits/ar/ar_tracker.h"
#include "scenes/ar/ar_texts.h"
#include "support/engine_fixture.h"
#include "support/scene_objects.h"

namespace {

using namespace engine;
using kits::ar::ArTracker;
using kits::ar::Status;
using rubo_test::Obj;

// Time moves only when a test steps the driver, so the pattern throughout is to change a status or
// call a handler, run frames, then check. Objects are looked up by their path in the loaded scene.
class ArSceneTest : public rubo_test::EngineTest {
protected:
    // The two frames let the new scene's components run before the test looks at them. Opening
    // again within one test replaces the scene, so pointers taken from the earlier one must be
    // fetched anew with Obj.
    void Open(const std::string& name, SceneBuilder builder) {
        rubo_test::LoadTestScene(driver, name, std::move(builder));
        driver.Frames(2);
    }
    // A failed ASSERT here leaves this helper only: the test is marked as failed but runs on
    // without the frame. The frame is what lets the scene react to the status before the caller
    // checks anything.
    void Set(const std::string& target, Status status) {
        ASSERT_TRUE(ArTracker::SetStatus(target, status)) << target;
        driver.Frame();
    }
    rubo::MainMenuManager* Menu() { return Obj("Canvas")->GetComponent<rubo::MainMenuManager>(); }
    std::string InfoText() { return Menu()->infoTxt->text; }
};

// The farm

GameObject* ShownAnimal() {
    // Answers from the tracking script and not from what is visible, so it still gives the animal
    // after the target is lost. The loss test depends on that.
    return Obj("FarmTarget")->GetComponent<rubo::ar::FarmTrackingScript>()->shownAnimal();
}

// The title's text mesh stands for the whole animal. Out of view the animal remains the chosen one
// and its mesh is merely disabled, so a non-null ShownAnimal alone would not prove that it can be
// seen. No animal or no title counts as not seen.
bool AnimalsSeen() {
    GameObject* animal = ShownAnimal();
    auto* label = animal ? animal->transform()->Find("Label/Face/Title") : nullptr;
    return label && label->GetComponent<TextMesh>()->enabled();
}

TEST_F(ArSceneTest, LostFromTrackedIsLoggedLostFromDetectedOrLimitedIsNotButAllHide) {
    struct Case {
        Status before;
        bool logged;
    } cases[] = {{Status::TRACKED, true}, {Status::DETECTED, false}, {Status::LIMITED, false}};
    // The scene is opened afresh for each case, and the target is first found as TRACKED before it
    // moves to the state under test. All three losses thus start from a farm that was in view.
    for (const Case& c : cases) {
        Open(rubo::scenes::kArFarmScene, rubo::scenes::BuildArFarmScene);
        Set("farm", Status::TRACKED);
        Set("farm", c.before);
        // Emptied just before the loss, so that a line from an earlier case cannot satisfy the
        // check below.
        log.Clear();
        Set("farm", Status::NO_POSE);
        EXPECT_EQ(log.Contains("Trackable farm lost"), c.logged) << kits::ar::StatusName(c.before);
        EXPECT_FALSE(AnimalsSeen()) << kits::ar::StatusName(c.before);
        // Out of view the animal stays on its picture instead of walking off through the
        // fence, whose colliders are off.
        Transform* animal = ShownAnimal()->transform();
        // A copy taken before the wait. At one unit per second a walking animal would be about 3
        // units away after it, far beyond the 0.001 allowed.
        const Vector3 at = animal->position();
        driver.Seconds(3);
        EXPECT_LT(Vector3::Distance(animal->position(), at), 1e-3f);
    }
}

// The three findings take little more than three seconds together, so a change seen in the loop
// comes from the finding and not from the ten-second timer.
TEST_F(ArSceneTest, FindingShowsOneAnimalAndEachFindingWithinTenSecondsChangesIt) {
    Open(rubo::scenes::kArFarmScene, rubo::scenes::BuildArFarmScene);
    EXPECT_FALSE(AnimalsSeen());
    Set("farm", Status::TRACKED);
    ASSERT_TRUE(log.Contains("Trackable farm found"));
    ASSERT_TRUE(AnimalsSeen());
    GameObject* before = ShownAnimal();
    for (int finding = 0; finding < 3; ++finding) {
        Set("farm", Status::NO_POSE);
        driver.Seconds(1);
        Set("farm", Status::DETECTED);
        GameObject* now = ShownAnimal();
        EXPECT_NE(now, before) << "finding " << finding;
        // Each finding is compared with the one just before it. An animal may come back after two
        // findings, but it may not follow itself.
        before = now;
        int shown = 0;
        // activeSelf adds 1 for each active child, so the sum also catches an old animal left on
        // beside the new one.
        for (int i = 0; i < Obj("FarmTarget/Farm/Animals")->transform()->childCount(); ++i)
            shown += Obj("FarmTarget/Farm/Animals")
                         ->transform()
                         ->GetChild(i)
                         ->gameObject()
                         ->activeSelf();
        EXPECT_EQ(shown, 1);
    }
    // And every 10 s on its own.
    driver.Seconds(10.2f);
    // The wait is a little over one interval, so a timed change must fall within it. A second
    // change would not fit, and it could bring the earlier animal back and hide the first.
    EXPECT_NE(ShownAnimal(), before);
}

TEST_F(ArSceneTest, TheDigitKeyPutsThePictureOnTheTableAndTakesItAway) {
    Open(rubo::scenes::kArFarmScene, rubo::scenes::BuildArFarmScene);
    auto* view = Camera::main()->GetComponent<kits::ar::ArCameraView>();
    const auto* target = ArTracker::Find("farm");
    // The same key is pressed in both rounds: the first press must bring the picture into view and
    // the second must take it away.
    for (Status expected : {Status::TRACKED, Status::NO_POSE}) {
        // Press and release are queued in separate frames, so the key is up again before the next
        // round and its press counts as a new one.
        Input::QueueKey(KeyCode::Alpha1, true);
        driver.Frame();
        Input::QueueKey(KeyCode::Alpha1, false);
        driver.Frame();
        EXPECT_EQ(target->CurrentStatus(), expected);
        // The printed card lies on the table exactly while the picture is in view.
        EXPECT_EQ(view->CardOf(target)->GetComponent<MeshRenderer>()->enabled(),
                  expected == Status::TRACKED);
    }
}

// An animal on a farm whose middle holds an obstacle: pressed against it every step.
void BuildObstacleFarm(Scene&, const std::string& obstacleTag) {
    GameObject* farm = GameObject::Create("Farm");
    // Away from the world's origin, so that being put back in the farm's middle differs from being
    // put at zero.
    farm->transform()->SetPosition({2, 0, 3});
    GameObject* animals = GameObject::Create("Animals", farm->transform());
    GameObject* animal = GameObject::Create("Animal", animals->transform());
    animal->transform()->SetLocalPosition({0, 0.3f, 0});
    auto* body = animal->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // With height and rotation frozen and gravity off, contact with the rock can only push the
    // animal sideways, and it keeps facing the rock.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation |
                         RigidbodyConstraints::FreezePositionY);
    animal->AddComponent<BoxCollider>(Vector3{0.4f, 0.4f, 0.6f});
    animal->AddComponent<rubo::ar::AnimalMoving>();
    GameObject* rock = GameObject::Create("Rock", farm->transform());
    // The tag is the only thing that differs between the two runs.
    rock->SetTag(obstacleTag);
    // The boxes overlap from the start: the animal's front is at z 0.3 (half of 0.6) and the
    // rock's near face is at 0.5 - 0.3 = 0.2. Pushing them apart therefore moves the animal back
    // by 0.1, the distance the test expects for an untagged rock.
    rock->transform()->SetLocalPosition({0, 0.3f, 0.5f});
    rock->AddComponent<BoxCollider>(Vector3{1, 1, 0.6f});
}

TEST_F(ArSceneTest, AnAnimalAgainstAnObstacleIsPutBackInTheMiddleEveryStepOfTheContact) {
    struct Case {
        const char* tag;
        bool keptInTheMiddle;
    } cases[] = {{"Obs", true}, {"Untagged", false}};
    for (const Case& c : cases) {
        rubo_test::LoadTestScene(
            driver, std::string("ObstacleFarm") + c.tag,
            [tag = std::string(c.tag)](Scene& s) { BuildObstacleFarm(s, tag); });
        Transform* animal = Obj("Farm/Animals/Animal")->transform();
        // The largest distance over all frames is kept, so a single frame away from the middle is
        // enough to count.
        float farthest = 0;
        for (int i = 0; i < 60; ++i) {
            driver.Frame();
            Vector3 p = animal->position();
            // The animal stands at height 0.3, so y is dropped from both points and only the
            // distance on the ground is measured.
            farthest = std::max(farthest, Vector3::Distance({p.x, 0, p.z}, {2, 0, 3}));
        }
        // Within a step or two of walking from the middle (1 unit per second); an animal that
        // only meets a rock is pushed out of it to 0.1 from the middle and stays pressed there.
        EXPECT_EQ(farthest < 0.05f, c.keptInTheMiddle) << c.tag << " farthest " << farthest;
        // Shows that the animal's own script answered the contact. Position alone could not tell
        // that from a push by the physics.
        EXPECT_EQ(animal->GetComponent<rubo::ar::AnimalMoving>()->turning(), c.keptInTheMiddle)
            << c.tag;
    }
}

TEST_F(ArSceneTest, AnimalsWalkForwardOneUnitPerSecond) {
    Open(rubo::scenes::kArFarmScene, rubo::scenes::BuildArFarmScene);
    Set("farm", Status::TRACKED);
    GameObject* animal = ShownAnimal();
    ASSERT_NE(animal, nullptr);
    auto* body = animal->GetComponent<Rigidbody>();
    // Forward has length 1, so this one distance checks direction and speed together: half the
    // speed would give 0.5, and walking backwards would give 2.
    EXPECT_NEAR(Vector3::Distance(body->velocity(), animal->transform()->forward()), 0, 1e-3f);
}

// The fridge

TEST_F(ArSceneTest, TheFridgeAsksForATapOnceAndATapShowsOneFood) {
    Open(rubo::scenes::kArFridgeScene, rubo::scenes::BuildArFridgeScene);
    auto* fridge = Obj("FridgeTarget/Fridge")->GetComponent<rubo::ar::ClickMeFood>();
    EXPECT_EQ(InfoText(), "");  // out of view: no hint yet
    Set("fridge", Status::TRACKED);
    EXPECT_EQ(InfoText(), rubo::ar::ClickMeFood::TAP_FRIDGE_HINT);
    driver.Frame();
    // A marker text: if the hint were shown again in any of the next 30 frames, it would overwrite
    // the "x".
    Menu()->ShowInfoPanel("x");
    driver.Frames(30);
    EXPECT_EQ(InfoText(), "x");  // once, not every frame
    for (int tap = 0; tap < 5; ++tap) {
        // The handler is called directly, with no frame between taps, so the foods must be
        // switched within the call itself.
        fridge->OnMouseDown();
        int shown = 0;
        for (auto& food : fridge->foodsList) shown += food->activeSelf();
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(fridge->selectedFood->activeSelf());
    }
}

// With a single food there is no other one to change to. Hiding the previous food after showing
// the new one, or insisting on a different one, would leave the fridge empty.
TEST_F(ArSceneTest, AFridgeWithOneFoodKeepsItShownOnEveryTap) {
    rubo_test::LoadTestScene(driver, "OneFood", [](Scene&) {
        GameObject* fridge = GameObject::Create("Fridge");
        GameObject* foods = GameObject::Create("Foods", fridge->transform());
        GameObject::Create("تفاحة", foods->transform());
        // The list's parent is assigned while the scene is being built, before the component's
        // first frame.
        fridge->AddComponent<rubo::ar::ClickMeFood>()->foodTransform = foods->transform();
    });
    auto* fridge = Obj("Fridge")->GetComponent<rubo::ar::ClickMeFood>();
    GameObject* apple = Obj("Fridge/Foods/تفاحة");
    // The food was created active, so the fridge itself has to hide it before the first tap.
    EXPECT_FALSE(apple->activeSelf());
    for (int tap = 0; tap < 3; ++tap) {
        fridge->OnMouseDown();
        driver.Frame();
        EXPECT_TRUE(apple->activeSelf()) << "tap " << tap;
    }
}

// The planets

TEST_F(ArSceneTest, TheSunGreetsOncePerFinding) {
    Open(rubo::scenes::kArPlanetsScene, rubo::scenes::BuildArPlanetsScene);
    for (int finding = 0; finding < 2; ++finding) {
        Set("planets", Status::TRACKED);
        EXPECT_NE(InfoText().find(rubo::scenes::ar_texts::kSunFirst), std::string::npos)
            << "finding " << finding;
        driver.Frame();
        // The same marker as for the fridge: a greeting repeated while the Sun stays in view would
        // replace it.
        Menu()->ShowInfoPanel("x");
        driver.Frames(30);
        EXPECT_EQ(InfoText(), "x") << "finding " << finding;
        // The target has to be lost and frames run before the next round, otherwise setting
        // TRACKED again would not be a new finding.
        Set("planets", Status::NO_POSE);
        driver.Frames(2);
    }
}

TEST_F(ArSceneTest, ATappedPlanetComesCloseAndGoesHomeWhenThePanelCloses) {
    Open(rubo::scenes::kArPlanetsScene, rubo::scenes::BuildArPlanetsScene);
    Set("planets", Status::TRACKED);
    GameObject* earth = Obj("PlanetsTarget/SolarSystem/Orbit_Earth/Earth");
    auto* info = earth->GetComponent<rubo::ar::SetInfoObject>();
    auto* orbit = Obj("PlanetsTarget/SolarSystem/Orbit_Earth")->GetComponent<rubo::ar::PlanetAxe>();
    info->OnMouseDown();
    // Leaves time for the whole flight, since the distance to the viewing point is checked only at
    // its end.
    driver.Seconds(2);
    EXPECT_TRUE(rubo::MainMenuManager::isPreviewingPlanet);
    // The orbit is the planet's parent, so if it went on turning it would carry the planet away
    // from the viewing point.
    EXPECT_FALSE(orbit->enabled());
    EXPECT_NE(InfoText().find("الأرض كوكبنا الأزرق"), std::string::npos);
    EXPECT_LT(Vector3::Distance(earth->transform()->position(), Menu()->pointOfViewPos->position()),
              0.05f);
    Menu()->CloseInfoPanel();
    driver.Seconds(2);
    EXPECT_FALSE(rubo::MainMenuManager::isPreviewingPlanet);
    EXPECT_TRUE(orbit->enabled());
    // The orbit is running again by now, so home is asked for at the moment of the check and not
    // remembered from before the tap.
    EXPECT_LT(Vector3::Distance(earth->transform()->position(), info->HomePosition()), 1e-3f);
}

// As the orbits turn, no two planets' labels cover each other on the screen.
TEST_F(ArSceneTest, ThePlanetsLabelsNeverCoverEachOther) {
    Open(rubo::scenes::kArPlanetsScene, rubo::scenes::BuildArPlanetsScene);
    Set("planets", Status::TRACKED);
    auto* spacing = Obj("PlanetsTarget/SolarSystem")->GetComponent<rubo::ar::LabelSpacing>();
    ASSERT_NE(spacing, nullptr);
    // With fewer than two labels there would be no pair to compare, and the test would pass
    // without checking anything.
    ASSERT_GE(spacing->labels.size(), 2u);
    // Forty samples half a second apart follow the orbits for 20 seconds.
    for (int sample = 0; sample < 40; ++sample) {
        driver.Seconds(0.5f);
        std::vector<Rect> shown;
        for (const auto& label : spacing->labels) {
            const Rect r = rubo::ar::LabelScreenRect(*label, *Camera::main());
            // A rectangle without width belongs to a label that takes no room on the screen, so it
            // cannot cover another.
            if (r.width > 0) shown.push_back(r);
        }
        // Each pair is compared once. The numbers in the message count only the labels collected
        // in this sample, so they can differ from the indexes in spacing->labels.
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a].Overlaps(shown[b]))
                    << "labels " << a << " and " << b << " at sample " << sample;
    }
}

TEST_F(ArSceneTest, LeavingDuringAPreviewEndsIt) {
    Open(rubo::scenes::kArPlanetsScene, rubo::scenes::BuildArPlanetsScene);
    Set("planets", Status::TRACKED);
    Obj("PlanetsTarget/SolarSystem/Orbit_Mars/Mars")
        ->GetComponent<rubo::ar::SetInfoObject>()
        ->OnMouseDown();
    // One frame only, so the scene is left while the preview is still open.
    driver.Frame();
    ASSERT_TRUE(rubo::MainMenuManager::isPreviewingPlanet);
    // isPreviewingPlanet is static and outlives the scene, so something has to clear it on the way
    // out or the next visit would begin as if a planet were open.
    Open(rubo::scenes::kArPlanetsScene + "Again", rubo::scenes::BuildArPlanetsScene);
    EXPECT_FALSE(rubo::MainMenuManager::isPreviewingPlanet);
    // The next visit's orbits turn.
    Set("planets", Status::TRACKED);
    Transform* orbit = Obj("PlanetsTarget/SolarSystem/Orbit_Mars")->transform();
    const float before = orbit->eulerAngles().y;
    driver.Frames(10);
    // The absolute difference allows for either direction and for the wrap at 360 degrees: a turn
    // from 359 to 2 reads as 357 and still passes.
    EXPECT_GT(std::fabs(orbit->eulerAngles().y - before), 1.0f);
}

// Labels and the robot

TEST_F(ArSceneTest, LabelsOpenTheirFullTextAndHideThePlusWithoutOne) {
    Open(rubo::scenes::kArFridgeScene, rubo::scenes::BuildArFridgeScene);
    EXPECT_FALSE(Obj("FridgeTarget/FridgeLabel/Face/PlusBtn")->activeSelf());
    Open(rubo::scenes::kArRobotScene, rubo::scenes::BuildArRobotScene);
    auto* label = Obj("RobotTarget/RobotLabel")->GetComponent<rubo::ar::LookTowardsCamera>();
    EXPECT_TRUE(label->plusBtn->activeSelf());
    // Called twice without a frame between: the first call must open the full text and the second
    // must close it.
    label->ShowHideFullInfosPanel();
    label->ShowHideFullInfosPanel();
    const auto& played = label->myAnim->playedStates();
    ASSERT_GE(played.size(), 2u);
    // Only the last two states are compared, so anything the label played before them does not
    // matter.
    EXPECT_EQ(played[played.size() - 2], rubo::ar::LookTowardsCamera::ANIM_FULL_INFOS_DISPLAY);
    EXPECT_EQ(played.back(), rubo::ar::LookTowardsCamera::ANIM_FULL_INFOS_HIDE);
    // It faces the camera.
    driver.Frame();
    Vector3 toCamera =
        (Camera::main()->transform()->position() - label->transform()->position()).normalized();
    // Both vectors have length 1, so a dot product above 0.999 means that they differ by less than
    // about 2.6 degrees.
    EXPECT_GT(Vector3::Dot(label->transform()->forward(), toCamera), 0.999f);
}

TEST_F(ArSceneTest, TheRobotWavesDancesAndStartsAgain) {
    Open(rubo::scenes::kArRobotScene, rubo::scenes::BuildArRobotScene);
    auto* robot = Obj("RobotTarget/Robot")->GetComponent<rubo::ar::RobotPlayer>();
    robot->ZigZagAnimation();
    // One second into the dance its time is no longer zero, which gives the check for a restart at
    // zero its meaning.
    driver.Seconds(1);
    EXPECT_EQ(robot->myAnim->GetCurrentAnimatorStateInfo(0).name,
              rubo::ar::RobotPlayer::ANIM_ZIGZAG_DANCE);
    robot->WaveAnimation();
    EXPECT_EQ(robot->myAnim->GetCurrentAnimatorStateInfo(0).name, rubo::ar::RobotPlayer::ANIM_IDLE);
    EXPECT_NEAR(robot->myAnim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0, 1e-4f);
    // Kept as a number, because the robot pointer must not be used once the level has been reset.
    const int64_t id = robot->GetInstanceID();
    robot->ResetLevel();
    driver.Frames(2);
    // The robot is looked up again by path. A different id proves that it was built anew and not
    // just put back to its first pose.
    EXPECT_NE(Obj("RobotTarget/Robot")->GetComponent<rubo::ar::RobotPlayer>()->GetInstanceID(), id);
}

}  // namespace
