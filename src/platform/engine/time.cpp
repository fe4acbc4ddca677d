/*
 * Holds one process-wide clock that the engine loop advances and the getters read. BeginFrame
 * moves the real and scaled clocks, while BeginFixedStep moves a separate fixed clock; until
 * EndFixedStep, deltaTime() and time() answer with the fixed values. Nothing here locks, so use
 * from several threads needs outside synchronisation.
 */
#include "platform/engine/time.h"

#include <algorithm>

namespace engine {

namespace {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    // Totals accumulate as doubles and narrow to float only in the getters, so small frame times
    // are not lost in a long run.
    double time = 0;
    double unscaledTime = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool inFixed = false;
};
TimeState& T() {
    static TimeState t;
    return t;
}
}  // namespace

float Time::deltaTime() {
    return T().inFixed ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(T().inFixed ? T().fixedTime : T().time);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().unscaledTime);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    T().fixedDeltaTime = std::max(step, 0.0001f);
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = std::max(scale, 0.0f);
}
int64_t Time::frameCount() {
    return T().frameCount;
}
float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}
bool Time::inFixedTimeStep() {
    return T().inFixed;
}

void Time::BeginFrame(float unscaledDt) {
    TimeState& t = T();
    unscaledDt = std::max(unscaledDt, 0.0f);
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    // The cap applies before the scale: a 2 s stall at timeScale 0.5 adds about 0.167 s to scaled
    // time but 2 s to unscaledTime.
    t.deltaTime = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
}

void Time::EndFrame() {}

void Time::BeginFixedStep() {
    T().inFixed = true;
    T().fixedTime += T().fixedDeltaTime;
}

void Time::EndFixedStep() {
    T().inFixed = false;
}

void Time::Reset() {
    // This also puts timeScale and the fixed step back to their defaults.
    T() = TimeState{};
}

}  // namespace engine
