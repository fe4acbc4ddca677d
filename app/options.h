// Command-line options of both front ends, kept process-wide so any part of the app (the
// cloud layer reads cloudDir) can ask for them after start.
#pragma once

#include <cstdint>
#include <string>

namespace rubo_app {

struct Options {
    bool headless = false;
    std::string dataDir;   // empty: the default data directory
    std::string cloudDir;  // folder of the embedded cloud; empty: its default
    uint64_t seed = 1;
    std::string scene;  // start here instead of the first scene of the build
    // Desktop only: the camera the AR scenes track their pictures with (-1: none, the
    // scripted tracker with the drawn table).
    int arWebcam = -1;
    // Headless only.
    float frameTime = 1.0f / 60.0f;
    int frames = 0;
    std::string script;
    std::string outDir = "out";
    float expectTimeout = 5.0f;
    bool help = false;
};

// Parses argv; false with `error` set on an unknown option or a bad value.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* UsageText();

const Options& options();
void SetOptions(const Options& o);

}  // namespace rubo_app
