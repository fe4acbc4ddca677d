/*
 * Takes the bare bodies made by physics_demo::BuildScene, finds them by name and hangs a picture
 * on each. The physics scene must be built first, and its object names must stay as they are, or
 * the lookups fail. TapTint then copies the box's colour to its picture every frame.
 */
#include "demos/physics_demo_scene.h"

#include "demos/physics_demo.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/ui/ui_all.h"
#include "shell/scene_flow.h"

namespace rubo::demos {

using namespace engine;

namespace {

// Shows the tapped box's colour.
struct TapTint : Behaviour {
    Ref<physics_demo::TapColour> source;
    Ref<SpriteRenderer> look;
    void LateUpdate() override {
        if (source && look) look->color = source->color;
    }
};

// The picture goes on a child object, so fitting it does not scale the body and its collider.
SpriteRenderer* AddLook(GameObject* body, const std::string& picture, Vector2 size) {
    GameObject* look = GameObject::Create("Look", body->transform());
    auto sprite = Assets::LoadSprite(picture);
    auto* sr = look->AddComponent<SpriteRenderer>(sprite);
    if (sprite) {
        Vector2 native = sprite->size();
        // Stretches the picture to the wanted size whatever its own is: 0.8 wanted from 1.6 native
        // gives a scale of 0.5. Without a sprite there is no size to divide by, so the scale is
        // left alone.
        look->transform()->SetLocalScale({size.x / native.x, size.y / native.y, 1});
    }
    return sr;
}

}  // namespace

void BuildPhysicsDemoScene(Scene& scene) {
    GameObject::Create("Orientation")->AddComponent<Screen_Orientation_Setter>();
    physics_demo::BuildScene(scene);
    if (auto* cam = GameObject::Find("Main Camera"))
        cam->GetComponent<Camera>()->backgroundColor = {0.55f, 0.8f, 1, 1};
    AddLook(GameObject::Find("Ground"), "panel_yellow", {16, 1});
    const char* fruits[] = {"fruit_apple", "fruit_orange", "fruit_watermelon"};
    // The size 0.8 is twice the balls' collider radius of 0.4, so picture and body match.
    for (int i = 0; i < 3; ++i)
        AddLook(GameObject::Find("Ball " + std::to_string(i)), fruits[i], {0.8f, 0.8f});
    GameObject* box = GameObject::Find("Tap Box");
    auto* tint = box->AddComponent<TapTint>();
    tint->source = box->GetComponent<physics_demo::TapColour>();
    tint->look = AddLook(box, "panel_white", {1.2f, 1.2f});
    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    // The hint is not a raycast target, so it does not take taps meant for the box.
    ui::MakeText(canvas, "Hint", "المس الصندوق ليقفز ويتغيّر لونه", 54, {0, 440}, {1500, 110},
                 Color{0.1f, 0.2f, 0.4f, 1})
        ->raycastTarget = false;
}

}  // namespace rubo::demos
