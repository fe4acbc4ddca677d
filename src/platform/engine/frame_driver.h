// Drives the engine with a fixed frame time, as the headless front end and every
// scene-level test do.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class FrameDriver {
public:
    explicit FrameDriver(float frameSeconds = 1.0f / 60.0f, uint64_t seed = 1);

    void Frame();
    void Frames(int count);
    // Runs frames until `seconds` of unscaled time have passed (at least one frame).
    void Seconds(float seconds);
    // Frames that cover `seconds` (rounded up, 0 for none), capped at the largest int.
    int FramesFor(double seconds) const;
    // Runs frames until the predicate holds, checking before each frame; returns false when
    // `maxFrames` ran without it holding.
    bool Until(const std::function<bool()>& predicate, int maxFrames = 600);

    float frameSeconds() const { return frameSeconds_; }
    // Before each frame, wait up to this long for pending background work to post its result
    // (see BackgroundWork). 0 turns waiting off.
    double backgroundWaitSeconds = 10.0;
    void SetFrameSeconds(float s) { frameSeconds_ = s; }
    int64_t framesRun() const { return framesRun_; }

private:
    float frameSeconds_;
    int64_t framesRun_ = 0;
};

}  // namespace engine
