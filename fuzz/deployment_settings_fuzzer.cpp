// Fuzzes the deployment settings file read at start: the input is the file's content.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/constants.h"

namespace {

// The file the settings are read from, in a private folder removed when the run ends.
const std::string& SettingsFile() {
    static const std::string file = [] {
        char folder[] = "/tmp/rubo-deployment-fuzz.XXXXXX";
        if (!::mkdtemp(folder)) std::abort();
        static std::string made = folder;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return made + "/deployment.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(SettingsFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    rubo::Constants::LoadDeploymentSettings(SettingsFile());
    return 0;
}
