// A small scene set that shows the front ends working while the app's own scenes are not
// registered: Arabic text, a button that answers a tap, a sprite and a lit rotating cube.
#pragma once

#include <string>

namespace engine {
class Transform;
}

namespace rubo_app::demo {

inline constexpr const char* kSceneName = "Demo";
inline constexpr const char* kGreeting = "مرحبا يا روبو";
inline constexpr const char* kAfterTap = "أحسنت يا بطل!";
inline constexpr const char* kTapsKey = "Demo_Taps";

void RegisterDemoScenes();

// The on-screen texts and the button, under a root named "Canvas": Canvas/Greeting and
// Canvas/HelloBtn (with its label Canvas/HelloBtn/Label).
void BuildDemoUi(engine::Transform* canvas);

}  // namespace rubo_app::demo
