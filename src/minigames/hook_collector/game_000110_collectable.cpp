/*
 * Grows a new item from nothing to its own size before its collider is switched on, and swells and
 * fades a short effect; both run on scaled time.
 */
#include "minigames/hook_collector/game_000110_collectable.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace rubo {

using namespace engine;

void Game_000110_Collectable::Awake() {
    // The template's scale must be saved before it is zeroed, as Update grows towards it.
    const Vector3 s = transform()->localScale();
    initScale = {s.x, s.y};
    transform()->SetLocalScale({0, 0, 1});
    if (myCollider) myCollider->SetEnabled(false);
    appearing_ = true;
}

void Game_000110_Collectable::Update() {
    if (!appearing_) return;
    const float step = Time::deltaTime();
    const Vector3 s = transform()->localScale();
    // Each axis grows by 1 a second, so larger items take longer to become catchable.
    const Vector2 grown{Mathf::MoveTowards(s.x, initScale.x, step),
                        Mathf::MoveTowards(s.y, initScale.y, step)};
    transform()->SetLocalScale({grown.x, grown.y, 1});
    if ((initScale - grown).magnitude() < 0.05f) {
        transform()->SetLocalScale({initScale.x, initScale.y, 1});
        if (myCollider) myCollider->SetEnabled(true);
        appearing_ = false;
    }
}

void Game_000110_Effect::Update() {
    age_ += Time::deltaTime();
    // Growth ends at 0.8 s: at 0.4 s the scale is 1.75 and the alpha 0.5, later 2.5 and 0.
    const float t = std::min(1.0f, age_ / 0.8f);
    const float s = 1.0f + 1.5f * t;
    transform()->SetLocalScale({s, s, 1});
    for (auto* r : gameObject()->GetComponentsInChildren<SpriteRenderer>()) r->color.a = 1 - t;
}

}  // namespace rubo
