/*
 * Creates a camera, a ground, three balls and a box that can be tapped, and gives the moving
 * bodies their reactions. Bouncer answers collisions and TapColour answers taps; each finds the
 * Rigidbody2D on its own object and pushes it with an impulse. TapColour only stores its colour,
 * so something else has to draw it.
 */
#include "demos/physics_demo.h"

#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/scene.h"

namespace physics_demo {

using namespace engine;

void Bouncer::OnCollisionEnter2D(Collision2D& collision) {
    // Balls also touch each other and the box; only the ground counts, so those contacts add
    // neither a bounce nor a push.
    if (!collision.gameObject->CompareTag("Ground")) return;
    ++bounces;
    if (auto* rb = GetComponent<Rigidbody2D>()) rb->AddForce({0, impulse}, ForceMode2D::Impulse);
}

void TapColour::OnMouseDown() {
    static const Color palette[] = {Color::white(), Color::red(), Color::green(), Color::blue(),
                                    Color::yellow()};
    ++taps;
    // The counter rises first, so the first tap gives red, and the fifth wraps to index 0, white.
    color = palette[taps % 5];
    if (auto* rb = GetComponent<Rigidbody2D>()) rb->AddForce({0, 3}, ForceMode2D::Impulse);
}

void BuildScene(Scene& /*scene*/) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;

    GameObject* ground = GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->transform()->SetPosition({0, -4, 0});
    ground->AddComponent<BoxCollider2D>(Vector2{16, 1});

    for (int i = 0; i < 3; ++i) {
        GameObject* ball = GameObject::Create("Ball " + std::to_string(i));
        // The balls start at (-3, 1), (0, 2) and (3, 3) with impulses 3, 4 and 5, so they land at
        // different times and bounce to different heights.
        ball->transform()->SetPosition({-3.0f + 3.0f * i, 1.0f + i, 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>(0.4f)->bounciness = 0.2f;
        ball->AddComponent<Bouncer>()->impulse = 3.0f + i;
    }

    GameObject* box = GameObject::Create("Tap Box");
    box->transform()->SetPosition({0, 3.5f, 0});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>(Vector2{1.2f, 1.2f});
    box->AddComponent<TapColour>();
}

}  // namespace physics_demo
