// The games' own sound effects (a pop, a cut, a right letter), heard only while the effects
// switch is on.
#pragma once

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"

namespace rubo {

// Plays `clip` once on `player` while `effectsOn`; nothing without a player or a clip.
void Play_Game_Effect(engine::AudioSource* player, const engine::AudioClipPtr& clip,
                      bool effectsOn);
// The same under the effects switch of the games of levels (Game_Over_Manager::sfxOn).
void Play_Game_Effect(engine::AudioSource* player, const engine::AudioClipPtr& clip);

// A player for a game's effects on `owner`: it does not play when the scene starts.
engine::AudioSource* Add_Effects_Player(engine::GameObject* owner);

}  // namespace rubo
