#include "shell/coroutine_with_data.h"

namespace rubo {

CoroutineWithData::CoroutineWithData(engine::Behaviour* owner, engine::Routine target)
    : coroutine(owner->StartCoroutine(std::move(target))) {}

}  // namespace rubo
