/*
 * Passes the app's scene registration on to RegisterAppScenes in the startup scenes.
 */
#include "app/register_scenes.h"

#include "scenes/startup/startup_scenes.h"

namespace rubo_app {

void RegisterScenes() { rubo::scenes::RegisterAppScenes(); }

}  // namespace rubo_app
