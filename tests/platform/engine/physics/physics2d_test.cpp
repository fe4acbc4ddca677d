/*
 * Runs small 2D scenes frame by frame and checks what the physics did, mostly through the shared
 * contact log and the positions of objects. Each test builds its objects, lets the driver advance
 * time, then counts log entries or compares their order. The expected figures follow from gravity
 * of 9.81 and a fixed step of 0.02 s. Tests that walk a table call ResetCase before building each
 * scene that has to run, so no object or message carries over. The query tests run no frame at
 * all, so raycasts and point checks must find colliders that were only just added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "demos/physics_demo.h"
#include "platform/engine/physics/contact_recorder.h"
#include "platform/engine/physics/physics.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class Physics2DTest : public physics_test::ContactTest {
protected:
    // Has no Rigidbody2D, so it acts as the static side of a contact. The box is 1 high, so its
    // top lies at y + 0.5, and a ball of radius 0.5 comes to rest with its centre at y + 1.
    GameObject* Ground(float y = 0) {
        GameObject* g = GameObject::Create("Ground");
        g->SetTag("Ground");
        g->transform()->SetPosition({0, y, 0});
        g->AddComponent<BoxCollider2D>(Vector2{20, 1});
        g->AddComponent<physics_test::ContactRecorder>();
        return g;
    }
    GameObject* Ball(const std::string& name, Vector2 at, float radius = 0.5f) {
        GameObject* b = GameObject::Create(name);
        b->transform()->SetPosition(at);
        b->AddComponent<Rigidbody2D>();
        b->AddComponent<CircleCollider2D>(radius);
        b->AddComponent<physics_test::ContactRecorder>();
        return b;
    }
};

// The ball drops 2 m, from 3 to 1, in about 0.64 s. If each landing sends it up at 5 m/s, a hop
// lasts about 1.02 s, so landings come near 0.64, 1.66, 2.68 and 3.70 s. The 240 frames last 4 s
// at 60 frames a second, which leaves room for the three bounces asked for.
TEST_F(Physics2DTest, BallBouncesWithAnImpulseOnEveryLanding) {
    Ground(0);
    GameObject* ball = Ball("Ball", {0, 3});
    auto* bouncer = ball->AddComponent<physics_demo::Bouncer>();
    bouncer->impulse = 5;
    float peakAfterFirstBounce = -100;
    for (int i = 0; i < 240; ++i) {
        driver.Frame();
        // Heights before the first bounce are left out, since the starting height of 3 would pass
        // the check by itself.
        if (bouncer->bounces >= 1)
            peakAfterFirstBounce = std::max(peakAfterFirstBounce, ball->transform()->position().y);
    }
    EXPECT_GE(bouncer->bounces, 3);
    // Each contact must be reported to both sides, so the two counts agree however many bounces
    // there were.
    EXPECT_EQ(Count("Ball:CollisionEnter:Ground"), Count("Ground:CollisionEnter:Ball"));
    // An impulse of 5 on a 1 kg ball lifts it about v^2 / 2g = 1.27 m above the contact.
    EXPECT_GT(peakAfterFirstBounce, 1.4f);
    // A fall of 2 m ends at sqrt(2 * 9.81 * 2), about 6.3 m/s, which is above the 5 asked for.
    auto* rec = ball->GetComponent<physics_test::ContactRecorder>();
    // Seen from the ball, the ground rises toward it, and the contact pushes it up.
    EXPECT_GT(rec->enterVelocity.y, 5.0f);
    EXPECT_NEAR(rec->enterNormal.y, 1.0f, 1e-3f);
}

// The zone covers x from -0.5 to 0.5 and the mover has radius 0.25, so they touch while the
// mover's centre is between -0.75 and 0.75. At 3 m/s from -3 that is from 0.75 s to 1.25 s, well
// inside the 3 s run. A kinematic body must raise trigger messages against a collider that has no
// body.
TEST_F(Physics2DTest, TriggerCrossedByAKinematicBodyEntersOnceStaysAndExits) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>(Vector2{1, 1})->isTrigger = true;
    zone->AddComponent<physics_test::ContactRecorder>();
    GameObject* mover = GameObject::Create("Mover");
    mover->SetTag("Player");
    mover->transform()->SetPosition({-3, 0, 0});
    auto* rb = mover->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    rb->SetVelocity({3, 0});
    mover->AddComponent<CircleCollider2D>(0.25f);
    mover->AddComponent<physics_test::ContactRecorder>();

    driver.Seconds(3);
    EXPECT_EQ(Count("Zone:TriggerEnter:Mover"), 1);
    EXPECT_EQ(Count("Zone:TriggerExit:Mover"), 1);
    EXPECT_EQ(Count("Mover:TriggerEnter:Zone"), 1);
    // Inside for (1 + 0.5) m at 3 m/s: about 25 steps of 0.02 s.
    EXPECT_GT(Count("Zone:TriggerStay:Mover"), 20);
    EXPECT_LT(IndexOf("Zone:TriggerEnter:Mover"), IndexOf("Zone:TriggerStay:Mover"));
    // The zone hears of the exit first and the mover last, and nothing may follow once they are
    // apart.
    EXPECT_EQ(events.back(), "Mover:TriggerExit:Zone");
    EXPECT_GT(mover->transform()->position().x, 5.0f);
}

TEST_F(Physics2DTest, NothingMovesOrTouchesAtTimeScaleZero) {
    Ground(0);
    // At 0.6 the ball starts 0.4 m deep in the ground, as it would rest at 1.0, so the contact
    // exists from the first step.
    GameObject* ball = Ball("Ball", {0, 0.6f});
    driver.Frames(30);
    ASSERT_GT(Count("Ball:CollisionStay:Ground"), 0);
    Time::SetTimeScale(0);
    events.clear();
    // Set while time stands still: the velocity must not move the ball now, but must still be
    // there when time runs again.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 5});
    Vector3 before = ball->transform()->position();
    driver.Frames(30);
    EXPECT_TRUE(events.empty());
    // Exact equality is right here, because no step may run at time scale zero.
    EXPECT_EQ(ball->transform()->position(), before);
    Time::SetTimeScale(1);
    // Two frames last about 0.033 s, enough for one fixed step of 0.02 s. A single frame of 1/60 s
    // could pass without a step.
    driver.Frames(2);
    EXPECT_GT(ball->transform()->position().y, before.y);
}

TEST_F(Physics2DTest, KinematicSwitchFreezesAFallingBodyAndReleasesIt) {
    GameObject* ball = Ball("Ball", {0, 10});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // About 0.33 s of falling gives roughly 3.3 m/s downward, so the freeze has a real speed to
    // stop.
    driver.Frames(20);
    ASSERT_LT(rb->velocity().y, -2.0f);
    rb->SetIsKinematic(true);
    float y = ball->transform()->position().y;
    driver.Frames(30);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, y);
    // Turning kinematic must clear the velocity, not just hide it, so the body starts from rest
    // when released.
    EXPECT_EQ(rb->velocity(), Vector2{});
    rb->SetIsKinematic(false);
    // From rest, 10 frames or about 0.17 s give a fall of some 0.14 m, just over the 0.1 m asked
    // for.
    driver.Frames(10);
    EXPECT_LT(ball->transform()->position().y, y - 0.1f);
}

// The letter has no body and the head has a kinematic one. The letter's side must be told first
// whichever object was created first, and also when both colliders are triggers.
TEST_F(Physics2DTest, ThePickUpSideHandlesAContactBeforeThePlayer) {
    struct Case {
        const char* name;
        bool pickupFirst;    // creation order
        bool playerTrigger;  // the player's own collider is a trigger too
    };
    for (Case c :
         {Case{"pickup created first", true, false}, Case{"player created first", false, false},
          Case{"both triggers", false, true}}) {
        SCOPED_TRACE(c.name);
        ResetCase();
        auto pickup = [] {
            GameObject* l = GameObject::Create("Letter");
            l->SetTag("Latter");
            l->transform()->SetPosition({2, 0, 0});
            l->AddComponent<BoxCollider2D>()->isTrigger = true;
            l->AddComponent<physics_test::ContactRecorder>();
        };
        auto player = [&] {
            GameObject* h = GameObject::Create("Head");
            h->SetTag("Player");
            h->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            h->AddComponent<BoxCollider2D>()->isTrigger = c.playerTrigger;
            h->AddComponent<physics_test::ContactRecorder>();
            return h;
        };
        if (c.pickupFirst) pickup();
        GameObject* head = player();
        if (!c.pickupFirst) pickup();
        // Runs a frame with the two objects 2 m apart, so both are known to physics and the later
        // enter can only come from the move.
        driver.Frame();
        ASSERT_TRUE(events.empty());
        head->transform()->SetPosition({2, 0, 0});  // moved by code, as a grid snake moves
        driver.Frame();
        // At least two, not exactly two, so that further messages in the same frame do no harm;
        // only the first pair and its order matter.
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[0], "Letter:TriggerEnter:Head");
        EXPECT_EQ(events[1], "Head:TriggerEnter:Letter");
    }
}

// The ball falls 0.5 m before it lands. Making it first shows that the static side is served first
// by its kind and not by its age.
TEST_F(Physics2DTest, StaticSideOfACollisionRunsBeforeTheDynamicBody) {
    Ball("Ball", {0, 1.5f});  // created before the ground
    Ground(0);
    driver.Seconds(1);
    size_t ground = IndexOf("Ground:CollisionEnter:Ball");
    // IndexOf gives the list's size for a missing entry, so without this check the next line would
    // compare against a meaningless index.
    ASSERT_LT(ground, events.size());
    // The two sides of one contact must be neighbours in the log, with nothing in between.
    EXPECT_EQ(IndexOf("Ball:CollisionEnter:Ground"), ground + 1);
}

// With contact the ball falls 1 m and rests at 1. Without it, 1.5 s of free fall take it about 11
// m down, to roughly -9, so the sign of its height tells the cases apart.
TEST_F(Physics2DTest, DisabledCollidersAndIgnoredLayersLetBodiesPass) {
    struct Case {
        const char* name;
        bool disableGround;
        bool ignoreLayers;
        bool collides;
    };
    for (Case c : {Case{"both on", false, false, true}, Case{"ground disabled", true, false, false},
                   Case{"layers ignored", false, true, false}}) {
        SCOPED_TRACE(c.name);
        ResetCase();
        GameObject* ground = Ground(0);
        GameObject* ball = Ball("Ball", {0, 2});
        ball->SetLayer(8);
        if (c.disableGround) ground->GetComponent<BoxCollider2D>()->SetEnabled(false);
        // The ground keeps its default layer 0 and the ball was put on layer 8, so ignoring this
        // pair must let them pass through each other.
        if (c.ignoreLayers) Physics2D::IgnoreLayerCollision(0, 8);
        driver.Seconds(1.5f);
        EXPECT_EQ(Count("CollisionEnter") > 0, c.collides);
        EXPECT_EQ(ball->transform()->position().y > 0, c.collides);
    }
    // The layer matrix starts afresh after a reset.
    Engine::Reset();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 8));
}

// Destroys its own object from inside its contact handler.
struct SelfDestroyer : Behaviour {
    bool immediate = false;
    void OnTriggerEnter2D(Collider2D&) override { Go(); }
    void OnCollisionEnter2D(Collision2D&) override { Go(); }
    // Both handlers end here, so one flag picks the kind of destruction for triggers and
    // collisions alike. The call comes last: nothing touches the object after it may be gone.
    void Go() {
        if (immediate)
            DestroyImmediate(gameObject());
        else
            Destroy(gameObject());
    }
};

// The ground is the static side, so its handler runs before the ball's. With a deferred destroy
// the ground still exists when the ball's turn comes, and the ball logs one enter. With an
// immediate destroy the ground is already gone, and the ball must hear nothing.
TEST_F(Physics2DTest, DestroyingAnObjectInsideItsOwnHandlerIsSafe) {
    struct Case {
        const char* name;
        bool immediate;
        bool trigger;
        bool otherSideRuns;  // the other side of the same contact still hears of it
    };
    for (Case c : {Case{"deferred, trigger", false, true, true},
                   Case{"deferred, collision", false, false, true},
                   Case{"immediate, trigger", true, true, false},
                   Case{"immediate, collision", true, false, false}}) {
        SCOPED_TRACE(c.name);
        ResetCase();
        GameObject* ground = Ground(0);
        ground->GetComponent<BoxCollider2D>()->isTrigger = c.trigger;
        ground->AddComponent<SelfDestroyer>()->immediate = c.immediate;
        // Ref turns false once its object is destroyed, so it can be tested after the run where a
        // plain pointer would dangle.
        Ref<GameObject> ball = Ball("Ball", {0, 1.2f});
        Ref<GameObject> groundRef = ground;
        driver.Seconds(1);
        EXPECT_FALSE(groundRef);
        EXPECT_TRUE(ball);
        std::string other = c.trigger ? "Ball:TriggerEnter:Ground" : "Ball:CollisionEnter:Ground";
        EXPECT_EQ(Count(other), c.otherSideRuns ? 1 : 0);
        EXPECT_EQ(Count("Exit"), 0);  // a destroyed collider ends its contacts silently
        EXPECT_LT(ball->transform()->position().y, 0);  // nothing left to land on
        EXPECT_FALSE(log.Contains(LogLevel::Error, "failed")) << log.Joined();
    }
}

TEST_F(Physics2DTest, TransformsAndBodiesStayInStepBothWays) {
    GameObject* ball = Ball("Ball", {0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    // Without drag the spin stays at 90 degrees a second. Over 5 s that makes 450 degrees, which
    // reads as 90 after a full turn. The tolerance of 2 is about one step's turn of 1.8.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    ball->transform()->SetPosition({0, 0, 3});  // z is the drawing depth; physics keeps it
    driver.Seconds(5);                          // one and a quarter turns
    EXPECT_NEAR(ball->transform()->eulerAngles().z, 90, 2);
    EXPECT_FLOAT_EQ(ball->transform()->position().z, 3);
    // Code moves the object: the body jumps there and carries on from the new place.
    rb->SetAngularVelocity(0);
    rb->SetVelocity({1, 0});
    // Overwrites the place the simulation wrote. The body must take it over: from x = 5 at 1 m/s
    // for 0.5 s it reaches 5.5, while y stays at 5 since gravity is off.
    ball->transform()->SetPosition({5, 5, 3});
    driver.Seconds(0.5f);
    EXPECT_NEAR(rb->position().x, 5.5f, 0.05f);
    EXPECT_NEAR(ball->transform()->position().y, 5, 1e-4f);
}

// Without the frozen axes, 1 s of gravity would drop the ball about 4.9 m and the torque would
// spin it. The free x axis must still carry it 2 m.
TEST_F(Physics2DTest, ConstraintsHoldFrozenAxes) {
    GameObject* ball = Ball("Ball", {0, 5});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionY |
                       RigidbodyConstraints2D::FreezeRotation);
    rb->SetVelocity({2, 0});
    rb->AddTorque(10, ForceMode2D::Impulse);
    driver.Seconds(1);
    EXPECT_NEAR(ball->transform()->position().y, 5, 1e-4f);
    EXPECT_NEAR(ball->transform()->position().x, 2, 0.05f);
    EXPECT_NEAR(ball->transform()->eulerAngles().z, 0, 1e-3f);
}

TEST_F(Physics2DTest, ChildColliderReportsToItsOwnObjectAndTheBodys) {
    Ground(0);
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 2, 0});
    body->AddComponent<Rigidbody2D>();
    body->AddComponent<physics_test::ContactRecorder>();
    // Foot has no body of its own, so its collider belongs to the parent's. The parent has a body
    // but no collider, and both must be told of the landing, once each.
    GameObject* foot = GameObject::Create("Foot", body->transform());
    foot->transform()->SetLocalPosition({0, -0.5f, 0});
    foot->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
    foot->AddComponent<physics_test::ContactRecorder>();
    driver.Seconds(1.5f);
    EXPECT_EQ(Count("Foot:CollisionEnter:Ground"), 1);
    EXPECT_EQ(Count("Body:CollisionEnter:Ground"), 1);
    // The foot (0.25 below its centre) rests on the ground's top at 0.5.
    EXPECT_NEAR(body->transform()->position().y, 0.5f + 0.25f + 0.5f, 0.05f);
}

// Both walls are 1 wide, so their near faces lie at 2.5 and 5.5. The cases cover the nearest of
// two hits, a mask of layer 5 that looks past Near, a ray of length 2 that stops short of 2.5, and
// a mask for layer 3, where nothing stands.
TEST_F(Physics2DTest, RaycastAndOverlapPointFindTheNearestMatchingCollider) {
    auto wall = [](const char* name, float x, int layer) {
        GameObject* w = GameObject::Create(name);
        w->SetLayer(layer);
        w->transform()->SetPosition({x, 0, 0});
        w->AddComponent<BoxCollider2D>(Vector2{1, 4});
        return w;
    };
    wall("Near", 3, 0);
    wall("Far", 6, 5);
    struct Case {
        int mask;
        float distance;
        const char* hit;  // null: nothing
        float hitX;
    };
    for (Case c : {Case{Physics2D::AllLayers, 100, "Near", 2.5f}, Case{1 << 5, 100, "Far", 5.5f},
                   Case{Physics2D::AllLayers, 2, nullptr, 0}, Case{1 << 3, 100, nullptr, 0}}) {
        RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name(), c.hit);
        EXPECT_NEAR(hit.point.x, c.hitX, 1e-3f);
        // The ray starts at x = 0 and runs along x with a unit direction, so distance and hit
        // point share one number.
        EXPECT_NEAR(hit.distance, c.hitX, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    }
    // Far covers x from 5.5 to 6.5 and y from -2 to 2, so this point is inside it.
    ASSERT_NE(Physics2D::OverlapPoint({6.2f, 1.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({6.2f, 1.5f})->gameObject()->name(), "Far");
    // Mask 1 holds layer 0 only, and Far is on layer 5.
    EXPECT_EQ(Physics2D::OverlapPoint({6.2f, 1.5f}, 1), nullptr);
    // Lies in the gap between the walls, which runs from 3.5 to 5.5.
    EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 0}), nullptr);
}

TEST_F(Physics2DTest, ShapesFollowTheirOutlinesAndScale) {
    GameObject* tri = GameObject::Create("Triangle");
    // The slanted side follows x + y = 2. The point (0.5, 0.5) is inside, while (1.5, 1.5) is
    // outside, though it lies within the triangle's bounding box.
    tri->AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {2, 0}, {0, 2}});
    GameObject* ring = GameObject::Create("Circle");
    ring->transform()->SetPosition({10, 0, 0});
    ring->transform()->SetLocalScale({2, 2, 1});
    // Scale 2 applies to radius and offset alike: radius 1 around x = 10 + 2 = 12, which covers 11
    // to 13. With an unscaled offset the circle would cover 10 to 12 and wrongly take in the point
    // at 10.5.
    ring->AddComponent<CircleCollider2D>(0.5f)->offset = {1, 0};
    GameObject* line = GameObject::Create("Line");
    line->transform()->SetPosition({0, -5, 0});
    // An edge is a line with no inside, so it is tested with a ray and not with a point.
    line->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-1, 0}, {1, 0}, {1, 1}});
    struct Case {
        Vector2 point;
        const char* inside;  // null: none
    };
    for (Case c : {Case{{0.5f, 0.5f}, "Triangle"}, Case{{1.5f, 1.5f}, nullptr},
                   Case{{12.8f, 0}, "Circle"}, Case{{10.5f, 0}, nullptr}}) {
        Collider2D* hit = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(hit ? hit->gameObject()->name() : "none", c.inside ? c.inside : "none");
    }
    // Starts below the triangle, so the line at y = -5 is the first thing in its way.
    RaycastHit2D down = Physics2D::Raycast({0.5f, -2}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider->gameObject()->name(), "Line");
    EXPECT_NEAR(down.point.y, -5, 1e-3f);
}

// Both copies fall 2 m from the height set on the prefab and rest at 1. They are 3 m apart, so
// neither disturbs the other. The prefab's own object must keep its height and never enter the
// world.
TEST_F(Physics2DTest, InstantiatedBodiesSimulateAndPrefabsDoNot) {
    Ground(0);
    Prefab prefab = Prefab::Create("Ball");
    prefab.root()->AddComponent<Rigidbody2D>();
    prefab.root()->AddComponent<CircleCollider2D>();
    prefab.root()->transform()->SetPosition({0, 3, 0});
    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(prefab);
    b->transform()->SetPosition({3, 3, 0});
    driver.Seconds(1.5f);
    EXPECT_NEAR(a->transform()->position().y, 1, 0.05f);
    EXPECT_NEAR(b->transform()->position().y, 1, 0.05f);
    EXPECT_FLOAT_EQ(prefab.root()->transform()->position().y, 3);
    EXPECT_FALSE(prefab.root()->GetComponent<Rigidbody2D>()->isInWorld());
}

TEST_F(Physics2DTest, CollidersOfADroppedPrefabLeaveNoTrace) {
    {
        // Holds 2D and 3D components, and goes out of scope at the closing brace, before the real
        // scene is built.
        Prefab temp = Prefab::Create("Temp");
        temp.root()->AddComponent<Rigidbody2D>();
        temp.root()->AddComponent<BoxCollider2D>();
        temp.root()->AddComponent<Rigidbody>();
        temp.root()->AddComponent<SphereCollider>();
    }
    Ground(0);
    Ball("Ball", {0, 2});
    driver.Seconds(1);
    EXPECT_EQ(Count("Ball:CollisionEnter:Ground"), 1);
    // One fixture for the ground's box and one for the ball's circle; a third would be left over
    // from the prefab.
    EXPECT_EQ(Physics2D::fixtureCount(), 2);
}

// A force acts for the whole step: 200 * 0.02 = 4 N s, giving 4 m/s at mass 1 and 2 m/s at mass 2.
// An impulse is divided by the mass at once: 4 / 4 = 1 m/s.
TEST_F(Physics2DTest, ForcesAndImpulsesChangeVelocityByMass) {
    struct Case {
        ForceMode2D mode;
        float amount;
        float mass;
        float expectedSpeed;  // after one fixed step of 0.02 s
    };
    for (Case c : {Case{ForceMode2D::Force, 200, 1, 4}, Case{ForceMode2D::Force, 200, 2, 2},
                   Case{ForceMode2D::Impulse, 4, 1, 4}, Case{ForceMode2D::Impulse, 4, 4, 1}}) {
        // Given before the body's first step (a launch in Awake or Start) or to a live body.
        for (bool beforeFirstStep : {true, false}) {
            SCOPED_TRACE(testing::Message() << "mass " << c.mass << " amount " << c.amount
                                            << (beforeFirstStep ? " before" : " live"));
            ResetCase();
            Time::SetFixedDeltaTime(0.02f);
            // Frame and fixed step have equal length, so one Frame runs one step. With frames of
            // 1/60 s a frame might run none, and the speed would be read too early.
            driver.SetFrameSeconds(0.02f);
            auto* rb = Ball("Ball", {0, 0})->GetComponent<Rigidbody2D>();
            rb->SetGravityScale(0);
            rb->SetMass(c.mass);
            if (!beforeFirstStep) driver.Frame();
            // A body joins the world in its first frame, not when it is added, so a force given
            // earlier has to be kept until then.
            ASSERT_EQ(rb->isInWorld(), !beforeFirstStep);
            rb->AddForce({0, c.amount}, c.mode);
            driver.Frame();
            EXPECT_NEAR(rb->velocity().y, c.expectedSpeed, 1e-3f);
        }
    }
    driver.SetFrameSeconds(1.0f / 60.0f);
}

TEST_F(Physics2DTest, BodyThatIsNotSimulatedLeavesTheWorld) {
    Ground(0);
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({0, 3, 0});
    zone->AddComponent<BoxCollider2D>(Vector2{3, 3})->isTrigger = true;
    GameObject* ball = Ball("Ball", {0, 3});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    driver.Frames(2);
    ASSERT_EQ(Count("Ball:TriggerEnter:Zone"), 1);
    rb->SetSimulated(false);
    float y = ball->transform()->position().y;
    driver.Seconds(1);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, y);
    // The log is not cleared after the first two frames, so those must give the enter but no stay
    // yet. A longer lead-in would break this check.
    EXPECT_EQ(Count("Ball:TriggerStay:Zone"), 0);
    EXPECT_FALSE(ball->GetComponent<CircleCollider2D>()->isInWorld());
    // Back in the world, the ball falls from 3 through the trigger zone to its rest at 1.
    rb->SetSimulated(true);
    driver.Seconds(2);
    EXPECT_NEAR(ball->transform()->position().y, 1, 0.05f);  // fell on the ground
    EXPECT_EQ(Count("Ball:CollisionEnter:Ground"), 1);
}

TEST_F(Physics2DTest, DegenerateShapesStayOutUntilTheyHaveArea) {
    struct Case {
        const char* name;
        // Builds the collider on a given object, so that boxes, polygons and edges share one loop
        // and one check.
        std::function<Collider2D*(GameObject*)> make;
    };
    std::vector<Case> cases = {
        {"box of zero size",
         [](GameObject* g) {
             return g->AddComponent<BoxCollider2D>(Vector2{0, 0});
         }},
        {"polygon on a line",
         [](GameObject* g) {
             return g->AddComponent<PolygonCollider2D>(
                 std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}});
         }},
        {"polygon of repeated points",
         [](GameObject* g) {
             // Four points but only two different ones, so no area is left once the repeats are
             // dropped.
             return g->AddComponent<PolygonCollider2D>(
                 std::vector<Vector2>{{0, 0}, {0, 0}, {1, 1}, {1, 1}});
         }},
        {"edge of one point",
         [](GameObject* g) {
             // Two equal points make an edge without length.
             return g->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{0, 0}, {0, 0}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCase();
        Collider2D* col = c.make(GameObject::Create("Odd"));
        // Several frames, so the collider gets more than one chance to join the world by mistake.
        driver.Frames(3);
        EXPECT_FALSE(col->isInWorld());
    }
    // A box popping in from zero scale joins the world once it has grown.
    ResetCase();
    GameObject* item = GameObject::Create("Item");
    item->transform()->SetLocalScale({0, 0, 1});
    auto* box = item->AddComponent<BoxCollider2D>();
    Ball("Ball", {0, 3});
    driver.Frames(3);
    EXPECT_FALSE(box->isInWorld());
    // Only 0.05 s have passed, so the ball is still close to 3 when the box grows, and has to land
    // on it.
    item->transform()->SetLocalScale({1, 1, 1});
    driver.Seconds(1.5f);
    EXPECT_TRUE(box->isInWorld());
    EXPECT_EQ(Count("Ball:CollisionEnter:Item"), 1);
}

}  // namespace
