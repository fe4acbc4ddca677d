// Runs the real app binary headless, as a person checking a screen would, and prepares
// devices for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rubo {
class User;
}

namespace rubo_test {

// The build directory: RUBO_BINARY_DIR when set, else the parent of the test binary's folder.
std::string BinaryDir();

// The sign-in scene's page root.
inline const std::string kPage = "Canvas/AuthenticationPage/";

// A script: the registration pages after a new sign-in (the parent, the child, the next
// pages, the end), then the child's card to the main menu.
std::string RegisterParentAndChild(const std::string& parent, const std::string& child);

// A script from the welcome page: the e-mail screens, registering (`isNew`) or logging in
// with `email` and `password`.
std::string EmailSignIn(const std::string& email, const std::string& password, bool isNew);

struct AppRun {
    int status = -1;  // exit status of build/rubo
    std::string output;
};

// build/rubo --headless `arguments` --script <script written to scriptPath>; stdout and
// stderr are captured.
AppRun RunApp(const std::string& arguments, const std::string& script,
              const std::string& scriptPath);

// Publishes the repository's catalog into the cloud folder with build/rubo-content.
bool PublishCatalog(const std::string& cloudDir);

// A device on which a parent signed in before: the store's account key (and the main-menu
// tutorial marked seen when asked) and the child's account file, in `dataDir`, with the
// child's finished levels; `adjust` may change the rest of the child record before it is saved.
void PrepareStoredAccount(const std::string& dataDir, const std::string& accountId,
                          const std::string& childName, bool tutorialSeen,
                          const std::string& levelReached = "",
                          const std::function<void(rubo::User&)>& adjust = nullptr);

// Records every reward the child's progress has earned, as if its panels had been shown: for a
// journey that is not about rewards, so that no reward panel covers the map. Pass it as the
// `adjust` of PrepareStoredAccount.
void OwnDueRewards(rubo::User& child);

// Script lines from the profile list of a stored account to the tap on the main menu's map
// button.
std::string ToTheMapScript();
// The parental gate's digits, read from the words of its pattern in a `dump` of the open gate
// (empty when the dump shows no pattern).
std::vector<int> GateDigitsFromDump(const std::string& dumpFile);

// The gate opened from the main menu's settings menu, and its digits typed.
std::string OpenGateScript();
std::string TypeGateScript(const std::vector<int>& digits);

}  // namespace rubo_test
