/*
 * Runs the pieces of the board that answer to the head and to the game manager. A touched letter
 * hands itself to the manager's Eat, while a touched obstacle just shows its burst. The manager's
 * state also decides which letter bobs and where the ring stands.
 */
#include "minigames/letter_snake/snake_board.h"

#include <algorithm>

#include "minigames/letter_snake/snake_controls.h"
#include "minigames/letter_snake/snake_game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

void SnakeGame_FoodBehavior::Update() {
    if (myAnim) myAnim->SetBool("isFloating", reference == SnakeGame_Game_Manager::count);
}

void SnakeGame_FoodBehavior::OnTriggerEnter2D(Collider2D& other) {
    if (gameMan && other.gameObject()->CompareTag("Player")) gameMan->Eat(*this);
}

void SnakeGame_Obstacle::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject()->CompareTag("Player"))
        Show_Effect(expotionEffect, transform()->position());
}

// Reads the shared x, so Compute_X must have run before this object wakes; at 16:9 the scale comes
// to about 1.26.
void SnakeGame_LocalScale::Awake() {
    const float s = Snake_Board{SnakeGame_PlayerBehavior::x}.LocalScale();
    transform()->SetLocalScale({s, s, 1});
}

void SnakeGame_Effect::Update() {
    age_ += Time::deltaTime();
    // Growth and fade take 0.6 seconds: at 0.3 seconds the scale is 1.2 and the alpha 0.5.
    const float t = std::min(1.0f, age_ / 0.6f);
    const float s = 0.6f + 1.2f * t;
    transform()->SetLocalScale({s, s, 1});
    for (auto* r : gameObject()->GetComponentsInChildren<SpriteRenderer>()) r->color.a = 1 - t;
}

void SnakeGame_Next_Marker::LateUpdate() {
    if (!ring) return;
    GameObject* next = gameMan ? gameMan->NextLetter() : nullptr;
    if (next) ring->transform()->SetPosition(next->transform()->position());
    if (ring->activeSelf() != (next != nullptr)) ring->SetActive(next != nullptr);
}

void Show_Effect(const Prefab& effect, Vector3 at) {
    if (!effect) return;
    GameObject* burst = Instantiate(effect.root(), at, Quaternion::identity());
    Destroy(burst, SnakeGame_Effect::LIFETIME);
}

}  // namespace rubo
