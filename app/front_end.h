// What both front ends share: applying the options at start, registering the scenes and
// loading the first one; and the two run loops.
#pragma once

#include "options.h"

namespace rubo_app {

// Data directory, settings store, seed and scenes from the options; queues the first scene
// (or --scene). False, with a message on stderr, when the data directory cannot be used or
// the requested scene is unknown.
bool StartApp(const Options& o);

// Return the process exit status.
int RunHeadless(const Options& o);
int RunDesktop(const Options& o);

}  // namespace rubo_app
