// The SDL audio device and the choice of the current backend.
#include <SDL.h>

#include <string>

#include "platform/engine/audio/audio_backend.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/log.h"

namespace engine {

namespace {

// Never destroyed: sources that outlive other statics at exit still reach a backend.
std::unique_ptr<AudioBackend>& Slot() {
    static auto* backend =
        new std::unique_ptr<AudioBackend>(std::make_unique<HeadlessAudioBackend>());
    return *backend;
}

// A mixer whose output is pulled by the device callback (opened paused, started by Open).
class DeviceMixer final : public Mixer {
public:
    explicit DeviceMixer(int rate) : Mixer(rate, 2) {}
    // A mixer whose device never opened leaves the subsystem up: quitting it joins SDL's
    // device-watching thread, which sleeps in steps of 100 ms, and that wait would fall on the
    // main thread before the first frame. The process's SDL_Quit ends it.
    ~DeviceMixer() override {
        if (!device_) return;
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* name() const override { return "sdl"; }

    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* m = static_cast<DeviceMixer*>(self);
        m->Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
    }
    void Open(SDL_AudioDeviceID device) {
        device_ = device;
        SDL_PauseAudioDevice(device_, 0);
    }

private:
    SDL_AudioDeviceID device_ = 0;
};

std::unique_ptr<AudioBackend> OpenDevice(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    // The mixer always runs at 48 kHz stereo float; SDL converts to the device's own format.
    constexpr int kRate = 48000;
    auto backend = std::make_unique<DeviceMixer>(kRate);
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &DeviceMixer::Callback;
    want.userdata = backend.get();
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    backend->Open(device);
    return backend;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    return *Slot();
}

bool AudioBackend::UseSdl() {
    if (usingDevice()) return true;
    std::string error;
    auto backend = OpenDevice(&error);
    if (!backend) {
        Debug::LogWarning("audio: no audio device (" + error + "); sounds play silently");
        return false;
    }
    AudioSource::StopAllSources();
    Slot() = std::move(backend);
    Debug::Log("audio: playing through the audio device");
    return true;
}

void AudioBackend::UseHeadless() {
    if (!usingDevice()) return;
    AudioSource::StopAllSources();
    Slot() = std::make_unique<HeadlessAudioBackend>();
}

bool AudioBackend::usingDevice() {
    return dynamic_cast<DeviceMixer*>(Slot().get()) != nullptr;
}

}  // namespace engine
