/*
 * Builds the text labels of game scenes and points the main camera at a game played in the world.
 * The camera function reuses what the scene already has before it sets up anything new.
 */
#include "minigames/framework/game_labels.h"

#include "platform/engine/game_object.h"
#include "shell/scene_flow.h"
#include "shell/services/scene_setup.h"

namespace rubo {

using namespace engine;

Text* Game_Label(ui::Parent parent, const std::string& name, const std::string& text, float size,
                 Vector2 pos, Vector2 box, Color color) {
    Text* t = ui::MakeText(parent, name, text, size, pos, box, color);
    t->raycastTarget = false;
    return t;
}

Camera* Set_Up_World_Camera(Vector2 centre, float halfHeight, Color background) {
    GameObject* camGo = GameObject::Find("Main Camera");
    Camera* cam = camGo ? camGo->GetComponent<Camera>() : nullptr;
    if (!cam) cam = Begin_Scene(ScreenOrientation::LandscapeLeft, background).camera;
    // Taken again from the camera, because after the fallback the object found by name may be null
    // or may have no camera.
    camGo = cam->gameObject();
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({centre.x, centre.y, -10});
    cam->orthographic = true;
    cam->orthographicSize = halfHeight;
    cam->backgroundColor = background;
    return cam;
}

}  // namespace rubo
