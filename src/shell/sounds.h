// Sound clips by name from the app's generated sounds (and any asset provider), decoded once.
#pragma once

#include <string>

#include "platform/engine/audio/audio_clip.h"

namespace rubo {

// The clip named `name` ("click", "notification"), or nullptr (logged) when there is none.
engine::AudioClipPtr LoadSound(const std::string& name);

// The spoken clip whose text is exactly `text` (content/sounds/speech.txt), or nullptr.
engine::AudioClipPtr SpeechFor(const std::string& text);

}  // namespace rubo
