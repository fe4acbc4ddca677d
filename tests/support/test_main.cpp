#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/application.h"
#include "platform/engine/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Quiet logs unless asked for; each test binary keeps its data in a private temp folder.
    if (!std::getenv("RUBO_TEST_VERBOSE")) engine::Debug::SetStderrEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("rubo-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
