// The desktop app plays through the audio device: SDL's disk audio driver stands in for the
// speakers (and its dummy video driver for the display), and what it wrote must not be silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app_run.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

class WindowSoundTest : public rubo_test::EngineTest {};

TEST_F(WindowSoundTest, TheMainMenuIsHeardThroughTheDevice) {
    const std::string out = dataDir() + "/speakers.raw";
    rubo_test::PrepareStoredAccount(dataDir() + "/device", "parentexamplecom", "سارة", true);
    // The window runs until the stop signal, which it takes as the window being closed.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + out +
                            " timeout --preserve-status -s TERM 4 " + rubo_test::BinaryDir() +
                            "/rubo --data-dir " + dataDir() + "/device --cloud " + dataDir() +
                            "/cloud --scene 1-Main_Menu 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("audio: playing through the audio device"), std::string::npos) << output;

    // The mixer hands the device 32-bit float stereo frames.
    std::ifstream in(out, std::ios::binary);
    ASSERT_TRUE(in) << output;
    std::vector<float> samples(fs::file_size(out) / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    EXPECT_GT(samples.size(), 48000u) << "less than half a second was played";
    EXPECT_GT(loudest, 0.01f);
}

}  // namespace
