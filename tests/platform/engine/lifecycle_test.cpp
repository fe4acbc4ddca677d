/*
 * Records the callbacks the engine makes on behaviours and checks their order and number through
 * loading, activation, destruction, pausing and exceptions. Recorder components append to one
 * shared list, which the fixture owns and connects before a test adds any of them. Tests advance
 * the driver and then query that list by suffix or by first position. Lookup by name, tag or type,
 * message sending and the engine's reset hooks are covered at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Borrowed pointer to the running test's list. It has to be set before a Recorder is added,
// because adding one to an active object calls Awake at once.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : Behaviour {
    explicit Recorder(std::string i) : id(std::move(i)) {}
    std::string id;
    void Awake() override { g_calls->push_back(id + ".Awake"); }
    void OnEnable() override { g_calls->push_back(id + ".OnEnable"); }
    void Start() override { g_calls->push_back(id + ".Start"); }
    void Update() override { g_calls->push_back(id + ".Update"); }
    void LateUpdate() override { g_calls->push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { g_calls->push_back(id + ".FixedUpdate"); }
    void OnDisable() override { g_calls->push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls->push_back(id + ".OnDestroy"); }
};

Recorder* AddRecorder(GameObject* go, const std::string& id) {
    return go->AddComponent<Recorder>(id);
}

class LifecycleTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs after the base set-up, and before the test body can create a Recorder.
        g_calls = &calls;
    }
    std::vector<std::string> calls;
    // Returns matching calls in the order they came. The leading dot in a suffix matters:
    // "x.LateUpdate" ends in "Update" but not in ".Update". Calls shorter than the suffix are
    // ruled out first, since the unsigned subtraction would wrap and compare would throw.
    std::vector<std::string> Only(const std::string& suffix) const {
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.size() >= suffix.size() &&
                c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(c);
        return out;
    }
    // Gives the first occurrence. A call that was not recorded yields calls.size(), so it ranks
    // behind the recorded ones.
    size_t IndexOf(const std::string& call) const {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call) return i;
        return calls.size();
    }
};

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeBeforeAnyStartAndStartBeforeUpdate) {
    rubo_test::LoadTestScene(driver, "A", [](Scene&) {
        auto* a = GameObject::Create("a");
        AddRecorder(a, "a");
        auto* b = GameObject::Create("b", a->transform());
        AddRecorder(b, "b");
        AddRecorder(GameObject::Create("c"), "c");
    });
    size_t lastAwake = std::max({IndexOf("a.Awake"), IndexOf("b.Awake"), IndexOf("c.Awake")});
    size_t firstStart = std::min({IndexOf("a.Start"), IndexOf("b.Start"), IndexOf("c.Start")});
    // Without this check, missing Start calls would give calls.size() and the comparison below
    // could pass without a single Start.
    ASSERT_LT(firstStart, calls.size());
    EXPECT_LT(lastAwake, firstStart);
    EXPECT_LT(IndexOf("a.OnEnable"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("c.Start"), IndexOf("c.Update"));
    EXPECT_LT(IndexOf("c.Update"), IndexOf("c.LateUpdate"));
    EXPECT_EQ(Only(".Start").size(), 3u);
    driver.Frames(3);
    EXPECT_EQ(Only(".Start").size(), 3u) << "Start runs once";
    // One update belongs to the scene load and three to the frames above.
    EXPECT_EQ(Only("a.Update").size(), 4u);
}

TEST_F(LifecycleTest, InactiveObjectNeitherWakesNorUpdatesUntilActivated) {
    GameObject* go = GameObject::Create("x");
    // Deactivated before the component is added, so that adding it does not wake it.
    go->SetActive(false);
    AddRecorder(go, "x");
    driver.Frames(2);
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    driver.Frame();
    EXPECT_EQ(Only(".Start").size(), 1u);
    EXPECT_EQ(Only(".Update").size(), 1u);
    go->SetActive(false);
    EXPECT_EQ(calls.back(), "x.OnDisable");
    driver.Frames(2);
    EXPECT_EQ(Only(".Update").size(), 1u);
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndDisabledBehaviourSkipsUpdate) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    Recorder* r = AddRecorder(child, "c");
    driver.Frame();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the child's own flag, which the parent's change leaves alone;
    // activeInHierarchy also takes the ancestors into account.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls.back(), "c.OnDisable");
    parent->SetActive(true);
    EXPECT_EQ(calls.back(), "c.OnEnable");
    calls.clear();
    // This disables the component alone; its object stays active, yet Update must still be
    // skipped.
    r->SetEnabled(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    driver.Frames(2);
    EXPECT_TRUE(Only(".Update").empty());
    r->SetEnabled(true);
    EXPECT_EQ(calls.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameWithChildrenAndEmptiesReferences) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            // Once the victim is gone the reference tests false, so later updates do nothing. The
            // flag is read straight after Destroy to catch the state within the same frame.
            if (victim) {
                Destroy(victim.get());
                sawAliveAfterDestroy = static_cast<bool>(victim);
            }
        }
    };
    GameObject* victim = GameObject::Create("victim");
    GameObject* child = GameObject::Create("child", victim->transform());
    Recorder* rec = AddRecorder(child, "child");
    // These point at the child and its component, though it is the parent that gets destroyed, so
    // they show that the whole subtree goes.
    Ref<Recorder> recRef = rec;
    Ref<GameObject> childRef = child;
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = victim;
    driver.Frame();
    EXPECT_TRUE(killer->sawAliveAfterDestroy) << "destroy waits for the end of the frame";
    EXPECT_FALSE(killer->victim);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.get(), nullptr);
    // On an empty reference get() returns null, while the arrow operator throws instead of
    // dereferencing it.
    EXPECT_THROW(recRef->id, std::logic_error);
    EXPECT_EQ(Only(".OnDestroy"), (std::vector<std::string>{"child.OnDestroy"}));
    EXPECT_LT(IndexOf("child.OnDisable"), IndexOf("child.OnDestroy"));
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    GameObject* go = GameObject::Create("timed");
    Ref<GameObject> ref = go;
    Destroy(go, 0.5f);
    driver.Seconds(0.4f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    driver.Seconds(1.0f);
    EXPECT_TRUE(ref) << "paused time does not run the delay";
    Time::SetTimeScale(1);
    // Scaled time reaches 0.4 + 0 + 0.2 = 0.6 s, past the 0.5 s delay; the paused second in
    // between adds nothing.
    driver.Seconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("g");
    Recorder* r = AddRecorder(go, "r");
    Ref<Recorder> ref = r;
    driver.Frame();
    // Given a component, Destroy removes just that; the object must still be found by name
    // afterwards.
    Destroy(r);
    driver.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("g"), go);
    EXPECT_EQ(Only(".OnDestroy").size(), 1u);
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject* go = GameObject::Create("g");
    driver.Frame();
    AddRecorder(go, "late");
    // Both calls happen inside AddComponent, with no frame in between; Start is left to the next
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    driver.Frame();
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
}

TEST_F(LifecycleTest, FixedUpdateFollowsFixedStepAndStopsAtTimeScaleZero) {
    Time::SetFixedDeltaTime(0.02f);
    AddRecorder(GameObject::Create("f"), "f");
    // One frame holds 2.5 fixed steps of 0.02 s, so the remainder must carry over to reach 10
    // steps in four frames; dropping it would give 8.
    driver.SetFrameSeconds(0.05f);
    driver.Frames(4);  // 0.2 s -> 10 fixed steps
    EXPECT_EQ(Only(".FixedUpdate").size(), 10u);
    Time::SetTimeScale(0);
    driver.Frames(4);
    EXPECT_EQ(Only(".FixedUpdate").size(), 10u);
    // Four updates before the pause and four during it.
    EXPECT_EQ(Only(".Update").size(), 8u) << "updates go on while paused";
}

TEST_F(LifecycleTest, ExceptionInOneBehaviourIsLoggedAndOthersStillUpdate) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    AddRecorder(GameObject::Create("ok"), "ok");
    // The exception must stay inside the engine: the frame returns normally and the other object
    // still gets its update.
    driver.Frame();
    EXPECT_EQ(Only("ok.Update").size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, FindByNamePathTagAndType) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("AlertPanel", canvas->transform());
    GameObject* ok = GameObject::Create("OkBtn", panel->transform());
    ok->SetTag("Player");
    AddRecorder(ok, "ok");
    EXPECT_EQ(GameObject::Find("Canvas/AlertPanel/OkBtn"), ok);
    EXPECT_EQ(GameObject::Find("OkBtn"), ok);
    EXPECT_EQ(canvas->transform()->Find("AlertPanel/OkBtn"), ok->transform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), ok);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>()->id, "ok");
    EXPECT_EQ(ok->transform()->Path(), "Canvas/AlertPanel/OkBtn");
    // Deactivating the parent is enough to hide the button, whose own active flag is untouched.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("OkBtn"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes inactive objects in the search.
    EXPECT_NE(GameObject::FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, SendMessageCallsNamedMethods) {
    struct Receiver : Behaviour {
        int hits = 0;
        std::string arg;
        // Names are tied to methods in the constructor, so they are known before SendMessage can
        // reach the component. A name without an entry makes SendMessage return false.
        Receiver() {
            DefineMessage("Hit", &Receiver::Hit);
            DefineMessage("Say", &Receiver::Say);
        }
        void Hit() { ++hits; }
        void Say(const std::string& a) { arg = a; }
    };
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Receiver>();
    EXPECT_TRUE(go->SendMessage("Hit"));
    // Passed as a std::string, the type Say takes, and not as a bare literal.
    EXPECT_TRUE(go->SendMessage("Say", std::string("hello")));
    EXPECT_FALSE(go->SendMessage("Missing"));
    EXPECT_EQ(r->hits, 1);
    EXPECT_EQ(r->arg, "hello");
}

}  // namespace

namespace {

int resetHookRuns = 0;
void CountResetHookRun() {
    ++resetHookRuns;
}

// A module asks for its reset hook from every constructor: it must run once per reset, not once
// per request, and cost nothing in a frame.
TEST(EngineResetHook, AskedTwiceRunsOncePerResetAndNotInFrames) {
    // The same function pointer is added twice; the engine has to recognise it as one hook.
    Engine::Get().AddResetHook(&CountResetHookRun);
    Engine::Get().AddResetHook(&CountResetHookRun);
    // Zeroed after registering, so that the count covers just the reset below.
    resetHookRuns = 0;
    Engine::Reset();
    EXPECT_EQ(resetHookRuns, 1);
    // The engine is fetched again after the reset instead of through a reference kept from before.
    Engine::Get().Tick(1.0f / 60);
    EXPECT_EQ(resetHookRuns, 1);
}

}  // namespace
