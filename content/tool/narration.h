// Story narration for the content toolchain: a page text spoken by espeak-ng's Arabic voice,
// and the timing file of that page taken from the synthesis itself (the moment each display
// unit of the story reader's splitting starts to be spoken).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.h"

namespace content_tool {

struct Narration {
    engine::AudioClipPtr clip;
    std::vector<float> unitTimes;    // one per display unit, seconds from the clip's start
    std::string timingFile() const;  // one time per line, "." as the decimal point
};

// Speaks `text`; false (with `error`) when the synthesizer cannot start or says nothing.
bool Narrate(const std::string& text, Narration& out, std::string& error);

// The start time of each display unit of `text`, from the start (in code points of `text`)
// and time of each spoken word; a unit without a spoken word takes the time before it.
std::vector<float> Unit_Times(const std::string& text,
                              const std::vector<std::pair<size_t, float>>& wordStarts);

}  // namespace content_tool
