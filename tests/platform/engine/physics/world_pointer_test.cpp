/*
 * Drives queued pointer input through the engine's frame loop and checks which world objects get
 * the mouse messages. A test places colliders before a camera, projects a world position to a
 * screen point with that same camera, queues pointer events there and steps frames through the
 * fixture's driver. Tappable behaviours append to a log owned by the fixture, so a test compares
 * one ordered list of strings. The expected lists depend on how many frames run between press and
 * release. The later tests send input to a dragged collider, an acceleration reader and a demo
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demos/physics_demo.h"
#include "platform/engine/physics/physics.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Points at the running test's log, because behaviours hold no reference to the fixture. It is
// valid from SetUp to TearDown; a Tappable message outside that span would dereference null.
std::vector<std::string>* g_taps = nullptr;

struct Tappable : Behaviour {
    void OnMouseDown() override { g_taps->push_back(gameObject()->name() + ":Down"); }
    void OnMouseDrag() override { g_taps->push_back(gameObject()->name() + ":Drag"); }
    void OnMouseUp() override { g_taps->push_back(gameObject()->name() + ":Up"); }
};

class WorldPointerTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_taps = &taps;
        // The blocker is static state that outlives a test, so it is reset both before and after;
        // one left behind could swallow the next test's taps.
        WorldPointer::SetUiBlocker(nullptr);
    }
    void TearDown() override {
        WorldPointer::SetUiBlocker(nullptr);
        EngineTest::TearDown();
        // Cleared after the base teardown, so the log can still be reached while that runs.
        g_taps = nullptr;
    }

    Camera* MakeCamera(bool ortho) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        return cam;
    }
    GameObject* Sprite2D(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider2D>(Vector2{1, 1});
        go->AddComponent<Tappable>();
        return go;
    }
    GameObject* Box3D(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>(Vector3{1, 1, 1});
        go->AddComponent<Tappable>();
        return go;
    }
    // The press lands in the first frame and each held frame after it adds a Drag. With heldFrames
    // = 2, three frames run before the release, giving Down, Drag, Drag, then Up; with 0 there is
    // no Drag.
    void Tap(Vector3 screen, int heldFrames = 0) {
        Input::QueuePointerDown(screen.xy());
        driver.Frames(1 + heldFrames);
        Input::QueuePointerUp(screen.xy());
        driver.Frames(2);
    }
    std::vector<std::string> taps;
};

TEST_F(WorldPointerTest, TapThroughACameraReachesTheObjectUnderTheFinger) {
    struct Case {
        const char* name;
        bool ortho;
        bool threeD;
    };
    for (Case c : {Case{"ortho, 2D", true, false}, Case{"perspective, 2D", false, false},
                   Case{"ortho, 3D", true, true}, Case{"perspective, 3D", false, true}}) {
        SCOPED_TRACE(c.name);
        // The camera and objects are rebuilt after the reset; the log belongs to the fixture, so
        // it is cleared separately.
        Engine::Reset();
        taps.clear();
        Camera* cam = MakeCamera(c.ortho);
        auto make = [&](const char* n, Vector3 at) {
            return c.threeD ? Box3D(n, at) : Sprite2D(n, at);
        };
        make("Left", {-2, 1, 0});
        // Two units deeper than Left, so the perspective cases must project and cast at a depth
        // other than z = 0.
        GameObject* right = make("Right", {2, -1, 2});
        driver.Frame();
        Tap(cam->WorldToScreenPoint(right->transform()->position()), 2);
        EXPECT_EQ(taps,
                  (std::vector<std::string>{"Right:Down", "Right:Drag", "Right:Drag", "Right:Up"}));
        taps.clear();
        // In both projections this ray stays at x = 0, while the boxes cover x from -2.5 to -1.5
        // and from 1.5 to 2.5.
        Tap(cam->WorldToScreenPoint({0, 3, 0}));  // empty space
        EXPECT_TRUE(taps.empty());
    }
}

TEST_F(WorldPointerTest, TheNearestColliderAlongTheRayWins) {
    Camera* cam = MakeCamera(false);
    // All three objects lie on the camera's axis and mix 2D and 3D colliders, so the two kinds
    // have to be compared by distance along one ray.
    Sprite2D("Back", {0, 0, 5});
    Box3D("Front", {0, 0, 0});
    Sprite2D("Behind camera", {0, 0, -20});
    driver.Frame();
    Tap(cam->WorldToScreenPoint({0, 0, 0}));
    EXPECT_EQ(taps, (std::vector<std::string>{"Front:Down", "Front:Up"}));
}

TEST_F(WorldPointerTest, ReleaseReachesThePressedObjectEvenAwayFromIt) {
    Camera* cam = MakeCamera(true);
    GameObject* box = Sprite2D("Box", {0, 0, 0});
    driver.Frame();
    Input::QueuePointerDown(cam->WorldToScreenPoint(box->transform()->position()).xy());
    driver.Frame();
    // The pointer leaves the box while held; Drag and Up still go to the object that took the
    // press, not to what lies under the pointer.
    Input::QueuePointerMove({5, 5});
    driver.Frame();
    Input::QueuePointerUp({5, 5});
    driver.Frames(2);
    EXPECT_EQ(taps, (std::vector<std::string>{"Box:Down", "Box:Drag", "Box:Up"}));
    EXPECT_EQ(WorldPointer::pressedObject(), nullptr);
}

TEST_F(WorldPointerTest, UserInterfaceUnderThePointerBlocksTheTap) {
    Camera* cam = MakeCamera(true);
    GameObject* box = Sprite2D("Box", {0, 0, 0});
    driver.Frame();
    Vector3 at = cam->WorldToScreenPoint(box->transform()->position());
    // Returning true claims the pointer for the interface. The exact float comparison holds
    // because Tap queues these same coordinates.
    WorldPointer::SetUiBlocker([&](Vector2 p) { return p.x == at.x && p.y == at.y; });
    Tap(at);
    EXPECT_TRUE(taps.empty());
    WorldPointer::SetUiBlocker([](Vector2) { return false; });
    Tap(at);
    EXPECT_EQ(taps, (std::vector<std::string>{"Box:Down", "Box:Up"}));
}

TEST_F(WorldPointerTest, TappedObjectDestroyedWhileHeldIsLetGo) {
    Camera* cam = MakeCamera(true);
    GameObject* box = Sprite2D("Box", {0, 0, 0});
    driver.Frame();
    Input::QueuePointerDown(cam->WorldToScreenPoint({0, 0, 0}).xy());
    driver.Frame();
    // Destruction is deferred: the next frame still delivers one Drag before the box goes, and the
    // later release finds no target.
    Destroy(box);
    driver.Frame();
    Input::QueuePointerUp({0, 0});
    driver.Frames(2);
    EXPECT_EQ(taps.front(), "Box:Down");
    EXPECT_EQ(taps.back(), "Box:Drag");  // no message after it was destroyed
    EXPECT_EQ(WorldPointer::pressedObject(), nullptr);
}

// Follows the finger at a depth in front of the camera while the pointer is held.
struct Knife : Behaviour {
    // Distance from the camera. With the camera at z = -10 this puts the knife on the z = 0 plane,
    // where the fruit is.
    float zPos = 10;
    void Update() override {
        if (!Input::GetMouseButton(0)) return;
        Vector2 m = Input::mousePosition();
        transform()->SetPosition(Camera::main()->ScreenToWorldPoint({m.x, m.y, zPos}));
    }
};

struct FruitTouch : Behaviour {
    std::string lastTag;
    void OnTriggerEnter(Collider& other) override { lastTag = other.tag(); }
};

TEST_F(WorldPointerTest, KnifeFollowsTheFingerAndCutsAFruit) {
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "ortho" : "perspective");
        Engine::Reset();
        Camera* cam = MakeCamera(ortho);
        GameObject* knife = GameObject::Create("Knife");
        knife->SetTag("player1_Computer");
        knife->AddComponent<Knife>();
        // Kinematic, so the script alone sets the knife's position; the fruit has gravity off and
        // stays where it was put.
        knife->AddComponent<Rigidbody>()->SetIsKinematic(true);
        knife->AddComponent<SphereCollider>(0.1f);
        GameObject* fruit = GameObject::Create("Fruit");
        fruit->transform()->SetPosition({1.5f, 0.5f, 0});
        fruit->AddComponent<Rigidbody>()->SetUseGravity(false);
        fruit->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
        auto* touch = fruit->AddComponent<FruitTouch>();
        driver.Frame();

        Vector3 start = cam->WorldToScreenPoint({-3, 0.5f, 0});
        Input::QueuePointerDown(start.xy());
        driver.Frame();
        Vector3 expected = cam->ScreenToWorldPoint({start.x, start.y, 10});
        EXPECT_NEAR(knife->transform()->position().x, -3, 1e-3f);
        EXPECT_NEAR(knife->transform()->position().y, 0.5f, 1e-3f);
        EXPECT_NEAR(knife->transform()->position().z, expected.z, 1e-3f);
        for (int i = 1; i <= 10; ++i) {
            // Steps of 0.6 units. The spheres touch when their centres are within 0.1 + 0.5 = 0.6,
            // so the stops at x = 1.2 and 1.8 both overlap the fruit at 1.5.
            Input::QueuePointerMove(cam->WorldToScreenPoint({-3.0f + 0.6f * i, 0.5f, 0}).xy());
            driver.Frame();
        }
        EXPECT_NEAR(knife->transform()->position().x, 3, 1e-2f);
        EXPECT_EQ(touch->lastTag, "player1_Computer");
    }
}

struct TiltReader : Behaviour {
    Vector3 seen;
    void Update() override { seen = Input::acceleration(); }
};

TEST_F(WorldPointerTest, BehaviourReadsTheAccelerationTheScriptSets) {
    auto* reader = GameObject::Create("Reader")->AddComponent<TiltReader>();
    Input::SetAcceleration({0.5f, -0.25f, -1});
    driver.Frame();
    EXPECT_EQ(reader->seen, (Vector3{0.5f, -0.25f, -1}));
}

TEST_F(WorldPointerTest, DemoSceneBouncesAndChangesColourOnTap) {
    rubo_test::LoadTestScene(driver, "Physics Demo", physics_demo::BuildScene);
    GameObject* box = GameObject::Find("Tap Box");
    ASSERT_NE(box, nullptr);
    // Gives the balls time to fall and hit something before their bounces are counted.
    driver.Seconds(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(GameObject::Find(("Ball " + std::to_string(i)).c_str())
                      ->GetComponent<physics_demo::Bouncer>()
                      ->bounces,
                  1);
    auto* colour = box->GetComponent<physics_demo::TapColour>();
    Color before = colour->color;
    Tap(Camera::main()->WorldToScreenPoint(box->transform()->position()));
    EXPECT_EQ(colour->taps, 1);
    EXPECT_FALSE(colour->color == before);
}

}  // namespace
