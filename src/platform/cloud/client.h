// Shared state of one cloud app instance, used by its service facades (not for app code).
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/cloud/backend.h"
#include "platform/cloud/task.h"

namespace cloud {

class EmbeddedBackend;

// Who is signed in. Written on worker threads when a sign-in completes.
struct Session {
    std::mutex mutex;
    std::string token;
    std::optional<UserInfo> user;
    std::string persistFile;
    // Ready once the sign-in kept from an earlier run was resumed (or found gone): a
    // networked backend resumes it on the worker while the app goes on.
    std::shared_future<void> resumed;
    std::map<int, std::function<void()>> stateListeners, tokenListeners;
    int nextListener = 1;

    void WaitResumed() const {
        if (resumed.valid()) resumed.wait();
    }
    std::string Token() {
        WaitResumed();
        std::lock_guard lock(mutex);
        return token;
    }
    // Replaces the signed-in user and tells the listeners on the main thread.
    void SetUser(std::optional<UserInfo> u, std::string tok);
    void Persist();
};

struct Client {
    // The backend is opened first thing on the queue's worker (an embedded folder's first
    // opening makes its database and key durable, which takes a while); `backend`, `embedded`
    // and `openError` are written there once. Work on the queue runs after the opening and
    // reads them directly; any other thread waits for `opened` first (OpenedBackend()).
    std::shared_ptr<Backend> backend;  // null when the backend could not be opened
    std::shared_ptr<EmbeddedBackend> embedded;
    std::string folder;
    std::string openError;
    std::shared_future<void> opened;
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::unique_ptr<SerialQueue> queue = std::make_unique<SerialQueue>();

    ~Client() { queue.reset(); }  // finish queued work before the rest goes

    void WaitOpened() const {
        if (opened.valid()) opened.wait();
    }
    std::shared_ptr<Backend> OpenedBackend() const {
        WaitOpened();
        return backend;
    }

    // Runs `step(backend, sessionToken)` on the queue and resolves a task with its outcome.
    template <typename T>
    Task<T> Submit(std::function<Outcome<T>(Backend&, const std::string&)> step) {
        Task<T> task;
        auto session_ = session;
        queue->Post([this, task, session_, step = std::move(step)]() mutable {
            auto be = backend;
            if (!be) {
                task.Fail(
                    CloudError{kErrorUnavailable, "cloud unavailable: " + openError, 0, true});
                return;
            }
            // No fault of one call may end the worker (and with it the process).
            try {
                task.Resolve(step(*be, session_->Token()));
            } catch (const std::exception& e) {
                task.Fail(CloudError{kErrorUnknown, std::string("internal error: ") + e.what(), 0,
                                     false});
            } catch (...) {
                task.Fail(CloudError{kErrorUnknown, "internal error", 0, false});
            }
        });
        return task;
    }
};

}  // namespace cloud
