/*
 * Turns what a routine co_awaits into a WaitState record that the engine polls later. An
 * await_transform either returns a ready Suspend, so the body runs straight on, or fills in
 * state->wait and suspends. SetWait resets the whole record, so the extra fields must be written
 * after it.
 */
#include "platform/engine/coroutine.h"

#include "platform/engine/async_operation.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace engine {

RoutineState::~RoutineState() = default;

void RoutineState::DestroyFrame() {
    if (!handle) return;
    auto h = handle;
    // Cleared first, so a destructor run by destroy() that gets back here returns at once instead
    // of destroying the frame twice.
    handle = {};
    // The frame's promise owns a reference to this state: callers hold another one.
    h.destroy();
}

const std::any& Coroutine::current() const {
    static const std::any empty;
    return state_ ? state_->lastValue : empty;
}

using Promise = Routine::promise_type;

Promise::Suspend Promise::SetWait(WaitState::Kind kind) {
    state->wait = WaitState{};
    state->wait.kind = kind;
    // Waits that check this need a later frame: one begun in frame 10 resumes in frame 11 at the
    // earliest, even for zero seconds.
    state->wait.afterFrame = Time::frameCount();
    return {};
}

Promise::Suspend Promise::await_transform(WaitForSeconds w) {
    auto s = SetWait(WaitState::Kind::Seconds);
    state->wait.until = static_cast<double>(Time::time()) + w.seconds;
    return s;
}

Promise::Suspend Promise::await_transform(WaitForSecondsRealtime w) {
    auto s = SetWait(WaitState::Kind::Realtime);
    state->wait.until = static_cast<double>(Time::unscaledTime()) + w.seconds;
    return s;
}

Promise::Suspend Promise::await_transform(WaitUntil w) {
    if (w.predicate()) return {true};
    auto s = SetWait(WaitState::Kind::Until);
    state->wait.predicate = std::move(w.predicate);
    return s;
}

Promise::Suspend Promise::await_transform(WaitWhile w) {
    if (!w.predicate()) return {true};
    auto s = SetWait(WaitState::Kind::While);
    state->wait.predicate = std::move(w.predicate);
    return s;
}

Promise::Suspend Promise::await_transform(const Coroutine& c) {
    if (c.isDone()) return {true};
    auto s = SetWait(WaitState::Kind::Routine);
    state->wait.other = c.state();
    // A routine that finishes in this frame's pass resumes its waiter in the same pass.
    state->wait.afterFrame = Time::frameCount() - 1;
    return s;
}

Promise::Suspend Promise::await_transform(Routine&& nested) {
    if (!state->owner) return {true};
    Coroutine c = state->owner->StartCoroutine(std::move(nested));
    return await_transform(c);
}

Promise::Suspend Promise::await_transform(const std::shared_ptr<AsyncOperation>& op) {
    if (!op || op->isDone()) return {true};
    auto s = SetWait(WaitState::Kind::Async);
    state->wait.async = op;
    state->wait.afterFrame = Time::frameCount() - 1;
    return s;
}

Promise::Suspend Promise::await_transform(AsyncOperation& op) {
    // shared_from_this needs the operation to be owned by a shared_ptr already; the wait then
    // shares that ownership until it is reset.
    return await_transform(op.shared_from_this());
}

}  // namespace engine
