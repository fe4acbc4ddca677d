#include "platform/engine/task.h"

#include <deque>
#include <exception>
#include <map>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"

namespace engine {

namespace {

// A worker runs every job it is given: a job that throws is logged, not fatal.
void RunGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a background job failed: ") + e.what());
    } catch (...) {
        Debug::LogError("a background job failed");
    }
}

// Threads of queues whose last owner went away inside one of their own jobs: they cannot join
// themselves, so they finish on their own and are joined here at process exit, before the
// statics their last job may still use are destroyed (this object is made at the first such
// hand-over, so it is destroyed before everything made earlier).
class Orphaned_Threads {
public:
    static void Adopt(std::thread thread) {
        static Orphaned_Threads orphans;
        std::lock_guard lock(orphans.mutex_);
        orphans.threads_.push_back(std::move(thread));
    }
    ~Orphaned_Threads() {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            threads.swap(threads_);
        }
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }

private:
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

}  // namespace

struct SerialQueue::Impl {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> queue;
    std::atomic<size_t> queued{0};
    bool stopping = false;
    std::thread thread;

    // After a job the next one often follows at once (a client's call answered, the next one
    // sent): a short watch for it saves a sleep and a wake-up of this thread.
    void WatchBriefly() {
        auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (queued.load(std::memory_order_acquire) == 0 &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }

    void Loop() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex);
                cv.wait(lock, [&] { return stopping || !queue.empty(); });
                if (queue.empty()) return;
                fn = std::move(queue.front());
                queue.pop_front();
                queued.fetch_sub(1, std::memory_order_relaxed);
            }
            RunGuarded(fn);
            fn = nullptr;
            WatchBriefly();
        }
    }
};

SerialQueue::SerialQueue() : impl_(std::make_shared<Impl>()) {
    impl_->thread = std::thread([impl = impl_] { impl->Loop(); });
}

SerialQueue::~SerialQueue() {
    // The last owner may go away inside a job running on this very queue. The thread cannot
    // join itself: the jobs still queued run here, now, as they would have before a join
    // returned (they may use their owner, which is gone once this returns), and the thread,
    // left with nothing to do, is joined at process exit.
    const bool onOwnThread = impl_->thread.get_id() == std::this_thread::get_id();
    if (onOwnThread) {
        for (;;) {
            std::function<void()> fn;
            {
                std::lock_guard lock(impl_->mutex);
                if (impl_->queue.empty()) break;
                fn = std::move(impl_->queue.front());
                impl_->queue.pop_front();
                impl_->queued.fetch_sub(1, std::memory_order_relaxed);
            }
            RunGuarded(fn);
        }
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->cv.notify_all();
    if (onOwnThread)
        Orphaned_Threads::Adopt(std::move(impl_->thread));
    else
        impl_->thread.join();
}

void SerialQueue::Post(std::function<void()> fn) {
    auto work = std::make_shared<BackgroundWork::Scope>();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->queue.push_back([fn = std::move(fn), work] { fn(); });
        impl_->queued.fetch_add(1, std::memory_order_release);
    }
    impl_->cv.notify_one();
}

namespace {

// A small fixed pool plus one timer thread. Joined at process exit after the queued work ran.
class Pool {
public:
    static Pool& Get() {
        static Pool pool;
        return pool;
    }

    void Run(std::function<void()> fn) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(fn));
        }
        cv_.notify_one();
    }

    std::shared_ptr<std::atomic<bool>> RunAfter(int delayMs, std::function<void()> fn) {
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
        {
            std::lock_guard lock(mutex_);
            timers_.emplace(due, Timer{cancelled, std::move(fn)});
        }
        timerCv_.notify_one();
        return cancelled;
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            timers_.clear();
        }
        cv_.notify_all();
        timerCv_.notify_all();
        for (auto& t : threads_) t.join();
        timerThread_.join();
    }

private:
    struct Timer {
        std::shared_ptr<std::atomic<bool>> cancelled;
        std::function<void()> fn;
    };

    Pool() {
        unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Loop(); });
        timerThread_ = std::thread([this] { TimerLoop(); });
    }

    void Loop() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;
                fn = std::move(queue_.front());
                queue_.pop_front();
            }
            RunGuarded(fn);
        }
    }

    void TimerLoop() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (timers_.empty()) {
                timerCv_.wait(lock);
                continue;
            }
            // A copy: the wait releases the lock, and the node may be erased meanwhile.
            const auto due = timers_.begin()->first;
            if (timerCv_.wait_until(lock, due) == std::cv_status::timeout) {
                auto it = timers_.begin();
                if (it == timers_.end() || it->first > std::chrono::steady_clock::now()) continue;
                Timer t = std::move(it->second);
                timers_.erase(it);
                if (!t.cancelled->load()) queue_.push_back(std::move(t.fn));
                cv_.notify_one();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_, timerCv_;
    std::deque<std::function<void()>> queue_;
    std::multimap<std::chrono::steady_clock::time_point, Timer> timers_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    std::thread timerThread_;
};

}  // namespace

namespace workers {
void Run(std::function<void()> fn) {
    // Counted as background work so the headless driver waits for its result.
    auto work = std::make_shared<BackgroundWork::Scope>();
    Pool::Get().Run([fn = std::move(fn), work] { fn(); });
}
std::shared_ptr<std::atomic<bool>> RunAfter(int delayMs, std::function<void()> fn) {
    return Pool::Get().RunAfter(delayMs, std::move(fn));
}
}  // namespace workers

}  // namespace engine
