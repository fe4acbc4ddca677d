// Sound clips by name from the app's generated sounds (and any asset provider), decoded once.
#pragma once

#include <string>

#include "platform/engine/audio/audio_clip.h"

namespace rubo {

// The clip named `name` ("click", "notification"), or nullptr (logged) when there is none.
engine::AudioClipPtr LoadSound(const std::string& name);

}  // namespace rubo
