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
    std::shared_ptr<Backend> backend;  // null when the backend could not be opened
    std::shared_ptr<EmbeddedBackend> embedded;
    std::string folder;
    std::string openError;
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::unique_ptr<SerialQueue> queue = std::make_unique<SerialQueue>();

    ~Client() { queue.reset(); }  // finish queued work before the rest goes

    // Runs `step(backend, sessionToken)` on the queue and resolves a task with its outcome.
    template <typename T>
    Task<T> Submit(std::function<Outcome<T>(Backend&, const std::string&)> step) {
        Task<T> task;
        auto be = backend;
        auto session_ = session;
        if (!be) {
            task.Fail(CloudError{kErrorUnavailable, "cloud unavailable: " + openError, 0, true});
            return task;
        }
        queue->Post([task, be, session_, step = std::move(step)]() mutable {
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
