// Sound clips: decoded PCM held in memory as interleaved float samples in [-1, 1].
//
// Clips are shared, immutable once handed to a source (sources and the mixer keep a
// shared_ptr). Decoding refuses bad or truncated data: the result is null and one log line
// says why.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    // Limits applied to every clip, decoded or generated.
    static constexpr int kMaxChannels = 8;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;
    static constexpr int64_t kMaxTotalSamples = 48000LL * 2 * 600;  // ten minutes of stereo

    // A silent clip of `samples` frames per channel, to be filled with SetData (generated
    // tones). Null when the format is out of bounds.
    static AudioClipPtr Create(std::string name, int64_t samples, int channels, int frequency);

    // A mono sine tone at `hz` with 5 ms fades at both ends (no click when it starts or
    // stops); null when out of bounds.
    static AudioClipPtr Tone(std::string name, float hz, float seconds, int frequency = 44100,
                             float gain = 0.5f);

    // Decodes WAV (PCM 8/16/24/32-bit integer or 32/64-bit float) or Ogg Vorbis, chosen by
    // the leading bytes.
    static AudioClipPtr Decode(std::string name, std::span<const uint8_t> bytes);
    static AudioClipPtr DecodeWav(std::string name, std::span<const uint8_t> bytes);
    static AudioClipPtr DecodeOgg(std::string name, std::span<const uint8_t> bytes);
    // Reads and decodes a file; the clip is named after the file without its extension.
    static AudioClipPtr Load(const std::string& path);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int64_t samples() const { return samples_; }  // frames per channel
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

    // Interleaved samples, samples() * channels() values.
    const float* data() const { return data_.data(); }
    // Copies interleaved values starting at frame `offsetSamples`; false when out of range.
    bool SetData(std::span<const float> values, int64_t offsetSamples = 0);
    bool GetData(std::span<float> values, int64_t offsetSamples = 0) const;

    // 16-bit PCM WAV bytes of this clip (used by the sound build tool and for debugging).
    std::vector<uint8_t> EncodeWav16() const;
    // Ogg Vorbis bytes at `quality` -0.1..1 (content bundles carry their sounds this way).
    // Empty when the encoder refuses the format.
    std::vector<uint8_t> EncodeOgg(float quality = 0.4f) const;

private:
    AudioClip() = default;
    static AudioClipPtr Make(std::string name, int64_t samples, int channels, int frequency,
                             const char* what);

    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    int64_t samples_ = 0;
    std::vector<float> data_;
};

}  // namespace engine
