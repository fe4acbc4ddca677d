// Runs the real app binary headless, as a person checking a screen would, and prepares
// devices for it.
#pragma once

#include <functional>
#include <string>

namespace rubo {
class User;
}

namespace rubo_test {

// The build directory: RUBO_BINARY_DIR when set, else the parent of the test binary's folder.
std::string BinaryDir();

struct AppRun {
    int status = -1;  // exit status of build/rubo
    std::string output;
};

// build/rubo --headless `arguments` --script <script written to scriptPath>; stdout and
// stderr are captured.
AppRun RunApp(const std::string& arguments, const std::string& script,
              const std::string& scriptPath);

// A device on which a parent signed in before: the store's account key (and the main-menu
// tutorial marked seen when asked) and the child's account file, in `dataDir`, with the
// child's finished levels; `adjust` may change the rest of the child record before it is saved.
void PrepareStoredAccount(const std::string& dataDir, const std::string& accountId,
                          const std::string& childName, bool tutorialSeen,
                          const std::string& levelReached = "",
                          const std::function<void(rubo::User&)>& adjust = nullptr);

}  // namespace rubo_test
