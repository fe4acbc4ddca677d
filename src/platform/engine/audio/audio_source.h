// AudioSource, AudioListener and the record of what played.
//
// A source plays one clip at a time (Play) plus any number of one-shots layered on top
// (PlayOneShot). Its fields are read every frame, so changing `volume`, `mute`, `pitch` or
// `loop` while it plays takes effect at once. A source stops (one-shots included) when it is
// disabled, its object deactivated or destroyed. Music is an ordinary looping source.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_backend.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip, bool loop = false)
        : clip(std::move(clip)), loop(loop) {}
    // Copies the settings; a copy starts silent.
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool mute = false;
    float volume = 1;         // 0..1
    float pitch = 1;          // 0..3
    bool playOnAwake = true;  // plays `clip` each time the source is enabled
    bool ignoreListenerPause = false;
    bool ignoreTimeScale = false;  // keeps playing (headless: on real time) at time scale 0

    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();

    bool isPlaying() const;  // the clip plays (not paused, not ended); one-shots excluded
    float time() const;      // play position of the clip in seconds
    void SetTime(float seconds);
    int64_t timeSamples() const;
    void SetTimeSamples(int64_t samples);

    // Stops every source (used when the audio backend changes).
    static void StopAllSources();
    // Internal: the per-frame pass of the audio module.
    static void UpdateAll();

protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDetached() override;

private:
    struct Voice {
        int id = 0;
        int64_t record = -1;
        float volumeScale = 1;
        bool oneShot = false;
    };
    VoiceParams Params(const Voice& v) const;
    bool CanPlay(const AudioClipPtr& c, const char* missing) const;
    Voice StartVoice(const AudioClipPtr& c, float volumeScale, bool oneShot, double start);
    void EndVoice(Voice& v, bool stopped);
    void Track();
    void Sync();

    Voice main_;
    AudioClipPtr playing_;  // the clip of main_ (the field may change while it plays)
    bool paused_ = false;
    double pendingStart_ = 0;  // position set while not playing, used by the next Play
    std::vector<Voice> oneShots_;
    bool tracked_ = false;
};

// The ear of the scene: global volume and pause for every source.
class AudioListener : public Component {
public:
    static inline float volume = 1;
    static inline bool pause = false;
};

// What played, newest last: kept for tests and for the automation driver. Bounded; the
// oldest entries are dropped first.
class AudioRecord {
public:
    struct Entry {
        std::string clip;
        std::string source;   // object path from its root, "Menu/Music"
        float startTime = 0;  // Time::time() when it started
        int64_t startFrame = 0;
        float volume = 1;  // source volume (times the one-shot scale)
        bool muted = false;
        bool oneShot = false;
        bool loop = false;
        bool stopped = false;   // stopped before its end (Stop, disable, destroy)
        bool finished = false;  // ran to its end
    };
    static constexpr size_t kCapacity = 4096;

    static const std::deque<Entry>& Entries();
    static void Clear();
    // Entries of one clip name, in order.
    static std::vector<Entry> Of(const std::string& clipName);

    // Internal.
    static int64_t Add(Entry e);
    static Entry* Find(int64_t id);
};

}  // namespace engine
