// Asynchronous results: a Task that a worker thread completes, cancellation, worker queues.
//
// The cloud layer and the platform kits return Tasks for work that finishes off the main
// thread, as a networked service would. Callers either poll it from their per-frame update, attach
// a continuation (which then runs on the completing worker thread), or continue on the main thread
// through the engine's main-thread queue with ContinueWithOnMainThread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/main_thread_queue.h"

namespace engine {

// What went wrong. `httpResultCode` and `recoverable` are filled by storage failures.
struct TaskError {
    int code = 0;
    std::string message;
    int httpResultCode = 0;
    bool recoverable = false;
};

// Error codes shared by every service that completes Tasks.
enum ErrorCode : int {
    kErrorNone = 0,
    kErrorUnknown = 1,
    kErrorPermissionDenied = 2,
    kErrorInvalidArgument = 3,
    kErrorNotFound = 4,
    kErrorAlreadyExists = 5,
    kErrorWrongPassword = 6,
    kErrorInvalidCredential = 7,
    kErrorCodeExpired = 8,
    kErrorTooManyAttempts = 9,
    kErrorNotSignedIn = 10,
    kErrorUnavailable = 11,
    kErrorCancelled = 12,
    kErrorWeakPassword = 13,
};

enum class TaskStatus { Pending, Completed, Faulted, Canceled };

// An empty result for operations that only succeed or fail.
struct Done {};

// The outcome of a synchronous backend step: a value or an error.
template <typename T>
struct Outcome {
    std::optional<T> value;
    TaskError error;
    bool canceled = false;

    static Outcome Ok(T v) { return Outcome{std::move(v), {}, false}; }
    static Outcome Fail(int code, std::string message) {
        return Outcome{std::nullopt, TaskError{code, std::move(message), 0, false}, false};
    }
    static Outcome Fail(TaskError e) { return Outcome{std::nullopt, std::move(e), false}; }
    bool ok() const { return value.has_value(); }
};

template <typename T>
class Task {
public:
    Task() : state_(std::make_shared<State>()) {}

    TaskStatus Status() const {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }

    // Valid once completed successfully.
    const T& Result() const { return *state_->value; }
    // Valid once faulted or canceled.
    const TaskError& Error() const { return state_->error; }

    // Blocks until complete or the timeout passes; true when complete. For tools and tests.
    bool Wait(double timeoutSeconds = 30) const {
        std::unique_lock lock(state_->mutex);
        return state_->cv.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                   [&] { return state_->status != TaskStatus::Pending; });
    }

    // Runs `fn` on the thread that completes the task (now, when already complete).
    void ContinueWith(std::function<void(const Task&)> fn) const {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status == TaskStatus::Pending) {
                state_->continuations.push_back(std::move(fn));
                return;
            }
        }
        fn(*this);
    }

    // Runs `fn` on the main thread, at the engine's next drain after completion.
    void ContinueWithOnMainThread(std::function<void(const Task&)> fn) const {
        Task self = *this;
        ContinueWith([self, fn = std::move(fn)](const Task&) {
            MainThreadQueue::Post([self, fn] { fn(self); });
        });
    }

    // Completion side (backend implementations). Only the first completion counts.
    bool Complete(T value) {
        return Finish([&](State& s) {
            s.value = std::move(value);
            s.status = TaskStatus::Completed;
        });
    }
    bool Fail(TaskError error) {
        return Finish([&](State& s) {
            s.error = std::move(error);
            s.status = TaskStatus::Faulted;
        });
    }
    bool Cancel(std::string message = "cancelled") {
        return Finish([&](State& s) {
            s.error = TaskError{kErrorCancelled, std::move(message), 0, false};
            s.status = TaskStatus::Canceled;
        });
    }
    void Resolve(Outcome<T> outcome) {
        if (outcome.canceled)
            Cancel(outcome.error.message.empty() ? "cancelled" : outcome.error.message);
        else if (outcome.ok())
            Complete(std::move(*outcome.value));
        else
            Fail(std::move(outcome.error));
    }

    static Task Completed(T value) {
        Task t;
        t.Complete(std::move(value));
        return t;
    }
    static Task Failed(int code, std::string message) {
        Task t;
        t.Fail(TaskError{code, std::move(message), 0, false});
        return t;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        TaskStatus status = TaskStatus::Pending;
        std::optional<T> value;
        TaskError error;
        std::vector<std::function<void(const Task&)>> continuations;
    };

    template <typename Fn>
    bool Finish(Fn&& set) {
        std::vector<std::function<void(const Task&)>> run;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status != TaskStatus::Pending) return false;
            set(*state_);
            run.swap(state_->continuations);
        }
        state_->cv.notify_all();
        for (auto& fn : run) fn(*this);
        return true;
    }

    std::shared_ptr<State> state_;
};

// Cancellation shared by the operations started with one source's token.
class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return flag_ && flag_->load(); }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> f) : flag_(std::move(f)) {}
    std::shared_ptr<std::atomic<bool>> flag_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    CancellationToken Token() const { return CancellationToken(flag_); }
    void Cancel() { flag_->store(true); }
    bool IsCancellationRequested() const { return flag_->load(); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

// Runs work off the main thread. A SerialQueue keeps one client's operations in the order
// they were issued (two saves of one record must land in order); the shared pool runs long
// transfers side by side.
class SerialQueue {
public:
    SerialQueue();
    // Finishes queued work, then joins (on its own thread: runs what is queued at once and
    // leaves the thread to be joined at process exit).
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;
    void Post(std::function<void()> fn);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

namespace workers {
void Run(std::function<void()> fn);
// Runs `fn` after `delayMs` on a worker unless the returned handle is cancelled first.
std::shared_ptr<std::atomic<bool>> RunAfter(int delayMs, std::function<void()> fn);
}  // namespace workers

// Wraps a callback so that each call is delivered on the main thread.
template <typename Arg>
std::function<void(const Arg&)> OnMainThread(std::function<void(const Arg&)> fn) {
    return [fn = std::move(fn)](const Arg& a) { MainThreadQueue::Post([fn, a] { fn(a); }); };
}

}  // namespace engine
