/*
 * Keeps completion handlers until the operation is done, then runs each once.
 */
#include "platform/engine/async_operation.h"

#include "platform/engine/log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (done_)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete() {
    if (done_) return;
    progress_ = 1.0f;
    done_ = true;
    // done_ is already set, so a handler that registers another runs it at once and leaves this
    // list unchanged during the loop.
    auto fns = std::move(completed_);
    completed_.clear();
    for (auto& fn : fns) {
        try {
            fn(*this);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("completion handler failed: ") + e.what());
        }
    }
}

}  // namespace engine
