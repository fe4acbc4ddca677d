// Sound effects made from a recipe line: segments separated by ";", each
// "WAVE FROM TO SECONDS GAIN" (WAVE sine, square, triangle or noise; FROM and TO the start and
// end pitch in Hz, 0 for none), played one after another ("sine 660 990 0.08 0.5; square 300
// 220 0.18 0.3"). Used for the app's effects and for the effects a content item carries.
#pragma once

#include <string>

#include "platform/engine/audio/audio_clip.h"

namespace rubo_sounds {

inline constexpr int kEffectRate = 44100;

// The clip `name` of the recipe; null (with `error` naming the bad segment) when a segment is
// not WAVE FROM TO SECONDS GAIN with 0 < SECONDS <= 10.
engine::AudioClipPtr Synthesize_Effect(const std::string& name, const std::string& recipe,
                                       std::string& error);

// The envelope of a note of `length` seconds at `t`: an attack of 5 ms, then a fade to
// silence at the end; noise swells in and out instead.
float Effect_Envelope(const std::string& wave, double t, double length);

}  // namespace rubo_sounds
