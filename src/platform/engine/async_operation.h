// A piece of work that finishes over several frames (scene loads, bundle loads).
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, a scene load stops at progress 0.9 and does not activate.
    bool allowSceneActivation = true;
    int priority = 0;

    // Runs on the main thread when the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

    // For the code that drives the operation.
    void SetProgress(float p) { progress_ = p; }
    void Complete();

private:
    float progress_ = 0;
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
