// Mixing cost: 32 looping voices of mixed formats rendered for one second of 48 kHz stereo
// output, in device-sized blocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/audio/audio_backend.h"

namespace {

engine::AudioClipPtr Tone(int rate, int channels, float hz) {
    // Half a second of sound. The voices' frequencies are 220 Hz plus multiples of 20, so a clip
    // holds whole cycles (220 Hz gives 110) and loops without a jump.
    int frames = rate / 2;
    auto clip = engine::AudioClip::Create("tone", frames, channels, rate);
    std::vector<float> v(static_cast<size_t>(frames * channels));
    // Samples are interleaved, so i / channels is the frame number and both channels of a stereo
    // clip get the same value.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = 0.3f * std::sin(6.2831853f * hz * float(i / size_t(channels)) / float(rate));
    clip->SetData(v);
    return clip;
}

void BM_MixOneSecond(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    engine::Mixer mixer(48000, 2);
    const int rates[] = {22050, 44100, 48000, 16000};
    std::vector<engine::AudioClipPtr> clips;
    for (int i = 0; i < voices; ++i) {
        // The two remainders pair up: 22050 and 48000 Hz clips are mono, 44100 and 16000 Hz ones
        // stereo.
        clips.push_back(Tone(rates[i % 4], 1 + i % 2, 220.0f + 20.0f * float(i)));
        engine::VoiceParams p;
        p.loop = true;
        p.volume = 0.5f;
        p.pitch = 0.75f + 0.05f * float(i % 8);
        mixer.Start(clips.back(), p, 0);
    }
    std::vector<float> block(1024 * 2);
    for (auto _ : state) {
        // 47 blocks of 1024 frames, 48128 in all, just over the second.
        for (int done = 0; done < 48000; done += 1024) mixer.Mix(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel(std::to_string(voices) + " voices, 1 s of output per iteration");
}
BENCHMARK(BM_MixOneSecond)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
