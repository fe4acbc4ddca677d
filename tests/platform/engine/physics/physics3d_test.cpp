/*
 * Builds 3D scenes, runs them with the frame driver and checks resting places, contact messages,
 * rays and speeds against worked figures. Contacts are read from the same log as in the 2D tests,
 * or counted by small behaviours that act inside their handlers by moving or destroying objects.
 * Those behaviours are checked for how often they ran and for where things ended up. Objects
 * without a Rigidbody serve as static surroundings. Ray tests run no frame, so a query must see
 * current transforms by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/physics/contact_recorder.h"
#include "platform/engine/physics/physics.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class Physics3DTest : public physics_test::ContactTest {
protected:
    // The box is 1 high and centred at -0.5, so its top is at y = 0 and a sphere of radius 0.5
    // rests with its centre at 0.5.
    GameObject* Floor() {
        GameObject* g = GameObject::Create("Floor");
        g->transform()->SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>(Vector3{20, 1, 20});
        g->AddComponent<physics_test::ContactRecorder>();
        return g;
    }
    GameObject* Fruit(Vector3 at) {
        GameObject* f = GameObject::Create("Fruit");
        f->transform()->SetPosition(at);
        f->AddComponent<Rigidbody>();
        f->AddComponent<SphereCollider>(0.5f);
        f->AddComponent<physics_test::ContactRecorder>();
        return f;
    }
};

// The fruit falls 2.5 m in about 0.7 s and lands at about 7 m/s, which leaves more than a second
// of the run for stay messages.
TEST_F(Physics3DTest, BodyFallsAndRestsOnAStaticFloor) {
    Floor();
    GameObject* fruit = Fruit({0, 3, 0});
    driver.Seconds(2);
    EXPECT_NEAR(fruit->transform()->position().y, 0.5f, 0.06f);
    EXPECT_EQ(Count("Fruit:CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("Floor:CollisionEnter:Fruit"), 1);
    // The static side must be told before the falling body, as in 2D.
    EXPECT_LT(std::find(events.begin(), events.end(), "Floor:CollisionEnter:Fruit"),
              std::find(events.begin(), events.end(), "Fruit:CollisionEnter:Floor"));
    EXPECT_GT(Count("Fruit:CollisionStay:Floor"), 10);
    auto* rec = fruit->GetComponent<physics_test::ContactRecorder>();
    EXPECT_GT(rec->enterVelocity.y, 5.0f);  // the floor comes up at the falling fruit
    EXPECT_NEAR(rec->enterNormal.y, 1.0f, 1e-3f);
}

TEST_F(Physics3DTest, KinematicKnifeMovedByCodeCutsThroughAFruitTrigger) {
    GameObject* fruit = GameObject::Create("Fruit");
    fruit->SetTag("player1_O");
    fruit->transform()->SetPosition({0, 0, 0});
    auto* body = fruit->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    fruit->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
    fruit->AddComponent<physics_test::ContactRecorder>();
    GameObject* knife = GameObject::Create("Knife");
    knife->SetTag("player1_Computer");
    // Kinematic, so only the position set below moves it, while its body still raises trigger
    // messages.
    knife->AddComponent<Rigidbody>()->SetIsKinematic(true);
    knife->AddComponent<BoxCollider>(Vector3{0.2f, 0.2f, 0.2f});
    knife->AddComponent<physics_test::ContactRecorder>();
    // Goes from x = -2 to 2 in steps of 0.1. The knife reaches 0.1 from its centre and the fruit
    // 0.5, so they overlap while the knife is between -0.6 and 0.6. That is about 12 frames,
    // enough for the stays.
    for (int i = 0; i <= 40; ++i) {
        knife->transform()->SetPosition({-2.0f + 0.1f * i, 0, 0});
        driver.Frame();
    }
    EXPECT_EQ(Count("Fruit:TriggerEnter:Knife"), 1);
    EXPECT_EQ(Count("Knife:TriggerEnter:Fruit"), 1);
    EXPECT_GT(Count("Fruit:TriggerStay:Knife"), 3);
    EXPECT_EQ(Count("Fruit:TriggerExit:Knife"), 1);
    EXPECT_EQ(events.front(), "Fruit:TriggerEnter:Knife");
    // With gravity off and a trigger collider, nothing may push the fruit, so its place is
    // compared exactly.
    EXPECT_EQ(fruit->transform()->position(), Vector3{});
}

TEST_F(Physics3DTest, KinematicSwitchFreezesAThrownFruit) {
    GameObject* fruit = Fruit({0, 0, 0});
    auto* rb = fruit->GetComponent<Rigidbody>();
    // At 1 kg this starts the fruit at 11 m/s. After 0.5 s it has risen about 5.5 - 1.2 = 4.3 m
    // and still climbs at about 6 m/s when it is frozen.
    rb->AddForce({0, 11, 0}, ForceMode::Impulse);
    rb->AddTorque({0.3f, 0.2f, 0.5f}, ForceMode::Impulse);
    driver.Seconds(0.5f);
    ASSERT_GT(fruit->transform()->position().y, 3.0f);
    rb->SetIsKinematic(true);
    Vector3 p = fruit->transform()->position();
    Quaternion q = fruit->transform()->rotation();
    driver.Seconds(1);
    EXPECT_EQ(fruit->transform()->position(), p);
    EXPECT_EQ(fruit->transform()->rotation(), q);
    EXPECT_EQ(rb->velocity(), Vector3{});
    rb->SetIsKinematic(false);
    driver.Seconds(0.5f);
    // Also shows that the old upward speed is gone: with it the fruit would be above p, while from
    // rest it falls about 1.2 m.
    EXPECT_LT(fruit->transform()->position().y, p.y - 0.5f);
}

// The boxes are 0.2 thick, so their faces toward the slot lie at 1.9 and 4.9. A reach of 1.5 stops
// short of the first, the mask of layer 4 looks past Front to Glass, and layer 7 is empty.
TEST_F(Physics3DTest, SlotRayTowardTheViewerHitsTheFrontCollider) {
    auto box = [](const char* name, float z, int layer) {
        GameObject* b = GameObject::Create(name);
        b->SetLayer(layer);
        b->transform()->SetPosition({0, 0, z});
        b->AddComponent<BoxCollider>(Vector3{2, 2, 0.2f});
        return b;
    };
    box("Front", -2, 0);
    box("Glass", -5, 4);
    GameObject* slot = GameObject::Create("Slot");
    slot->transform()->SetPosition({0, 0, 0});
    slot->AddComponent<BoxCollider>(Vector3{1, 1, 1});  // the ray starts inside it: not hit
    struct Case {
        int mask;
        float reach;
        const char* hit;
        float distance;
    };
    for (Case c : {Case{Physics::AllLayers, 100, "Front", 1.9f}, Case{1 << 4, 100, "Glass", 4.9f},
                   Case{Physics::AllLayers, 1.5f, nullptr, 0}, Case{1 << 7, 100, nullptr, 0}}) {
        RaycastHit hit;
        bool any =
            Physics::Raycast(slot->transform()->position(), Vector3::back(), hit, c.reach, c.mask);
        ASSERT_EQ(any, c.hit != nullptr);
        // After a miss there is no collider to read, so the checks on hit are skipped.
        if (!any) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.hit);
        EXPECT_EQ(hit.transform, hit.collider->transform());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, -c.distance, 1e-3f);
    }
}

TEST_F(Physics3DTest, RotatedAndChildCollidersAreWhereTheirTransformsSay) {
    GameObject* cyl = GameObject::Create("Cylinder");
    GameObject* slot = GameObject::Create("Ring", cyl->transform());
    slot->transform()->SetLocalPosition({0, 0, 3});
    slot->AddComponent<SphereCollider>(0.5f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 10}, Vector3::back(), hit));
    // No frame runs between the turn and the next rays, so the queries themselves must pick up the
    // parent's new rotation.
    cyl->transform()->SetEulerAngles({0, 90, 0});  // the ring swings to +x
    EXPECT_FALSE(Physics::Raycast({0, 0, 10}, Vector3::back(), hit));
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, Vector3::left(), hit));
    EXPECT_EQ(hit.collider->gameObject(), slot);
    // The ring's centre is now at x = 3 with radius 0.5, so a ray from the right meets it at 3.5.
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-3f);
}

// With contact the fruit rests at 0.5; without it, 1.5 s of fall take it to about -9. The layers
// are given as (9, 0), with the fruit's layer first.
TEST_F(Physics3DTest, DisabledCollidersAndIgnoredLayersDoNotCollide) {
    struct Case {
        const char* name;
        bool disable;
        bool ignore;
        bool lands;
    };
    for (Case c : {Case{"both on", false, false, true}, Case{"floor disabled", true, false, false},
                   Case{"layers ignored", false, true, false}}) {
        SCOPED_TRACE(c.name);
        ResetCase();
        GameObject* floor = Floor();
        GameObject* fruit = Fruit({0, 2, 0});
        fruit->SetLayer(9);
        if (c.disable) floor->GetComponent<BoxCollider>()->SetEnabled(false);
        if (c.ignore) Physics::IgnoreLayerCollision(9, 0);
        driver.Seconds(1.5f);
        EXPECT_EQ(fruit->transform()->position().y > 0, c.lands);
        EXPECT_EQ(Count("CollisionEnter") > 0, c.lands);
    }
}

// An animal pressed against an obstacle is put back at the middle every step of the contact.
struct Animal : Behaviour {
    int resets = 0;
    // Replaces the whole velocity each step, the vertical part included, so gravity never builds
    // up beyond a single step.
    void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(transform()->forward()); }
    void OnCollisionStay(Collision& c) override {
        // Contacts with anything not tagged as an obstacle, such as the floor, must not count or
        // move the animal.
        if (!c.gameObject->CompareTag("Obs")) return;
        ++resets;
        transform()->SetPosition({0, 0.5f, 0});
    }
};

// The wall's near face is at z = 1.75 and the cow's box reaches 0.25 ahead, so they meet near z =
// 1.5. At 1 m/s that takes about 1.5 s from the middle, so 4 s allow two full trips and two
// resets.
TEST_F(Physics3DTest, BodyTeleportedFromInsideItsContactHandler) {
    Floor();
    GameObject* wall = GameObject::Create("Wall");
    wall->SetTag("Obs");
    wall->transform()->SetPosition({0, 1, 2});
    wall->AddComponent<BoxCollider>(Vector3{4, 2, 0.5f});
    GameObject* cow = GameObject::Create("Cow");
    cow->transform()->SetPosition({0, 0.5f, 0});
    auto* rb = cow->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    cow->AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f})->center = {0, 0.25f, 0};
    auto* animal = cow->AddComponent<Animal>();
    driver.Seconds(4);
    EXPECT_GE(animal->resets, 2);
    EXPECT_LT(cow->transform()->position().z, 1.76f);  // never through the wall
}

// Force: 50 * 0.02 / 1 = 1. Acceleration: 50 * 0.02 = 1, whatever the mass of 2. Impulse: 2 / 2 =
// 1. VelocityChange: 1 directly, whatever the mass of 5.
TEST_F(Physics3DTest, ForceModesChangeVelocityAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float amount;
        float mass;
    };
    // Each gives 1 m/s over one step of 0.02 s.
    for (Case c : {Case{ForceMode::Force, 50, 1}, Case{ForceMode::Acceleration, 50, 2},
                   Case{ForceMode::Impulse, 2, 2}, Case{ForceMode::VelocityChange, 1, 5}}) {
        for (bool beforeFirstStep : {true, false}) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode)
                                            << (beforeFirstStep ? " before" : " live"));
            ResetCase();
            Time::SetFixedDeltaTime(0.02f);
            driver.SetFrameSeconds(0.02f);
            auto* rb = Fruit({0, 0, 0})->GetComponent<Rigidbody>();
            rb->SetUseGravity(false);
            rb->SetMass(c.mass);
            if (!beforeFirstStep) driver.Frame();
            ASSERT_EQ(rb->isInWorld(), !beforeFirstStep);
            rb->AddForce({c.amount, 0, 0}, c.mode);
            driver.Frame();
            EXPECT_NEAR(rb->velocity().x, 1, 1e-3f);
        }
    }
    driver.SetFrameSeconds(1.0f / 60.0f);
}

// A trigger zone below the play field that catches falling fruits and removes them.
struct FallZone : Behaviour {
    int risingSeen = 0, caught = 0;
    void OnTriggerEnter(Collider& other) override {
        if (!other.CompareTag("player1_O")) return;
        // Used without a null check, so whatever carries this tag must have a body.
        Rigidbody* rb = other.attachedRigidbody();
        // A fruit on its way up is only counted; it must leave the zone and enter again while
        // falling to be caught.
        if (rb->velocity().y >= 0) {
            ++risingSeen;
            return;
        }
        ++caught;
        Destroy(other.gameObject());
    }
};

// The zone covers y from -1.5 to -0.5. Thrown from -3 at 11 m/s, the fruit touches it near y = -2
// while rising, leaves above 0 and peaks near 3.2. It is back at the zone after about 1.9 s,
// falling at nearly 8 m/s.
TEST_F(Physics3DTest, ThrownFruitPassesTheZoneRisingAndIsCaughtFalling) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({0, -1, 0});
    zone->AddComponent<BoxCollider>(Vector3{10, 1, 10})->isTrigger = true;
    auto* catcher = zone->AddComponent<FallZone>();
    GameObject* fruit = GameObject::Create("Fruit");
    fruit->SetTag("player1_O");
    fruit->transform()->SetPosition({0, -3, 0});
    auto* rb = fruit->AddComponent<Rigidbody>();
    fruit->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
    // Given before the first step, so the launch also relies on early forces being kept.
    rb->AddForce(fruit->transform()->up() * 11, ForceMode::Impulse);
    rb->AddTorque({0.4f, 0.1f, 0.3f}, ForceMode::Impulse);
    Ref<GameObject> ref = fruit;
    driver.Seconds(4);
    EXPECT_EQ(catcher->risingSeen, 1);
    EXPECT_EQ(catcher->caught, 1);
    EXPECT_FALSE(ref);
}

TEST_F(Physics3DTest, ZeroScaledBodiesStaySaneAndGrowBackIntoContact) {
    Floor();
    GameObject* pop = GameObject::Create("Pop");
    pop->transform()->SetPosition({0, 2, 0});
    pop->transform()->SetLocalScale({0, 0, 0});
    pop->AddComponent<Rigidbody>();
    pop->AddComponent<BoxCollider>();
    // Sits above the box, so when the object has grown and lands upright, only the box meets the
    // floor.
    pop->AddComponent<SphereCollider>()->center = {0, 1, 0};
    driver.Frames(10);
    Vector3 p = pop->transform()->position();
    // A body whose shapes have no volume could end up with a position that is not a number, and
    // that would spread into its transform.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // Sets a known height again, whatever the ten frames did, so the fall to the floor starts from
    // 2.
    pop->transform()->SetPosition({0, 2, 0});
    pop->transform()->SetLocalScale({1, 1, 1});
    driver.Seconds(2);
    EXPECT_NEAR(pop->transform()->position().y, 0.5f, 0.1f);
    EXPECT_EQ(Count("Floor:CollisionEnter:Pop"), 1);
}

TEST_F(Physics3DTest, BodyKeepsItsSpeedWhenAChildColliderGoes) {
    GameObject* cart = GameObject::Create("Cart");
    auto* rb = cart->AddComponent<Rigidbody>();
    cart->AddComponent<BoxCollider>();
    GameObject* flag = GameObject::Create("Flag", cart->transform());
    flag->transform()->SetLocalPosition({0, 1, 0});
    // Flag has no body, so this collider is part of the cart's. Destroying it changes the shapes
    // of a moving body.
    flag->AddComponent<SphereCollider>(0.2f);
    driver.Seconds(0.5f);  // falling at about 5 m/s
    float before = rb->velocity().y;
    ASSERT_LT(before, -4.5f);
    DestroyImmediate(flag);
    driver.Frames(3);
    // Had the speed been lost, three frames of gravity would bring back only about 0.5 m/s, far
    // short of the speed before.
    EXPECT_LT(rb->velocity().y, before);
}

}  // namespace
