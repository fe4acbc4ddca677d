// A behaviour that writes down every contact message it gets, and a fixture that reads them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/physics/physics.h"
#include "support/engine_fixture.h"

namespace physics_test {

// Entries read "object:Message:other", in the order the messages came.
inline std::vector<std::string>* g_events = nullptr;

// Overrides both the 2D and the 3D messages, so one recorder serves either kind of test. It writes
// through g_events without a null check, so a test must set the list before any contact can
// happen.
struct ContactRecorder : engine::Behaviour {
    void Log(const char* what, engine::GameObject* other) {
        g_events->push_back(gameObject()->name() + ":" + what + ":" + other->name());
    }
    template <class C>
    void LogEnter(const C& c) {
        Log("CollisionEnter", c.gameObject);
        // Later enters are still logged, but only the first one sets the velocity and normal, so a
        // ball that bounces keeps its first landing.
        if (!firstEnter) {
            firstEnter = true;
            enterVelocity = c.relativeVelocity;
            // A collision without contact points leaves enterNormal at its default.
            if (c.contactCount() > 0) enterNormal = c.GetContact(0).normal;
        }
    }
    void OnTriggerEnter2D(engine::Collider2D& o) override { Log("TriggerEnter", o.gameObject()); }
    void OnTriggerStay2D(engine::Collider2D& o) override { Log("TriggerStay", o.gameObject()); }
    void OnTriggerExit2D(engine::Collider2D& o) override { Log("TriggerExit", o.gameObject()); }
    void OnCollisionEnter2D(engine::Collision2D& c) override { LogEnter(c); }
    void OnCollisionStay2D(engine::Collision2D& c) override { Log("CollisionStay", c.gameObject); }
    void OnCollisionExit2D(engine::Collision2D& c) override { Log("CollisionExit", c.gameObject); }
    void OnTriggerEnter(engine::Collider& o) override { Log("TriggerEnter", o.gameObject()); }
    void OnTriggerStay(engine::Collider& o) override { Log("TriggerStay", o.gameObject()); }
    void OnTriggerExit(engine::Collider& o) override { Log("TriggerExit", o.gameObject()); }
    void OnCollisionEnter(engine::Collision& c) override { LogEnter(c); }
    void OnCollisionStay(engine::Collision& c) override { Log("CollisionStay", c.gameObject); }
    void OnCollisionExit(engine::Collision& c) override { Log("CollisionExit", c.gameObject); }

    bool firstEnter = false;
    engine::Vector3 enterVelocity, enterNormal;  // of the first collision enter
};

class ContactTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events = &events;
    }
    void TearDown() override {
        // The base tears down while g_events still points at a live list, so a message sent during
        // the teardown has somewhere to go.
        EngineTest::TearDown();
        g_events = nullptr;
    }
    // Starts a case of a table afresh.
    void ResetCase() {
        engine::Engine::Reset();
        // Cleared after the engine reset, so entries logged during the reset go too.
        events.clear();
        log.Clear();
    }
    // Matches substrings: "CollisionEnter" counts both sides of every contact, while
    // "Ball:CollisionEnter:Ground" counts one side.
    int Count(const std::string& fragment) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](auto& e) {
            return e.find(fragment) != std::string::npos;
        }));
    }
    // Gives events.size() when the entry is missing, so check against that before trusting an
    // order.
    size_t IndexOf(const std::string& event) const {
        return static_cast<size_t>(std::find(events.begin(), events.end(), event) - events.begin());
    }
    std::vector<std::string> events;
};

}  // namespace physics_test
