/*
 * Plays clips as numbered voices, either silently by the frame clock or mixed into a float buffer.
 * VoiceTable keeps the voices under one mutex and does starting, seeking and stopping for both
 * backends; AdvanceVoice holds the shared rule for looping and ending. The headless backend moves
 * voices in Tick, while Mixer's Tick just stores the listener state that Mix applies as it moves
 * them. A voice that ends is marked and stays in the table until it is stopped.
 */
#include "platform/engine/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"

namespace engine {

namespace {

VoiceParams Clamped(VoiceParams p) {
    // std::clamp lets NaN through, so non-finite values are replaced first: volume falls to
    // silence, pitch to normal speed.
    p.volume = std::isfinite(p.volume) ? std::clamp(p.volume, 0.0f, 1.0f) : 0.0f;
    p.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, 0.0f, 3.0f) : 1.0f;
    return p;
}

double ClampedStart(double sample, int64_t length) {
    if (!std::isfinite(sample) || sample < 0) return 0;
    // A start equal to the length is allowed: when next advanced, the voice ends or, if looping,
    // wraps.
    return std::min(sample, static_cast<double>(length));
}

}  // namespace

// With length 100, position 95 and step 10, a looping voice continues at 5, while a non-looping
// one stops at 100 and gives false. An empty clip ends even when looping, since fmod by zero is
// NaN.
bool AdvanceVoice(double& position, double step, int64_t length, bool loop) {
    position += step;
    double end = static_cast<double>(length);
    if (position < end) return true;
    if (!loop || length == 0) {
        position = end;
        return false;
    }
    position = std::fmod(position, end);
    return true;
}

// ---- voice table ----

int VoiceTable::Start(AudioClipPtr clip, const VoiceParams& params, double start) {
    std::lock_guard lock(mutex_);
    int id = nextId_++;
    int64_t length = clip ? clip->samples() : 0;
    Voice& v = voices_[id];
    v = Voice{std::move(clip), Clamped(params), ClampedStart(start, length), false, false};
    OnStart(v);
    return id;
}

void VoiceTable::Update(int voice, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = Clamped(params);
}

// Changes the position alone: a voice already marked ended stays ended.
void VoiceTable::Seek(int voice, double sample) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.position = ClampedStart(sample, it->second.clip->samples());
}

void VoiceTable::Stop(int voice) {
    AudioClipPtr release;  // freed after the lock is dropped
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) {
        release = std::move(it->second.clip);
        voices_.erase(it);
    }
}

// An ended voice reads like an unknown one, though it still counts in voiceCount. `sample` is left
// untouched on false.
bool VoiceTable::Query(int voice, double* sample) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.ended) return false;
    if (sample) *sample = it->second.position;
    return true;
}

void VoiceTable::StopAll() {
    // Declared before the lock, so it is destroyed after the unlock and the device thread never
    // waits while clips are freed.
    std::unordered_map<int, Voice> release;
    std::lock_guard lock(mutex_);
    release.swap(voices_);
}

size_t VoiceTable::voiceCount() {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

// ---- headless ----

void HeadlessAudioBackend::OnStart(Voice& v) {
    // The clock moves at the start of a frame: a voice started after it moved and before
    // this frame's tick has had none of the frame's time yet.
    v.skipTick = Time::unscaledTime() != lastTickTime_;
}

void HeadlessAudioBackend::StopAll() {
    VoiceTable::StopAll();
    // A voice started later in this same frame now matches lastTickTime_, so it does not skip the
    // next tick.
    lastTickTime_ = Time::unscaledTime();
}

void HeadlessAudioBackend::Tick(const AudioFrame& frame) {
    std::lock_guard lock(mutex_);
    lastTickTime_ = Time::unscaledTime();
    for (auto& [id, v] : voices_) {
        // Cleared before the pause checks, so the skip covers one tick even for a paused voice.
        bool skip = v.skipTick;
        v.skipTick = false;
        if (skip || v.ended || v.params.paused) continue;
        if (frame.listenerPaused && !v.params.ignoreListenerPause) continue;
        float dt = v.params.scaled ? frame.scaledDelta : frame.unscaledDelta;
        // Seconds times speed times clip rate: 1/60 s at pitch 1 and 48000 Hz moves 800 frames.
        double step = double(dt) * v.params.pitch * v.clip->frequency();
        v.ended = !AdvanceVoice(v.position, step, v.clip->samples(), v.params.loop);
    }
}

// ---- mixer ----

Mixer::Mixer(int outputRate, int outputChannels)
    : outputRate_(std::max(outputRate, 1)), outputChannels_(std::clamp(outputChannels, 1, 2)) {}

void Mixer::Tick(const AudioFrame& frame) {
    std::lock_guard lock(mutex_);
    masterVolume_ =
        std::isfinite(frame.listenerVolume) ? std::clamp(frame.listenerVolume, 0.0f, 1.0f) : 1.0f;
    listenerPaused_ = frame.listenerPaused;
    // The mixer uses the time scale just to hold scaled voices at zero or below; other values
    // don't change their speed.
    timeStopped_ = frame.timeScale <= 0;
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * outputChannels_, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& [id, v] : voices_) {
        const VoiceParams& p = v.params;
        if (v.ended || p.paused || (p.scaled && timeStopped_)) continue;
        if (listenerPaused_ && !p.ignoreListenerPause) continue;
        const AudioClip& clip = *v.clip;
        const int64_t length = clip.samples();
        const int channels = clip.channels();
        const float* data = clip.data();
        // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz steps 0.91875.
        const double step = double(clip.frequency()) * p.pitch / outputRate_;
        const float gain = p.mute ? 0.0f : p.volume * masterVolume_;
        for (int f = 0; f < frames && !v.ended; ++f) {
            // A start or seek may leave the position at the clip's end. A zero step wraps or ends
            // the voice before any sample is read there.
            if (v.position >= double(length) && !AdvanceVoice(v.position, 0, length, p.loop)) {
                v.ended = true;
                break;
            }
            // Silent voices skip the sampling but still advance below, so they keep their place.
            if (gain > 0) {
                int64_t i0 = static_cast<int64_t>(v.position);
                // The last frame blends towards frame 0 when looping, for a smooth seam, and
                // otherwise with itself, so nothing past the data is read.
                int64_t i1 = i0 + 1 < length ? i0 + 1 : (p.loop ? 0 : i0);
                // Position 10.25 gives t = 0.25: three quarters of frame 10 and one quarter of
                // frame 11.
                float t = static_cast<float>(v.position - double(i0));
                const float* a = data + i0 * channels;
                const float* b = data + i1 * channels;
                float left = a[0] + (b[0] - a[0]) * t;
                float right = channels > 1 ? a[1] + (b[1] - a[1]) * t : left;
                float* o = out + static_cast<ptrdiff_t>(f) * outputChannels_;
                if (outputChannels_ == 2) {
                    o[0] += left * gain;
                    o[1] += right * gain;
                } else {
                    o[0] += 0.5f * (left + right) * gain;
                }
            }
            v.ended = !AdvanceVoice(v.position, step, length, p.loop);
        }
    }
    // Limited after all voices are summed: two at 0.8 make 1.6, which becomes 1.0.
    for (ptrdiff_t i = 0; i < static_cast<ptrdiff_t>(frames) * outputChannels_; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
