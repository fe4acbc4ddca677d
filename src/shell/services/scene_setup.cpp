/*
 * Builds the objects a scene starts with and returns pointers to the camera and the sounds, so the
 * caller can go on working with them.
 */
#include "shell/services/scene_setup.h"

#include "platform/engine/game_object.h"
#include "shell/scene_flow.h"
#include "shell/services/event_google_analytics_trigger.h"
#include "shell/ui_sounds.h"

namespace rubo {

Scene_Basics Begin_Scene(engine::ScreenOrientation orientation, engine::Color background) {
    engine::GameObject::Create("Orientation")->AddComponent<Screen_Orientation_Setter>(orientation);
    Scene_Basics basics;
    basics.sounds = Create_UI_Sounds();
    // Not handed back to the caller: it reports the load from its own Start().
    engine::GameObject::Create("Analytics")->AddComponent<Event_Google_Analytics_Trigger>();
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    basics.camera = camGo->AddComponent<engine::Camera>();
    basics.camera->backgroundColor = background;
    return basics;
}

}  // namespace rubo
