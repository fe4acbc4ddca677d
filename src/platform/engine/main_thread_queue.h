// The engine's main-thread queue.
//
// Threading rule of the whole app: every object, behaviour, routine and engine call runs on
// the main thread. Worker threads (cloud completions, web requests, downloads) never touch
// engine state; they either Post() a function here, which the engine runs on the main thread
// once per frame before any update, or store a result and set a flag that a behaviour's next
// update reads. This queue is the only engine type that is safe to use from other threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Any thread.
    static void Post(std::function<void()> fn);
    // Main thread: runs everything posted before the call, in posting order. Functions posted
    // while draining run at the next drain. Returns how many ran.
    static std::size_t Drain();
    // Any thread: number of functions waiting.
    static std::size_t Pending();
    // Blocks the calling (main) thread until something is posted or the timeout passes.
    // Used by tests and tools that wait for a worker without a frame loop.
    static bool WaitForPost(double timeoutSeconds);
    // As WaitForPost, but also returns as soon as no background work is pending.
    static bool WaitForPostOrIdle(double timeoutSeconds);
    // Drops everything queued (engine reset between tests).
    static void Clear();
};

// Counts work running on worker threads that will post back to the main thread. The
// headless frame driver waits for such work between frames (up to a bound), so scripted
// runs and tests see worker results after a fixed number of frames however slow the machine
// is. The desktop front end never waits. Thread-safe.
class BackgroundWork {
public:
    static void Begin();
    static void End();
    static int pending();
    // Holds one unit of pending work for its lifetime; movable into worker lambdas.
    class Scope {
    public:
        Scope() : active_(true) { Begin(); }
        Scope(Scope&& o) noexcept : active_(o.active_) { o.active_ = false; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        Scope& operator=(Scope&&) = delete;
        ~Scope() {
            if (active_) End();
        }

    private:
        bool active_;
    };
};

}  // namespace engine
