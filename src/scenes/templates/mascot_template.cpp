/*
 * Builds the mascot from a body image with two accessory layers and an animator, or just a head
 * with one layer. Each layer is an empty image whose SpriteResolver names the category and label
 * to show. BuildMascot gives both resolvers to the Rubo component, while MakeAvatarHead returns
 * its single resolver to the caller.
 */
#include "scenes/templates/mascot_template.h"

#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/ui/graphic.h"
#include "shell/constants.h"

namespace rubo::scenes {

using namespace engine;

namespace {

// The idle clip writes absolute heights, so it needs the mascot's own position: placed at y -100,
// it bobs between -100 and -80. Moving the mascot vertically later has no lasting effect while
// idle plays.
std::shared_ptr<AnimatorController> MascotController(Vector2 at) {
    auto idle = std::make_shared<AnimationClip>("Rubo_Idle", 2.4f, true);
    idle->Track("", AnimProperty::AnchoredPositionY, {{0, at.y}, {1.2f, at.y + 20}, {2.4f, at.y}},
                Interpolation::EaseInOut);
    auto clothes = std::make_shared<AnimationClip>(Constants::ANIM_RUBO_NEW_CLOTHES, 0.6f);
    clothes->Scale("", {{0, 1}, {0.2f, 1.15f}, {0.45f, 0.95f}, {0.6f, 1}},
                   Interpolation::EaseInOut);
    clothes->Track("", AnimProperty::LocalRotationZ, {{0, 0}, {0.2f, -8}, {0.4f, 8}, {0.6f, 0}},
                   Interpolation::EaseInOut);
    auto talking = std::make_shared<AnimationClip>("Rubo_Talking", 0.4f, true);
    talking->Track("", AnimProperty::LocalRotationZ, {{0, -3}, {0.2f, 3}, {0.4f, -3}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle);
    c->AddState(Constants::ANIM_RUBO_NEW_CLOTHES, clothes);
    c->AddState("Talking", talking);
    c->AddParameter(Constants::ANIM_BOOL_RUBO_IS_TALKING, AnimatorController::ParameterType::Bool);
    c->AddParameter(Constants::ANIM_COUNT_RUBO_MAIN_MENU_TUTORIAL,
                    AnimatorController::ParameterType::Int);
    // The clothes clip plays to its end and then returns to Idle by itself. Talking is entered
    // only from Idle, so speech that starts during the clothes clip waits for it to finish.
    c->AddTransition(Constants::ANIM_RUBO_NEW_CLOTHES, "Idle").hasExitTime = true;
    c->AddTransition("Idle", "Talking",
                     {{Constants::ANIM_BOOL_RUBO_IS_TALKING, AnimatorCondition::Mode::If}});
    c->AddTransition("Talking", "Idle",
                     {{Constants::ANIM_BOOL_RUBO_IS_TALKING, AnimatorCondition::Mode::IfNot}});
    return c;
}

SpriteResolver* Layer(Transform* parent, const std::string& category, Vector2 pos, float size) {
    Image* img = ui::MakeImage(parent, category, std::shared_ptr<Sprite>{}, pos, {size, size});
    img->raycastTarget = false;
    auto* resolver = img->gameObject()->AddComponent<SpriteResolver>();
    resolver->category = category;
    resolver->label = std::string("0");  // a move: GCC 12 warns falsely on assigning a literal
    return resolver;
}

}  // namespace

Rubo* BuildMascot(ui::Parent parent, const std::string& name, Vector2 position, float size) {
    Image* body = ui::MakeImage(parent, name, Assets::LoadSprite("rubo"), position, {size, size});
    body->raycastTarget = false;
    Transform* t = body->transform();
    auto* rubo = body->gameObject()->AddComponent<Rubo>();
    // Offsets and sizes scale with the body. At size 400 the lower layer is 168 wide at y -120 and
    // the upper one 200 wide at y 160.
    rubo->downAccessory =
        Layer(t, Constants::DOWN_SPRITE_RESOLVER_CATEGORY, {0, -size * 0.3f}, size * 0.42f);
    rubo->upperAccessory =
        Layer(t, Constants::UPPER_SPRITE_RESOLVER_CATEGORY, {0, size * 0.4f}, size * 0.5f);
    rubo->myAnim = body->gameObject()->AddComponent<Animator>(MascotController(position));
    return rubo;
}

SpriteResolver* MakeAvatarHead(ui::Parent parent, Vector2 position, float size) {
    Image* head =
        ui::MakeImage(parent, "Head", Assets::LoadSprite("avatar_head"), position, {size, size});
    head->raycastTarget = false;
    return Layer(head->transform(), Constants::UPPER_SPRITE_RESOLVER_CATEGORY, {0, size * 0.36f},
                 size * 0.55f);
}

}  // namespace rubo::scenes
