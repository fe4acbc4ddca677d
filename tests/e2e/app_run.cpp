#include "app_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "accounts/account.h"
#include "platform/engine/application.h"
#include "platform/engine/settings_store.h"
#include "shell/constants.h"
#include "shell/serializer.h"

namespace fs = std::filesystem;

namespace rubo_test {

std::string BinaryDir() {
    if (const char* dir = std::getenv("RUBO_BINARY_DIR")) return dir;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

AppRun RunApp(const std::string& arguments, const std::string& script,
              const std::string& scriptPath) {
    std::ofstream(scriptPath) << script;
    const std::string cmd =
        BinaryDir() + "/rubo --headless " + arguments + " --script " + scriptPath + " 2>&1";
    AppRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

void PrepareStoredAccount(const std::string& dataDir, const std::string& accountId,
                          const std::string& childName, bool tutorialSeen,
                          const std::string& levelReached,
                          const std::function<void(rubo::User&)>& adjust) {
    fs::create_directories(dataDir);
    engine::Application::SetPersistentDataPath(dataDir);
    engine::PlayerPrefs::Open(dataDir + "/settings.db");
    engine::PlayerPrefs::SetString(rubo::Constants::ACCOUNT_ID, accountId);
    if (tutorialSeen) engine::PlayerPrefs::SetInt(rubo::Constants::TUTORIAL_MAIN_MENU_FINISHED, 1);
    rubo::Account::ResetInstance();
    rubo::Account::GetInstance().accountID = accountId;
    rubo::Account::GetInstance().user.name = childName;
    rubo::Account::GetInstance().user.levelReached = levelReached;
    if (adjust) adjust(rubo::Account::GetInstance().user);
    rubo::Serializer::Save("0", rubo::Account::AccountDataBuilder(false));
    rubo::Account::ResetInstance();
    engine::PlayerPrefs::Close();
}

}  // namespace rubo_test
