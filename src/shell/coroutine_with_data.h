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

    // The routine being run, started on the owner.
    engine::Coroutine target;
    // The wrapper to wait on: it ends when the target ends (or is stopped).
    engine::Coroutine coroutine;
    // The last value the target produced (empty before the first, and when it could not
    // start).
    const std::any& result() const { return target.current(); }
    bool isDone() const { return coroutine.isDone(); }
};

}  // namespace rubo
