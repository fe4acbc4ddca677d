// Fuzzes loading the local account copy "0" of the private data directory into the current
// account, as the profile list does at start.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "accounts/account.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        std::string dir = "/tmp/rubo-fuzz-account-" + std::to_string(::getpid());
        engine::Application::SetPersistentDataPath(dir);
        engine::Debug::SetStderrEnabled(false);
        return dir;
    }();
    std::ofstream(folder + "/0", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    rubo::Account::ResetInstance();
    rubo::Account::GetInstance().accountID = "parent@mailcom";
    rubo::Account::Load_User(0);
    return 0;
}
