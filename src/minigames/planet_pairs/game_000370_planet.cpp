/*
 * Reveals a planet by setting its flag and playing its animation, and spawns drifting star groups
 * from a coroutine that Start launches.
 */
#include "minigames/planet_pairs/game_000370_planet.h"

#include "platform/engine/engine.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/transform.h"

namespace rubo {

using namespace engine;

void Game_000370_Planet::Reveal() {
    isRevealed = true;
    if (myAnim) myAnim->Play(PLANET_REVEAL);
}

void Game_000370_Stars_Generator::Start() {
    StartCoroutine(Generate());
}

Routine Game_000370_Stars_Generator::Generate() {
    while (stars) {
        GameObject* group = Instantiate(stars, nullptr);
        group->transform()->SetPosition(transform()->position());
        if (auto* body = group->GetComponent<Rigidbody2D>()) body->SetVelocity({-speed, 0});
        // At the default 10 second interval and 50 second lifetime, about five groups exist at
        // once.
        Destroy(group, lifetime);
        co_await WaitForSeconds(every);
    }
}

}  // namespace rubo
