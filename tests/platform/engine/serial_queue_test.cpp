// A serial queue whose last owner goes away inside one of the queue's own jobs (a client's
// last handle dropped by a continuation): the jobs queued behind it still run while their owner
// is whole, as they would have before a join.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

#include "platform/engine/task.h"

namespace {

struct Owner {
    std::atomic<bool> whole{true};
    std::unique_ptr<engine::SerialQueue> queue = std::make_unique<engine::SerialQueue>();
    ~Owner() {
        queue.reset();  // finish queued work before the rest goes
        whole = false;
    }
};

TEST(SerialQueueTest, TheLastOwnerGoneInsideAJobStillRunsTheQueuedJobsWhileItIsWhole) {
    auto owner = std::make_shared<Owner>();
    Owner* raw = owner.get();
    std::promise<void> released;
    std::promise<bool> laterSawItWhole;
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    // The first job waits until the second is queued, then drops the last handle.
    raw->queue->Post([opened, &owner, &released] {
        opened.wait();
        owner.reset();
        released.set_value();
    });
    raw->queue->Post([raw, &laterSawItWhole] { laterSawItWhole.set_value(raw->whole.load()); });
    gate.set_value();
    released.get_future().wait();
    auto saw = laterSawItWhole.get_future();
    ASSERT_EQ(saw.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(saw.get());
}

}  // namespace
