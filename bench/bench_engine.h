// What a scene benchmark starts with (a quiet, fresh engine with no scenes registered, and its
// own data folder and settings store under the temporary directory) and what it measures: the
// opening of a scene, and one frame with the collection of everything it draws.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/engine/engine_all.h"

inline void Prepare_Bench_Engine(const std::string& folderName) {
    engine::Debug::SetStderrEnabled(false);
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    const auto dir = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::PlayerPrefs::Open((dir / "settings.db").string());
}

// One frame at 60 per second and the collection of what it draws.
inline void Bench_Frame() {
    engine::Engine::Get().Tick(1.0f / 60.0f);
    engine::DrawList list;
    engine::DrawRegistry::Collect(list);
    benchmark::DoNotOptimize(list.size());
}

// Times loading `scene` with its first frame; closes the store after.
inline void Bench_Scene_Open(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        engine::SceneManager::LoadScene(scene);
        engine::Engine::Get().Tick(1.0f / 60.0f);
    }
    engine::PlayerPrefs::Close();
}

// Times one frame of `scene` once it is open; closes the store after.
inline void Bench_Scene_Frame(benchmark::State& state, const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
    engine::Engine::Get().Tick(1.0f / 60.0f);
    for (auto _ : state) Bench_Frame();
    engine::PlayerPrefs::Close();
}
