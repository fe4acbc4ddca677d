/*
 * Builds the landscape opening scene and its single animation. The images start invisible, one
 * clip on their common parent reveals them in turn, and an event at the clip's end asks for the
 * next scene. The clip refers to its targets and its event by name, so those strings must match
 * the objects and the handler placed on the parent.
 */
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/camera.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/startup/startup_scenes.h"
#include "scenes/templates/scene_basics.h"
#include "shell/scene_flow.h"
#include "shell/services/notifications_manager_android.h"

namespace rubo::scenes {

using namespace engine;

namespace {
// The mascot drops in, bounces, the name grows under him; the end event lets the sign-in
// scene appear.
std::shared_ptr<AnimatorController> LogoAnimation() {
    // Key times are fractions of the total, so changing kLogoSeconds stretches the whole sequence
    // evenly. The mascot settles at 0.36 and sways until 0.76, the name grows from 0.3 to 0.55,
    // and the tagline fades in from 0.55 to 0.85, leaving the last 0.15 still.
    constexpr float L = kLogoSeconds;
    auto clip = std::make_shared<AnimationClip>("Logo", L);
    clip->Scale("Rubo", {{0, 0.0f}, {0.2f * L, 1.15f}, {0.3f * L, 0.95f}, {0.36f * L, 1.0f}},
                Interpolation::EaseInOut);
    clip->Track("Rubo", AnimProperty::LocalRotationZ,
                {{0.4f * L, 0}, {0.52f * L, 8}, {0.64f * L, -8}, {0.76f * L, 0}});
    clip->Scale("Name", {{0, 0.0f}, {0.3f * L, 0.0f}, {0.55f * L, 1.0f}}, Interpolation::EaseInOut);
    clip->Alpha("Tagline", {{0, 0.0f}, {0.55f * L, 0.0f}, {0.85f * L, 1.0f}});
    clip->AddEvent(L, "Move_To_Next_Scene");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Logo", clip);
    return c;
}
}  // namespace

void BuildLogoScene(Scene&) {
    BeginScene(ScreenOrientation::LandscapeLeft, Color{1.0f, 0.84f, 0.3f, 1});

    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    ui::MakePanel(canvas, "Background", Color{1.0f, 0.86f, 0.36f, 1});
    GameObject* logo = ui::MakeObject(canvas, "Logo");
    ui::Stretch(logo->rectTransform());
    // Starting at zero scale matches the clip's first key, so the picture cannot flash at full
    // size before the animation begins. The name and the transparent tagline follow the same rule.
    ui::MakeImage(logo, "Rubo", Assets::LoadSprite("rubo"), {0, 120}, {480, 480})
        ->gameObject()
        ->transform()
        ->SetLocalScale({0, 0, 1});
    ui::MakeImage(logo, "Name", Assets::LoadSprite("logo"), {0, -250}, {620, 270})
        ->gameObject()
        ->transform()
        ->SetLocalScale({0, 0, 1});
    Text* tagline = ui::MakeText(logo, "Tagline", "نتعلّم ونلعب مع روبو", 56, {0, -440}, {1200, 110},
                                 Color{0.35f, 0.2f, 0.05f, 1});
    tagline->color.a = 0;
    logo->AddComponent<Animator>(LogoAnimation());
    logo->AddComponent<Logo_Animation_Scene_Handler>();
    logo->AddComponent<Platform_Dependency>();
    // Every start of the app moves the reminder to a day later.
    GameObject::Create("Notifications")->AddComponent<NotificationsManagerAndroid>();
}

}  // namespace rubo::scenes
