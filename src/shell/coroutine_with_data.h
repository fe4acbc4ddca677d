// Runs a routine on an owner and keeps the last value the routine produced (co_yield), so a
// waiting routine can take a result from it:
//
//   CoroutineWithData cd(this, DownloadBytes(ref));
//   co_await cd.coroutine;
//   auto bytes = std::any_cast<std::vector<uint8_t>>(cd.result());
#pragma once

#include <any>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"

namespace rubo {

class CoroutineWithData {
public:
    CoroutineWithData(engine::Behaviour* owner, engine::Routine target);

    // The handle to wait on.
    engine::Coroutine coroutine;
    // The last value produced (empty before the first, and when the routine could not start).
    const std::any& result() const { return coroutine.current(); }
    bool isDone() const { return coroutine.isDone(); }
};

}  // namespace rubo
