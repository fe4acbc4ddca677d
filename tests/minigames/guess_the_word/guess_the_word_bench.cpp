// The word game's busiest moment: one frame of its play scene on the real bundle with the word
// completer at its largest, a word of 21 letters over a tray of 32 tiles, every tile growing in.
#include <benchmark/benchmark.h>

#include "bench_bundle.h"
#include "minigames/elements/words_completer_view.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/guess_the_word/guess_the_word_rules.h"
#include "platform/engine/engine_all.h"

using namespace engine;

namespace {

void BM_GuessTheWordLargestTrayFrame(benchmark::State& state) {
    auto bundle = Open_Bench_Game_Bundle("rubo-guess-the-word-bench", "game_000470");
    rubo::Game_Over_Manager::isLevel = true;
    rubo::Game_Over_Manager::levelIndex = 0;
    SceneManager::LoadScene("000470_2_MainGame");
    Engine::Get().Tick(1.0f / 60.0f);
    GameObject* host = GameObject::Find("Canvas/Board/GuessTheWord");
    if (!bundle || !host) {
        state.SkipWithError("the word game's play scene did not open");
        return;
    }
    if (Transform* shown = host->transform()->Find("WordsCompleter"))
        engine::Destroy(shown->gameObject());
    rubo::Words_Completer_Manager* words = rubo::Build_Words_Completer(host);
    words->suggestedWord = "بطةقطةأسدسمكةحصانبقرة";  // 21 letters
    words->lettersIndexsToRemove = {0, 4, 8, 12, 16, 20};
    words->lettersSuggCount = rubo::Guess_The_Word_Rules::Tray_Size_For(21);
    Engine::Get().Tick(1.0f / 60.0f);
    for (auto _ : state) Bench_Frame();
    state.counters["tiles"] = static_cast<double>(words->filledLetters.size());
    bundle->Unload(false);
    PlayerPrefs::Close();
}
BENCHMARK(BM_GuessTheWordLargestTrayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
