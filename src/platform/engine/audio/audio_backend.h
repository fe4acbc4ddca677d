// Where sources' voices play: behind one interface, a headless backend that follows the
// engine's frame clock (tests, --headless) and a mixer that feeds the SDL audio device.
//
// The audio module talks to the current backend from the main thread only. The mixer is
// the one piece that also runs on another thread (the device callback); it guards its voice
// table with a mutex and never frees a clip there.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio/audio_clip.h"

namespace engine {

struct VoiceParams {
    float volume = 1;   // source volume times any one-shot scale, 0..1
    float pitch = 1;    // playback speed, 0..3
    bool mute = false;  // muted voices keep playing silently
    bool loop = false;
    bool paused = false;
    bool scaled = true;  // held while the time scale is 0 (and follows it headless)
    bool ignoreListenerPause = false;
};

// The frame's global state, handed to the backend once per frame.
struct AudioFrame {
    float scaledDelta = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    float listenerVolume = 1;
    bool listenerPaused = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts a voice at frame `startSample` of the clip; returns its id (> 0).
    virtual int Start(AudioClipPtr clip, const VoiceParams& params, double startSample) = 0;
    virtual void Update(int voice, const VoiceParams& params) = 0;
    virtual void Seek(int voice, double sample) = 0;
    virtual void Stop(int voice) = 0;
    // Play position in clip frames; false once the voice has ended (or is unknown).
    virtual bool Query(int voice, double* sample) = 0;
    // Once per frame, after the sources pushed their parameters.
    virtual void Tick(const AudioFrame& frame) = 0;
    virtual void StopAll() = 0;
    virtual size_t voiceCount() = 0;

    // The backend in use; headless until a front end opens a device.
    static AudioBackend& Current();
    // Opens the default audio device and routes sound to it. When no device can be opened
    // the headless backend stays, with one log line, and the result is false. Sources
    // playing at the switch are stopped.
    static bool UseSdl();
    static void UseHeadless();
    static bool usingDevice();
};

// Moves `position` by `step` frames over a clip of `length` frames; false when a
// non-looping voice runs past its end.
bool AdvanceVoice(double& position, double step, int64_t length, bool loop);

// The voice table both backends keep: voices by id, guarded by a mutex (only the mixer's
// device thread contends for it). Ended voices stay until the main thread stops them, so
// clips are always freed there.
class VoiceTable : public AudioBackend {
public:
    int Start(AudioClipPtr clip, const VoiceParams& params, double startSample) override;
    void Update(int voice, const VoiceParams& params) override;
    void Seek(int voice, double sample) override;
    void Stop(int voice) override;
    bool Query(int voice, double* sample) override;
    void StopAll() override;
    size_t voiceCount() override;

protected:
    struct Voice {
        AudioClipPtr clip;
        VoiceParams params;
        double position = 0;
        bool skipTick = false;  // headless: started during the frame being ticked
        bool ended = false;
    };
    // Called under the lock for each new voice.
    virtual void OnStart(Voice& /*voice*/) {}

    std::mutex mutex_;
    std::unordered_map<int, Voice> voices_;

private:
    int nextId_ = 1;
};

class HeadlessAudioBackend final : public VoiceTable {
public:
    const char* name() const override { return "headless"; }
    void Tick(const AudioFrame& frame) override;
    void StopAll() override;

private:
    void OnStart(Voice& voice) override;
    float lastTickTime_ = 0;
};

// A small software mixer: per-voice volume, mute, pause and pitch, linear resampling from
// each clip's frequency to the output rate, interleaved float output. Mix() may run on the
// device thread while the other calls come from the main thread.
class Mixer : public VoiceTable {
public:
    explicit Mixer(int outputRate = 48000, int outputChannels = 2);
    const char* name() const override { return "mixer"; }
    void Tick(const AudioFrame& frame) override;

    // Writes `frames` frames of interleaved output (outputChannels values each).
    void Mix(float* out, int frames);

    int outputRate() const { return outputRate_; }
    int outputChannels() const { return outputChannels_; }

private:
    const int outputRate_;
    const int outputChannels_;
    float masterVolume_ = 1;
    bool listenerPaused_ = false;
    bool timeStopped_ = false;
};

}  // namespace engine
