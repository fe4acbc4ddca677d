/*
 * Advances the engine by frames of one fixed length, counted directly, derived from a duration or
 * run until a condition holds, after seeding the random state.
 */
#include "platform/engine/frame_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/random.h"

namespace engine {

FrameDriver::FrameDriver(float frameSeconds, uint64_t seed) : frameSeconds_(frameSeconds) {
    Random::InitState(seed);
}

void FrameDriver::Frame() {
    // Waits only if background work is pending and nothing is queued yet, since Tick drains the
    // queue first.
    if (backgroundWaitSeconds > 0 && BackgroundWork::pending() > 0 &&
        MainThreadQueue::Pending() == 0)
        MainThreadQueue::WaitForPostOrIdle(backgroundWaitSeconds);
    Engine::Get().Tick(frameSeconds_);
    ++framesRun_;
}

void FrameDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void FrameDriver::Seconds(float seconds) {
    Frames(std::max(1, FramesFor(seconds)));
}

int FrameDriver::FramesFor(double seconds) const {
    // The slack absorbs rounding: 2.00001 frames gives 2, while 2.4 gives 3.
    const double frames = std::ceil(seconds / frameSeconds_ - 1e-4);
    if (!(frames > 0)) return 0;
    if (frames >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(frames);
}

bool FrameDriver::Until(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Frame();
    }
    // Tests the state left by the last frame.
    return predicate();
}

}  // namespace engine
