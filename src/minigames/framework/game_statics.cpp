/*
 * Hands a reset function to the engine's hooks, ignoring a null one.
 */
#include "minigames/framework/game_statics.h"

#include "platform/engine/engine.h"

namespace rubo {

void Reset_Statics_With_Engine(void (*reset)()) {
    if (reset) engine::Engine::Get().AddResetHook(reset);
}

}  // namespace rubo
