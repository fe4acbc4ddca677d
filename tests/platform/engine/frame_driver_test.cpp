// How many frames a span of time takes: the automation runner's waits and expects rely on it.
#include "platform/engine/frame_driver.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(FrameDriver, FramesForRoundsUpAndSaturatesInsteadOfOverflowing) {
    const engine::FrameDriver driver(1.0f / 60.0f);
    const struct {
        double seconds;
        int frames;
    } cases[] = {
        {0.0, 0},  {-1.0, 0},      {NAN, 0},       {1.0 / 60.0, 1},     {0.02, 2},
        {1.0, 60}, {3600, 216000}, {1e9, INT_MAX}, {INFINITY, INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(driver.FramesFor(c.seconds), c.frames) << c.seconds;
}

}  // namespace
