/*
 * Plays a game's one-off sounds on a player component. The shorter overload reads
 * Game_Over_Manager::sfxOn at each call, so a flipped switch counts from the next sound and
 * callers need not keep a copy of it.
 */
#include "minigames/framework/game_effects.h"

#include "minigames/framework/game_over_manager.h"
#include "platform/engine/game_object.h"

namespace rubo {

void Play_Game_Effect(engine::AudioSource* player, const engine::AudioClipPtr& clip,
                      bool effectsOn) {
    if (player && clip && effectsOn) player->PlayOneShot(clip);
}

void Play_Game_Effect(engine::AudioSource* player, const engine::AudioClipPtr& clip) {
    Play_Game_Effect(player, clip, Game_Over_Manager::sfxOn);
}

engine::AudioSource* Add_Effects_Player(engine::GameObject* owner) {
    auto* player = owner->AddComponent<engine::AudioSource>();
    player->playOnAwake = false;
    return player;
}

}  // namespace rubo
