#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

class StoreTest : public rubo_test::EngineTest {};

TEST_F(StoreTest, DefaultsTypesAndDeletion) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 255), 255);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "x"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetInt("Sound_Enabled", 1);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("Level_Reached", "000110-000120-");
    PlayerPrefs::SetString("arabic", "روبو");
    EXPECT_EQ(PlayerPrefs::GetInt("Sound_Enabled"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Level_Reached"), "000110-000120-");
    EXPECT_EQ(PlayerPrefs::GetString("arabic"), "روبو");
    // A key of another type reads as the default, as the engine's store does.
    EXPECT_EQ(PlayerPrefs::GetString("Sound_Enabled", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("Level_Reached", -1), -1);
    // Reads a value as text whatever its stored type, unlike GetString, which gives the default
    // for a non-string key.
    EXPECT_EQ(PlayerPrefs::GetAsText("volume"), "0.25");

    PlayerPrefs::SetInt("Sound_Enabled", -7);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound_Enabled"), -7);
    PlayerPrefs::DeleteKey("Sound_Enabled");
    EXPECT_FALSE(PlayerPrefs::HasKey("Sound_Enabled"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Level_Reached"));
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST_F(StoreTest, ValuesSurviveReopen) {
    // Taken while the store is open, so that the same file can be opened again below.
    std::string path = PlayerPrefs::path();
    PlayerPrefs::SetString("accountID", "parent@example.com");
    PlayerPrefs::Close();
    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetString("accountID"), "parent@example.com");
}

// A child process writes as fast as it can and is killed in the middle; the reopened store
// must hold a consistent value for each key (each write as before or after, never torn).
TEST_F(StoreTest, KilledWriterLeavesAnIntactStore) {
    std::string path = PlayerPrefs::path();
    // Closed before the fork so that the child opens its own handle and the two processes share
    // none.
    PlayerPrefs::Close();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PlayerPrefs::Open(path);
        // The child has no way out of this loop but the signal, so it never runs on into the test
        // runner.
        for (int i = 0;; ++i) {
            std::string v = std::to_string(i);
            PlayerPrefs::SetString("pair", v + ":" + v);  // both halves always equal
            PlayerPrefs::SetInt("counter", i);
        }
    }
    // Long enough for the child to open the store and write at least one pair.
    usleep(300 * 1000);
    // SIGKILL cannot be caught, so no destructor or final flush helps the store.
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it no longer holds the file when the parent
    // opens it.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    std::string pair = PlayerPrefs::GetString("pair");
    ASSERT_FALSE(pair.empty()) << "the writer ran";
    auto colon = pair.find(':');
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(pair.substr(0, colon), pair.substr(colon + 1));
    int counter = PlayerPrefs::GetInt("counter", -1);
    int pairValue = std::stoi(pair.substr(0, colon));
    // The pair is written before the counter, so a kill between the two leaves, say, pair 57 with
    // counter 56. If the first counter was never written, the default -1 still fits pair 0.
    EXPECT_TRUE(counter == pairValue || counter == pairValue - 1)
        << "counter " << counter << " pair " << pairValue;
    PlayerPrefs::SetInt("after", 1);  // still writable
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

class MainThreadQueueTest : public rubo_test::EngineTest {};

TEST_F(MainThreadQueueTest, PostsFromManyThreadsRunOnTheMainThreadBeforeUpdates) {
    struct Reader : Behaviour {
        std::vector<int>* seen;
        // Update notes how many posts had run by then; the full count proves the queue drains
        // before updates in the same frame.
        size_t seenAtUpdate = 0;
        explicit Reader(std::vector<int>* s) : seen(s) {}
        void Update() override { seenAtUpdate = seen->size(); }
    };
    std::vector<int> seen;  // touched only on the main thread
    auto* reader = GameObject::Create("r")->AddComponent<Reader>(&seen);
    const auto mainId = std::this_thread::get_id();
    // Atomic because a failure would raise it from several threads at once.
    std::atomic<int> wrongThread{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                MainThreadQueue::Post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++wrongThread;
                    // Packs thread and step into one number: thread 3, step 17 gives 3017. Steps
                    // stay below 1000, so division and remainder recover both.
                    seen.push_back(t * 1000 + i);
                });
        });
    // After the joins all 8 x 250 = 2000 posts are queued, so a single frame must run them all.
    for (auto& w : workers) w.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs until the engine drains";
    driver.Frame();
    EXPECT_EQ(seen.size(), 2000u);
    EXPECT_EQ(reader->seenAtUpdate, 2000u);
    EXPECT_EQ(wrongThread, 0);
    // Per-thread order is kept.
    std::vector<int> last(8, -1);
    // Starting from -1 lets step 0 pass, and the strict comparison also catches a closure that ran
    // twice.
    for (int v : seen) {
        EXPECT_GT(v % 1000, last[v / 1000]);
        last[v / 1000] = v % 1000;
    }
}

TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingRunsNextFrame) {
    int order = 0, inner = 0;
    MainThreadQueue::Post([&] {
        order = 1;
        // A drain runs only what was queued when it began, so a task that keeps posting itself
        // cannot hold up a frame.
        MainThreadQueue::Post([&] { inner = 1; });
    });
    driver.Frame();
    EXPECT_EQ(order, 1);
    EXPECT_EQ(inner, 0);
    driver.Frame();
    EXPECT_EQ(inner, 1);
}

// The last unit of background work ends on a worker while the main thread is about to wait
// for it: the wait must end with that work, never sleep out its bound. Both threads meet at a
// moment agreed on the steady clock; the main thread starts its wait a fixed time after it and
// the worker ends its unit at a time that sweeps, round after round, in small steps across
// the start of that wait, so some rounds end it between the main thread's check of the count
// and its sleep. A wait that outlasts half its bound missed the wake-up (a woken wait returns
// within microseconds).
TEST_F(MainThreadQueueTest, WorkEndingWhileTheMainThreadGoesToSleepWakesIt) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 20000;
    constexpr int kStepNs = 7;
    constexpr int kSweepNs = 1000;
    constexpr auto kWaitStartsAfter = std::chrono::nanoseconds(400);
    constexpr double kBoundSeconds = 5.0;
    std::atomic<int> round{0};  // the round the worker may end; -1 stops it
    std::atomic<Clock::rep> meet{0};
    std::thread worker([&] {
        for (int done = 0;;) {
            int r;
            while ((r = round.load(std::memory_order_acquire)) == done) {
            }
            if (r < 0) return;
            const auto endAt = Clock::time_point(Clock::duration(meet.load())) +
                               std::chrono::nanoseconds(r * kStepNs % kSweepNs);
            while (Clock::now() < endAt) {
            }
            BackgroundWork::End();
            done = r;
        }
    });
    int stalled = -1;
    for (int r = 1; r <= kRounds && stalled < 0; ++r) {
        BackgroundWork::Begin();
        const auto meetAt = Clock::now();
        meet.store(meetAt.time_since_epoch().count());
        round.store(r, std::memory_order_release);
        while (Clock::now() < meetAt + kWaitStartsAfter) {
        }
        const auto start = Clock::now();
        MainThreadQueue::WaitForPostOrIdle(kBoundSeconds);
        const std::chrono::duration<double> waited = Clock::now() - start;
        if (waited.count() > kBoundSeconds / 2) stalled = r;
        while (BackgroundWork::pending() != 0) {
        }
    }
    round.store(-1, std::memory_order_release);
    worker.join();
    EXPECT_EQ(stalled, -1) << "round " << stalled << " slept out its whole wait";
}

}  // namespace
