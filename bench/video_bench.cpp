// Decoding and showing a 640x360 video at 30 pictures a second: the decoder alone per picture,
// and one engine frame (1/60 s) of a playing video (the worker's decoding, the picture copied
// into its texture, the sound voice) measured as process CPU time, to set against the 16.7 ms
// of a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/tool/video_maker.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/kits/video_stream/video_stream_player.h"

using namespace engine;

namespace {

const std::string& Video() {
    static const std::string path = [] {
        auto file = std::filesystem::temp_directory_path() / "rubo-video-bench.mp4";
        content_tool::VideoSource source;
        source.frameRate = 30;
        for (const char* slide :
             {"gradient #FFB300 #FF7043 | text 🤖 ⭐", "gradient #0277BD #4DD0E1 | text 🌊 🐟"}) {
            std::string error;
            source.slides.push_back(
                *art::ParsePictureLine(std::string("s | 640x360 | ") + slide + " | -", &error));
        }
        source.narration = "أَهْلًا بِكَ يَا صَدِيقِي، هَيَّا نَلْعَبُ مَعًا فِي الْحَدِيقَةِ الْكَبِيرَةِ";
        std::string error;
        if (!content_tool::Make_Video(source, "bench", file.string(), error)) std::abort();
        return file.string();
    }();
    return path;
}

void BM_DecodePicture640x360(benchmark::State& state) {
    kits::VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(Video(), error)) return state.SkipWithError(error.c_str());
    kits::VideoFrame frame;
    for (auto _ : state) {
        if (decoder.Next(frame, error) != kits::VideoDecoder::Result::Frame) {
            state.PauseTiming();
            decoder.Seek(0, error);
            state.ResumeTiming();
            continue;
        }
        benchmark::DoNotOptimize(frame.rgba.data());
    }
}
BENCHMARK(BM_DecodePicture640x360)->Unit(benchmark::kMicrosecond);

void BM_PlayingVideoFrame(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Engine::Reset();
    kits::VideoStreamPlayer::waitForFrames = true;  // every frame shows its own picture
    Canvas* canvas = ui::MakeCanvas("Canvas");
    GameObject* go = GameObject::Create("Player");
    auto* player = go->AddComponent<kits::VideoStreamPlayer>();
    player->audioPlayer = go->AddComponent<AudioSource>();
    player->audioPlayer->playOnAwake = false;
    player->screen = ui::MakeImage(canvas, "Screen", Color::white(), {}, {1600, 900});
    player->videoUrl = Video();
    Engine::Get().Tick(1.0f / 60.0f);
    for (auto _ : state) {
        Engine::Get().Tick(1.0f / 60.0f);
        if (player->hasEnded()) {
            state.PauseTiming();
            player->SetTime(0);
            player->Play();
            state.ResumeTiming();
        }
    }
    state.counters["pictures"] = player->framesShown();
}
BENCHMARK(BM_PlayingVideoFrame)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
