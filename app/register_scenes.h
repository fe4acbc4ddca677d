// The app's scenes. Defined with the scene builders (src/scenes); main() calls it once
// before the first frame. When it registers nothing, the demo scenes are used.
#pragma once

namespace rubo_app {

void RegisterScenes();

}  // namespace rubo_app
