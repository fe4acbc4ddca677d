/*
 * Steps the engine one frame at a time and checks when routines started on a Behaviour suspend,
 * resume, nest, stop and fail. Each test starts routines on an object, advances time through the
 * driver, then compares counters, a call log or the coroutine handle with what that moment should
 * show. The routines write to the test's locals by reference, so those locals have to outlive the
 * routines still suspended on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

class RoutineTest : public rubo_test::EngineTest {
protected:
    struct Host : Behaviour {};
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
        driver.Frame();
    }
};

// Each kind of wait, with the frame on which the routine should go on (1/60 s frames).
struct WaitCase {
    const char* name;
    std::function<Routine(int&)> routine;
    // Counted in driver.Frame() calls after the start: at 1/60 s a frame, 0.5 s gives 30 and 0.25
    // s gives 15.
    int framesBeforeResume;
};

// The routine keeps a reference to step, so the int must live until it finishes; 1 means the wait
// was reached, 2 that it was passed.
Routine AfterNextFrame(int& step) {
    step = 1;
    co_await NextFrame();
    step = 2;
}
Routine AfterSeconds(int& step) {
    step = 1;
    co_await WaitForSeconds(0.5f);
    step = 2;
}
Routine AfterRealtime(int& step) {
    step = 1;
    co_await WaitForSecondsRealtime(0.25f);
    step = 2;
}
Routine AfterEndOfFrame(int& step) {
    step = 1;
    co_await WaitForEndOfFrame();
    step = 2;
}

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    const WaitCase cases[] = {
        {"next frame", AfterNextFrame, 1},
        {"0.5 scaled seconds", AfterSeconds, 30},
        {"0.25 real seconds", AfterRealtime, 15},
        {"end of frame", AfterEndOfFrame, 1},
    };
    for (const auto& c : cases) {
        int step = 0;
        host->StartCoroutine(c.routine(step));
        EXPECT_EQ(step, 1) << c.name << ": runs at once up to its first wait";
        int frames = 0;
        // The cap turns a wait that does not resume into a failed check instead of an endless
        // loop; the longest case needs 30 frames.
        while (step == 1 && frames < 200) {
            driver.Frame();
            ++frames;
        }
        EXPECT_EQ(step, 2) << c.name;
        EXPECT_EQ(frames, c.framesBeforeResume) << c.name;
    }
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterUpdates) {
    struct Order : Behaviour {
        std::vector<std::string>* log;
        explicit Order(std::vector<std::string>* l) : log(l) {}
        void Update() override { log->push_back("update"); }
        void LateUpdate() override { log->push_back("late"); }
        Routine Run() {
            co_await WaitForEndOfFrame();
            log->push_back("end-of-frame");
            co_await NextFrame();
            log->push_back("next-frame");
        }
    };
    std::vector<std::string> log;
    auto* o = GameObject::Create("o")->AddComponent<Order>(&log);
    driver.Frame();
    log.clear();
    o->StartCoroutine(o->Run());
    driver.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "end-of-frame"}));
    log.clear();
    driver.Frame();
    // NextFrame was awaited at the end of the frame before, so it resumes in this frame and not
    // one later.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "next-frame", "late"}))
        << "frame waits resume after Update, before LateUpdate";
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsAndFixedWaitsButNotRealtime) {
    int scaled = 0, real = 0, fixed = 0;
    host->StartCoroutine(AfterSeconds(scaled));
    host->StartCoroutine(AfterRealtime(real));
    auto fixedWait = [](int& n) -> Routine {
        co_await WaitForFixedUpdate();
        n = 2;
    };
    Time::SetTimeScale(0);
    host->StartCoroutine(fixedWait(fixed));
    driver.Seconds(2.0f);
    // Two real seconds far exceed the 0.5 s wait, yet scaled time gains nothing, while the 0.25 s
    // realtime wait ends.
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(real, 2);
    EXPECT_GT(Time::unscaledTime(), 2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    Time::SetTimeScale(1);
    driver.Seconds(0.6f);
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(fixed, 2);
}

TEST_F(RoutineTest, WaitUntilWaitWhileAndAnotherRoutine) {
    bool flag = false;
    std::vector<std::string> log;
    // The lambda sits in a named local because the routine reads its captures through that closure
    // object, which must still exist on each resume; a temporary would be gone.
    auto child = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        log.push_back("child done");
    };
    auto parent = [&]() -> Routine {
        co_await host->StartCoroutine(child());
        log.push_back("parent after child");
        co_await WaitWhile([&] { return flag; });
        log.push_back("parent after while");
    };
    host->StartCoroutine(parent());
    driver.Frames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    driver.Frame();
    // Both entries come from one frame: the child's end lets the parent go on without waiting for
    // another frame.
    EXPECT_EQ(log, (std::vector<std::string>{"child done", "parent after child"}));
    driver.Frames(3);
    EXPECT_EQ(log.size(), 2u);
    flag = false;
    driver.Frame();
    EXPECT_EQ(log.back(), "parent after while");
}

TEST_F(RoutineTest, NestedRoutineAndYieldedValues) {
    auto producer = []() -> Routine {
        co_yield 1;
        co_yield std::string("two");
        co_await WaitForSeconds(0.1f);
        co_yield 3;
    };
    Coroutine c = host->StartCoroutine(producer());
    // Starting runs the body up to its first co_yield, so the value is there before any frame.
    // any_cast throws if the stored type is not int.
    EXPECT_EQ(std::any_cast<int>(c.current()), 1);
    driver.Frame();
    EXPECT_EQ(std::any_cast<std::string>(c.current()), "two");
    // 0.2 s is 12 frames, twice the 0.1 s wait, so 3 has been yielded and is still the current
    // value.
    driver.Seconds(0.2f);
    EXPECT_EQ(std::any_cast<int>(c.current()), 3);
    driver.Frame();
    EXPECT_TRUE(c.isDone());

    int reached = 0;
    auto inner = [&]() -> Routine {
        co_await WaitForSeconds(0.1f);
        reached = 1;
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        reached = 2;
    };
    host->StartCoroutine(outer());
    driver.Seconds(0.15f);
    EXPECT_EQ(reached, 2);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDestroyedOrDeactivatedAndRunsLocalDestructors) {
    // Counts destructor runs, which shows that stopping a suspended routine destroys the locals in
    // its frame. Brace initialisation makes no temporary that would be counted too.
    struct Guard {
        int* destroyed;
        ~Guard() { ++*destroyed; }
    };
    int destroyedLocals = 0, steps = 0;
    auto looping = [&]() -> Routine {
        Guard g{&destroyedLocals};
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    GameObject* a = GameObject::Create("a");
    auto* ha = a->AddComponent<Host>();
    GameObject* b = GameObject::Create("b");
    auto* hb = b->AddComponent<Host>();
    ha->StartCoroutine(looping());
    hb->StartCoroutine(looping());
    driver.Frames(2);
    int before = steps;
    // Destroy waits for the end of the frame while SetActive(false) acts at once, so just b's
    // guard has run by the next check.
    Destroy(a);
    b->SetActive(false);
    EXPECT_EQ(destroyedLocals, 1) << "deactivation stops at once";
    driver.Frames(3);
    EXPECT_EQ(destroyedLocals, 2);
    // The routine on a may still step in the frame that removes it, hence an upper bound and not
    // an exact count.
    EXPECT_LE(steps, before + 2);
    int after = steps;
    driver.Frames(3);
    EXPECT_EQ(steps, after);
    b->SetActive(true);
    driver.Frames(2);
    EXPECT_EQ(steps, after) << "a stopped routine does not come back";
    EXPECT_EQ(Engine::Get().liveRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineStopAllAndSelfStop) {
    int n = 0;
    auto counting = [&]() -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    Coroutine c1 = host->StartCoroutine(counting());
    host->StartCoroutine(counting());
    EXPECT_EQ(host->runningCoroutineCount(), 2);
    host->StopCoroutine(c1);
    EXPECT_EQ(host->runningCoroutineCount(), 1);
    host->StopAllCoroutines();
    EXPECT_EQ(host->runningCoroutineCount(), 0);
    int at = n;
    driver.Frames(3);
    EXPECT_EQ(n, at);

    auto selfStopping = [&]() -> Routine {
        co_await NextFrame();
        // The call comes from inside a routine that it stops. The first of the three frames gets
        // here and sets -1; a further resume would set -2.
        host->StopAllCoroutines();
        n = -1;  // still runs to the next suspension point
        co_await NextFrame();
        n = -2;
    };
    host->StartCoroutine(selfStopping());
    driver.Frames(3);
    EXPECT_EQ(n, -1);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutinesAndAThrowingRoutineIsLogged) {
    GameObject* off = GameObject::Create("off");
    auto* h = off->AddComponent<Host>();
    off->SetActive(false);
    int step = 0;
    // Building the Routine does not run its body, which is why step is still 0 after the refused
    // start.
    Coroutine c = h->StartCoroutine(AfterNextFrame(step));
    EXPECT_FALSE(c);
    EXPECT_EQ(step, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "routine not started"));

    auto throwing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("kaput");
    };
    Coroutine t = host->StartCoroutine(throwing());
    // The first frame resumes the routine into its throw. The exception must not leave
    // driver.Frame(); it ends the routine and its text reaches the log.
    driver.Frames(2);
    EXPECT_TRUE(t.isDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kaput"));
}

}  // namespace
