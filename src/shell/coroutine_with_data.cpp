/*
 * Starts a routine on its owner, plus a second coroutine that waits for it.
 */
#include "shell/coroutine_with_data.h"

namespace rubo {

namespace {
engine::Routine WaitFor(engine::Coroutine target) {
    if (target) co_await target;
}
}  // namespace

// target is declared before coroutine, so it is already initialised when WaitFor takes it.
CoroutineWithData::CoroutineWithData(engine::Behaviour* owner, engine::Routine routine)
    : target(owner->StartCoroutine(std::move(routine))),
      coroutine(owner->StartCoroutine(WaitFor(target))) {}

}  // namespace rubo
