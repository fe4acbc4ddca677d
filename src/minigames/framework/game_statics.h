// How the process-wide fields of games and of their managers start afresh with the engine: in
// each test and benchmark as they do in each new process.
#pragma once

namespace rubo {

// Runs `reset` on every Engine::Reset; registering the same function again does nothing. A game
// passes its reset to Register_Game_Scenes; a shared class registers its own when it is made.
void Reset_Statics_With_Engine(void (*reset)());

}  // namespace rubo
