// Fuzzes decoding a sound (WAV or Ogg Vorbis) from bytes.
#include <cstdint>
#include <span>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetStderrEnabled(false);
    engine::AudioClip::Decode("fuzz", std::span<const uint8_t>(data, size));
    return 0;
}
