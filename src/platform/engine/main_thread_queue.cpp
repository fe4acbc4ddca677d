#include "platform/engine/main_thread_queue.h"

#include <atomic>
#include <chrono>

#include "platform/engine/log.h"

namespace engine {

namespace {
struct QueueState {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> items;
};
std::atomic<int> g_background{0};
QueueState& Q() {
    static QueueState* q = new QueueState();
    return *q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    {
        std::lock_guard lock(Q().mutex);
        Q().items.push_back(std::move(fn));
    }
    Q().posted.notify_all();
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Q().mutex);
        // Taking the whole batch lets the functions run without the lock, so they can call Post
        // themselves; what they add waits for the next drain.
        batch.swap(Q().items);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("main-thread task failed: ") + e.what());
        }
    }
    // Counts tasks that threw as well.
    return batch.size();
}

std::size_t MainThreadQueue::Pending() {
    std::lock_guard lock(Q().mutex);
    return Q().items.size();
}

bool MainThreadQueue::WaitForPost(double timeoutSeconds) {
    std::unique_lock lock(Q().mutex);
    return Q().posted.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                               [] { return !Q().items.empty(); });
}

bool MainThreadQueue::WaitForPostOrIdle(double timeoutSeconds) {
    std::unique_lock lock(Q().mutex);
    // The wait also ends when the count reaches zero, so the queue is tested again: true means a
    // function is waiting, false means idle or timed out.
    return Q().posted.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [] {
        return !Q().items.empty() || g_background.load() == 0;
    }) && !Q().items.empty();
}

void BackgroundWork::Begin() {
    ++g_background;
}
// The count falls under the queue's lock: a waiter checks it under that lock and sleeps
// while still holding it, so the fall lands either before its check or after it sleeps, where
// the notification reaches it.
void BackgroundWork::End() {
    {
        std::lock_guard lock(Q().mutex);
        --g_background;
    }
    Q().posted.notify_all();
}
int BackgroundWork::pending() {
    return g_background;
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().items.clear();
}

}  // namespace engine
