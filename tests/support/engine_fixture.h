// Base fixture for scene-level tests: a fresh engine, a fresh settings store and data
// directory per test, and a frame driver with a fixed frame time and seed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_all.h"

namespace rubo_test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A folder of this test's own, emptied at the start of each test.
    const std::string& dataDir() const { return dataDir_; }

    engine::FrameDriver driver{1.0f / 60.0f, 1};
    engine::TestLogSink log;

private:
    std::string dataDir_;
};

// An engine test that keeps the names of the scenes it loads, in order, in `loaded`.
class SceneLoadsTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Build scenes of these names with nothing in them, for the test to load.
    static void AddEmptyScenes(const std::vector<std::string>& names);

    std::vector<std::string> loaded;

private:
    int listener_ = 0;
};

// Makes a scene with the given builder the active one (registered outside any build order
// used by the test) and runs the frame that activates it.
void LoadTestScene(engine::FrameDriver& driver, const std::string& name,
                   engine::SceneBuilder builder);

}  // namespace rubo_test
