// The scene both front ends start on while the app's own scenes are not registered: a lit
// rotating cube and a sprite in the world, and in front of them a canvas with an Arabic
// greeting, a button that answers a tap, pictures, and a panel that opens with an animation
// holding a text field and a slider.
//
// Objects scripts reach: Canvas/Greeting, Canvas/HelloBtn (label Canvas/HelloBtn/Label),
// Canvas/Pictures/*, Canvas/PanelBtn, Canvas/RotateBtn, Canvas/Panel (its Animator has the
// bool "open"), Canvas/Panel/NameField, Canvas/Panel/NameEcho, Canvas/Panel/SpeedSlider,
// Canvas/Panel/CloseBtn.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class Canvas;
}

namespace rubo::demos {

inline constexpr const char* kSceneName = "Demo";
inline constexpr const char* kGreeting = "مرحبا يا روبو";
inline constexpr const char* kHelloLabel = "اضغط هنا";
inline constexpr const char* kAfterTap = "أحسنت يا بطل!";
inline constexpr const char* kPanelLabel = "افتح اللوحة";
inline constexpr const char* kPanelTitle = "لوحة روبو";
inline constexpr const char* kNamePlaceholder = "اكتب اسمك";
inline constexpr const char* kNameGreeting = "أهلا يا ";  // followed by the typed name
inline constexpr const char* kSpeedLabel = "سرعة المكعب";
inline constexpr const char* kTapsKey = "Demo_Taps";

// Turns its object; the panel's slider sets `speed`.
class Spinner : public engine::Behaviour {
public:
    engine::Vector3 degreesPerSecond{20, 45, 0};
    float speed = 1;
    void Update() override;
};

// Registers the demonstration scenes (the physics demo and this one) after the app's own;
// start them with --scene.
void RegisterDemoScenes();

// The canvas and its widgets; `spinner` (may be null) is what the slider drives.
engine::Canvas* BuildDemoUi(Spinner* spinner);

}  // namespace rubo::demos
