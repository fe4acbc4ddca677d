#include "scenes/templates/scene_basics.h"

#include "platform/engine/game_object.h"
#include "shell/scene_flow.h"
#include "shell/ui_sounds.h"
#include "shell/services/event_google_analytics_trigger.h"

namespace rubo::scenes {

engine::Camera* BeginScene(engine::ScreenOrientation orientation, engine::Color background) {
    engine::GameObject::Create("Orientation")->AddComponent<Screen_Orientation_Setter>(orientation);
    Create_UI_Sounds();
    engine::GameObject::Create("Analytics")->AddComponent<Event_Google_Analytics_Trigger>();
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->backgroundColor = background;
    return cam;
}

}  // namespace rubo::scenes
