// What a scene benchmark starts with: a quiet, fresh engine with no scenes registered, and its
// own data folder and settings store under the temporary directory.
#pragma once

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
