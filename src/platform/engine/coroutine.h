// Routines: C++20 coroutines owned by a behaviour and resumed by the engine.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);      // scaled time: frozen at time scale 0
//       co_await NextFrame();
//       WaitUntil ready([&] { return done; });   // name waits that hold a lambda: g++ 12
//       co_await std::move(ready);                // destroys such temporaries twice
//       co_await StartCoroutine(Other());   // waits for another routine
//       co_await sceneLoad;                 // an AsyncOperation
//       co_yield 42;                        // publish a value, wait one frame
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. Frame waits resume after the Update pass,
// WaitForFixedUpdate after each fixed step, WaitForEndOfFrame after rendering. A routine
// stops when its behaviour is destroyed or its object deactivated (the frame is destroyed
// there and then, running the destructors of its locals), or with StopCoroutine.
#pragma once

#include <any>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
class AsyncOperation;
struct RoutineState;

struct WaitState {
    enum class Kind {
        None,
        NextFrame,
        Seconds,
        Realtime,
        EndOfFrame,
        FixedUpdate,
        Until,
        While,
        Routine,
        Async
    };
    Kind kind = Kind::None;
    double until = 0;
    int64_t afterFrame = 0;  // frame waits resume only in a later frame than this
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> other;
    std::shared_ptr<AsyncOperation> async;
};

struct RoutineState {
    std::coroutine_handle<> handle;
    Behaviour* owner = nullptr;
    bool done = false;
    bool stopped = false;
    bool running = false;
    WaitState wait;
    std::any lastValue;
    std::exception_ptr error;
    ~RoutineState();
    void DestroyFrame();
};

// A handle on a started routine (what StartCoroutine returns). Awaitable: waits for the end.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    explicit operator bool() const { return state_ != nullptr; }
    bool isDone() const { return !state_ || state_->done || state_->stopped; }
    // The last value the routine passed to co_yield (empty before the first).
    const std::any& current() const;
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const Coroutine& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

// Waits. Each is an awaitable; co_await them inside a Routine.
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { state->error = std::current_exception(); }

        template <class T>
        std::suspend_always yield_value(T&& value) {
            state->lastValue = std::forward<T>(value);
            SetWait(WaitState::Kind::NextFrame);
            return {};
        }

        struct Suspend {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(NextFrame) { return SetWait(WaitState::Kind::NextFrame); }
        Suspend await_transform(WaitForEndOfFrame) { return SetWait(WaitState::Kind::EndOfFrame); }
        Suspend await_transform(WaitForFixedUpdate) {
            return SetWait(WaitState::Kind::FixedUpdate);
        }
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(WaitWhile w);
        Suspend await_transform(const Coroutine& c);
        Suspend await_transform(Routine&& nested);  // starts it on the same owner
        Suspend await_transform(const std::shared_ptr<AsyncOperation>& op);
        Suspend await_transform(AsyncOperation& op);

    private:
        Suspend SetWait(WaitState::Kind kind);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : state_(std::move(o.state_)) {}
    Routine& operator=(Routine&& o) noexcept {
        Release();
        state_ = std::move(o.state_);
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    // Hands the frame over to the scheduler (StartCoroutine does this).
    std::shared_ptr<RoutineState> Take() { return std::move(state_); }

private:
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    void Release() {
        if (state_) state_->DestroyFrame();
        state_.reset();
    }
    std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
