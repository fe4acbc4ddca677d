#include "app/register_scenes.h"

namespace rubo_app {

void RegisterScenes() {}

}  // namespace rubo_app
