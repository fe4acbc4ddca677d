// Frame clock. The engine advances it once per frame; everything reads it.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();             // scaled frame time (0 while timeScale is 0)
    static float unscaledDeltaTime();     // real frame time
    static float time();                  // scaled time since start
    static float unscaledTime();          // real time since start
    static float realtimeSinceStartup();  // same as unscaledTime under the fixed frame clock
    static float fixedDeltaTime();        // fixed step (default 0.02 s)
    static void SetFixedDeltaTime(float step);
    static float fixedTime();  // scaled time of the last fixed step
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static int64_t frameCount();            // index of the current frame (1 in the first)
    static float maximumDeltaTime();        // frame times are clamped to this for scaled time
    static bool inFixedTimeStep();

    // Engine internals.
    static void BeginFrame(float unscaledDt);
    static void EndFrame();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace engine
