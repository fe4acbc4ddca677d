/*
 * Gives each scene test a clean engine with its own folder and settings store, and loads scenes
 * that tests build in code. SetUp resets the engine before opening the store, and TearDown resets
 * it before closing the store. SceneLoadsTest wraps a scene listener around that cycle.
 */
#include "support/engine_fixture.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace rubo_test {

void EngineTest::SetUp() {
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path base = fs::temp_directory_path() / ("rubo-test-" + std::to_string(::getpid()));
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised test names contain slashes, which would create nested folders: "A/B.C/0"
    // becomes "A_B.C_0".
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '.') c = '_';
    fs::path dir = base / name;
    std::error_code ec;
    // A test repeated within one process gets the same folder, so earlier contents are removed
    // first.
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    dataDir_ = dir.string();
    engine::Application::SetPersistentDataPath(dataDir_);
    engine::PlayerPrefs::Open((dir / "settings.db").string());
}

void EngineTest::TearDown() {
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    engine::PlayerPrefs::Close();
}

void LoadTestScene(engine::FrameDriver& driver, const std::string& name,
                   engine::SceneBuilder builder) {
    engine::SceneManager::AddToBuild({name, "", std::move(builder)});
    engine::SceneManager::LoadScene(name);
    driver.Frame();
}

void SceneLoadsTest::SetUp() {
    EngineTest::SetUp();
    listener_ = engine::SceneManager::AddSceneLoadedListener(
        [this](engine::Scene& s) { loaded.push_back(s.name()); });
}

void SceneLoadsTest::TearDown() {
    // The listener holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    engine::SceneManager::RemoveSceneLoadedListener(listener_);
    EngineTest::TearDown();
}

void SceneLoadsTest::AddEmptyScenes(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        engine::SceneManager::AddToBuild({name, "", [](engine::Scene&) {}});
}

}  // namespace rubo_test
