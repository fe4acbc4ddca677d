/*
 * Runs each throw on two flags and one reference: isHooking covers the whole flight, isPulling the
 * part after a catch, and pulledCollectable points at the thing on the hook. Update swings the
 * pivot until a press on the field makes Hook aim it and start the Throw coroutine. The hook's
 * trigger calls Pull_Object, whose isPulling ends the outward leg; Throw then reels in, hands the
 * catch to the game manager and resets the state. Explode_Item may empty the hook on the way in.
 */
#include "minigames/hook_collector/game_000110_player.h"

#include "minigames/framework/game_effects.h"
#include "minigames/hook_collector/game_000110_game_manager.h"
#include "minigames/hook_collector/hook_collector_rules.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

using namespace engine;

using Rules = Hook_Collector_Rules;

// A catch changes grabSpeed, so the normal value is kept in currentGrabSpeed to be put back. The
// collider stays off until Hook turns it on, or the swinging hook would catch things.
void Game_000110_Player::Start() {
    currentGrabSpeed = grabSpeed;
    if (hookPosition) hookInitPos = hookPosition->localPosition().xy();
    if (hookCol) hookCol->SetEnabled(false);
    Lay_Out_Dynamite();
}

void Game_000110_Player::Update() {
    if (!hookRotationCenterPosition || !gameMan || !gameMan->Is_Playing()) return;
    if (!isHooking) {
        Vector3 e = hookRotationCenterPosition->localEulerAngles();
        float z = e.z + rotationSpeed * static_cast<float>(rotationSenseAxis) * Time::deltaTime();
        // Keeps z within 0 to 360, because the left half of the swing is read as 290 to 360.
        // Unwrapped, -71 would count as 71 and get the sense -1, away from the middle.
        if (z < 0) z += 360;
        if (z >= 360) z -= 360;
        // Past a turning point the swing heads back down (a plain flip could stall there).
        if (Rules::Swing_Out_Of_Range(z)) rotationSenseAxis = Rules::Swing_Sense_Back(z);
        hookRotationCenterPosition->SetLocalEulerAngles({0, 0, z});
    }
    if (!Input::GetMouseButtonDown(0)) return;
    const Vector2 screen = Input::mousePosition();
    // A press on a button above the field is no throw.
    if (EventSystem::RaycastTop(screen)) return;
    Camera* cam = Camera::main();
    if (cam) Hook(cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy());
}

void Game_000110_Player::LateUpdate() {
    if (!myLine || !hookRotationCenterPosition || !hookPosition) return;
    myLine->SetPositionCount(2);
    myLine->SetPosition(0, hookRotationCenterPosition->position());
    myLine->SetPosition(1, hookPosition->position());
}

void Game_000110_Player::Hook(Vector2 p) {
    if (isHooking || !hookRotationCenterPosition) return;
    const auto angle = Rules::Hook_Angle(hookRotationCenterPosition->position().xy(), p);
    if (!angle) return;
    hookRotationCenterPosition->SetLocalEulerAngles({0, 0, *angle});
    rotationSenseAxis = -rotationSenseAxis;
    if (gameMan) Play_Game_Effect(gameMan->myAudioSource, gameMan->dragSFX);
    isHooking = true;
    if (hookCol) hookCol->SetEnabled(true);
    StartCoroutine(Throw());
}

Routine Game_000110_Player::Throw() {
    isHooking = true;
    if (!hookPosition || !hookRotationCenterPosition) co_return;
    auto fromPivot = [&] {
        return (hookPosition->position() - hookRotationCenterPosition->position()).magnitude();
    };
    // The hook moves down its own local axis, so the pivot's angle alone sets the direction. The
    // leg ends at the full reach or as soon as Pull_Object sets isPulling.
    while (fromPivot() < Rules::HOOK_REACH && !isPulling) {
        const Vector3 at = hookPosition->localPosition();
        hookPosition->SetLocalPosition(
            Vector3::MoveTowards(at, at + Vector3{0, -1, 0}, grabSpeed * Time::deltaTime()));
        co_await NextFrame();
    }
    if (hookCol) hookCol->SetEnabled(false);
    const Vector3 rest{hookInitPos.x, hookInitPos.y, 0};
    // grabSpeed is read anew each frame, so the changed speed of a catch, and its end after
    // Explode_Item, take effect in the middle of the leg.
    while ((hookPosition->localPosition() - rest).magnitude() > 0.1f) {
        hookPosition->SetLocalPosition(Vector3::MoveTowards(hookPosition->localPosition(), rest,
                                                            grabSpeed * Time::deltaTime()));
        co_await NextFrame();
    }
    hookPosition->SetLocalPosition(rest);
    // Judged before the reference is cleared, because Item_Correspondence_Behaviour works on
    // pulledCollectable. After an explosion the reference is already empty and nothing is judged.
    if (pulledCollectable && gameMan) gameMan->Check_Collected_Item(*pulledCollectable);
    pulledCollectable = {};
    grabSpeed = currentGrabSpeed;
    isPulling = false;
    isHooking = false;
}

void Game_000110_Player::Pull_Object(Game_000110_Collectable& c) {
    if (isPulling || !isHooking || c.isAppearing()) return;
    isPulling = true;
    if (hookCol) hookCol->SetEnabled(false);
    if (c.myCollider) c.myCollider->SetEnabled(false);
    // With the default speed of 10, a weight of 2 reels in at 5 units a second and 0.5 at 20. The
    // floor of 0.1 keeps a zero weight from dividing by zero.
    grabSpeed = grabSpeed / std::max(0.1f, c.weight);
    pulledCollectable = &c;
    if (hookPosition) {
        c.transform()->SetParent(hookPosition.get());
        c.transform()->SetPosition(hookPosition->position());
    }
}

void Game_000110_Player::Show_Effect(const Prefab& effect) {
    if (!effect.root() || !hookPosition) return;
    GameObject* fx = Instantiate(effect);
    fx->transform()->SetPosition(hookPosition->position());
    Destroy(fx, Game_000110_Effect::LIFETIME);
}

void Game_000110_Player::Item_Correspondence_Behaviour(bool isRightElement) {
    Show_Effect(isRightElement ? fireWorksEffect : rockBreakEffect);
    if (pulledCollectable) {
        pulledCollectable->transform()->SetParent(nullptr);
        Destroy(pulledCollectable->gameObject());
    }
    // dynamiteCount runs one ahead of the icons: it starts at 1 with none held, and the limit of 4
    // stops at three.
    if (isRightElement && dynamiteCount < DYNAMITE_MAX_LENTGH && DynamiteContainerTransform &&
        Dynamite.root()) {
        Instantiate(Dynamite, DynamiteContainerTransform.get());
        ++dynamiteCount;
        Lay_Out_Dynamite();
    }
    grabSpeed = currentGrabSpeed;
}

void Game_000110_Player::Explode_Item() {
    if (!isPulling || !pulledCollectable || Dynamite_Held() <= 0 || !gameMan ||
        !gameMan->Is_Playing())
        return;
    Play_Game_Effect(gameMan->myAudioSource, gameMan->explosionSFX);
    Show_Effect(explostionEffect);
    grabSpeed = currentGrabSpeed;
    Game_000110_Collectable* c = pulledCollectable.get();
    // Cleared while isPulling stays true: Throw goes on reeling an empty hook, finds nothing to
    // judge, and no new catch starts before the hook is at rest.
    pulledCollectable = {};
    c->transform()->SetParent(nullptr);
    gameMan->Explode_Collected_Item(*c);
    Destroy(c->gameObject());
    --dynamiteCount;
    // Removed at once, since Lay_Out_Dynamite places the icons by the container's child count
    // right after.
    if (DynamiteContainerTransform && DynamiteContainerTransform->childCount() > 0)
        DestroyImmediate(DynamiteContainerTransform->GetChild(0)->gameObject());
    Lay_Out_Dynamite();
}

void Game_000110_Player::Lay_Out_Dynamite() {
    if (dynamiteBtn) {
        dynamiteBtn->interactable = Dynamite_Held() > 0;
        // Faded while there is nothing to blow up with.
        if (auto* face = dynamiteBtn->gameObject()->GetComponent<Image>())
            face->color = Color{1, 1, 1, dynamiteBtn->interactable ? 1.0f : 0.45f};
    }
    if (!DynamiteContainerTransform) return;
    for (int i = 0; i < DynamiteContainerTransform->childCount(); ++i)
        if (auto* rt = dynamic_cast<RectTransform*>(DynamiteContainerTransform->GetChild(i)))
            rt->anchoredPosition = {110.0f * static_cast<float>(i), 0};
}

void Game_000110_Hook::OnTriggerEnter2D(Collider2D& other) {
    if (!player || player->isPulling) return;
    auto* c = other.gameObject()->GetComponent<Game_000110_Collectable>();
    if (c) player->Pull_Object(*c);
}

}  // namespace rubo
