/*
 * Gives the end-to-end tests their child processes, their prepared data folders and their script
 * text. The script builders only return strings, so a test joins them in the order the screens
 * appear and passes the result to RunApp. PrepareStoredAccount instead works inside the test
 * process, through the engine's global settings and the account singleton, and lets go of both
 * before the app is started on the same folder. The folder on disk is thus the only link between
 * the two processes.
 */
#include "app_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "accounts/account.h"
#include "platform/engine/application.h"
#include "platform/engine/settings_store.h"
#include "rewards/reward_catalog.h"
#include "rewards/reward_rules.h"
#include "shell/constants.h"
#include "shell/serializer.h"

namespace fs = std::filesystem;

namespace rubo_test {

std::string ToTheMapScript() {
    // Expects the app to start at the sign-in scene with the stored child as the first card. It
    // ends on the tap, so checking which scene follows is left to the caller.
    return "expect-scene 0-Auth 3.0\n"
           "tap Canvas/ProfilesPanel/ProfileList/Profile0\n"
           "expect-scene 1-Main_Menu\n"
           "tap Canvas/Footer/Tab_Home\n"
           "wait 1\n"
           "tap Canvas/Sections/Content/Home/MapBtn\n";
}

std::string BinaryDir() {
    if (const char* dir = std::getenv("RUBO_BINARY_DIR")) return dir;
    // Linux only: /proc/self/exe links to the running test binary. The first parent_path drops the
    // file name and the second its folder, so /build/tests/e2e becomes /build.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

AppRun RunApp(const std::string& arguments, const std::string& script,
              const std::string& scriptPath) {
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the app opens it.
    std::ofstream(scriptPath) << script;
    // The shell splits this line, which is how one `arguments` string can carry several options.
    // Nothing is quoted, so paths must not contain spaces or shell characters.
    const std::string cmd =
        BinaryDir() + "/rubo --headless " + arguments + " --script " + scriptPath + " 2>&1";
    AppRun r;
    FILE* p = popen(cmd.c_str(), "r");
    // The status stays -1 here, a value no normal exit can give.
    if (!p) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int st = pclose(p);
    // pclose returns a wait status, not an exit code: an exit with 1 arrives as 256 and is
    // unpacked to 1. A process ended by a signal has no exit code and is reported as -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

bool PublishCatalog(const std::string& cloudDir) {
    const std::string publish =
        BinaryDir() + "/rubo-content publish --cloud " + cloudDir + " >/dev/null 2>&1";
    // system also returns a wait status, and it is 0 only when the command exited normally with 0.
    return std::system(publish.c_str()) == 0;
}

void PrepareStoredAccount(const std::string& dataDir, const std::string& accountId,
                          const std::string& childName, bool tutorialSeen,
                          const std::string& levelReached,
                          const std::function<void(rubo::User&)>& adjust) {
    // The folder must exist before the settings database is opened inside it.
    fs::create_directories(dataDir);
    // This setting is process-wide and is not put back afterwards.
    engine::Application::SetPersistentDataPath(dataDir);
    engine::PlayerPrefs::Open(dataDir + "/settings.db");
    engine::PlayerPrefs::SetString(rubo::Constants::ACCOUNT_ID, accountId);
    if (tutorialSeen) {
        engine::PlayerPrefs::SetInt(rubo::Constants::TUTORIAL_MAIN_MENU_FINISHED, 1);
        engine::PlayerPrefs::SetInt(rubo::Constants::TUTORIAL_MAP_SCENE, 1);
    }
    // Starts from an empty account, so nothing from an account prepared earlier in this process
    // ends up in the file.
    rubo::Account::ResetInstance();
    rubo::Account::GetInstance().accountID = accountId;
    rubo::Account::GetInstance().user.name = childName;
    rubo::Account::GetInstance().user.levelReached = levelReached;
    // Runs after the name and levels are set and before the save, so it can override both. A null
    // function is skipped.
    if (adjust) adjust(rubo::Account::GetInstance().user);
    rubo::Serializer::Save("0", rubo::Account::AccountDataBuilder(false));
    // Drops the account from memory and closes the database, so the app process reads everything
    // from the folder.
    rubo::Account::ResetInstance();
    engine::PlayerPrefs::Close();
}

namespace {

std::string FindText(const nlohmann::json& node, const std::string& path) {
    // Searches depth first. A matching node ends the search of its branch even without text, and
    // the empty string then looks the same as "not found" to the caller.
    if (node.value("path", "") == path) return node.value("text", "");
    for (const auto& c : node.value("children", nlohmann::json::array())) {
        std::string t = FindText(c, path);
        if (!t.empty()) return t;
    }
    return "";
}

}  // namespace

std::vector<int> GateDigitsFromDump(const std::string& dumpFile) {
    // A word's index is the digit it stands for, so the order must not change.
    static const std::vector<std::string> kWords = {"صفر",  "واحد", "اثنان", "ثلاثة",  "أربعة",
                                                    "خمسة", "ستة",  "سبعة",  "ثمانية", "تسعة"};
    std::ifstream in(dumpFile);
    // With exceptions turned off, a missing or malformed file gives a discarded value. That is not
    // an object, so the result is an empty list.
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (!dump.is_object()) return {};
    std::string words;
    for (const auto& root : dump.value("roots", nlohmann::json::array()))
        if (words.empty()) words = FindText(root, "AlertCanvas/AlertPanel/ParentPanel/Pattern");
    std::vector<int> digits;
    // Splits at whitespace and skips words that are not in the table. The words for seven, zero
    // and two give {7, 0, 2}, in the order of the pattern.
    std::istringstream wordsIn(words);
    for (std::string w; wordsIn >> w;)
        for (size_t d = 0; d < kWords.size(); ++d)
            if (kWords[d] == w) digits.push_back(static_cast<int>(d));
    return digits;
}

std::string OpenGateScript() {
    return "expect-scene 1-Main_Menu\n"
           "tap Canvas/SettingsBtn\n"
           "wait 0.5\n"
           "tap Canvas/SettingsMenu/ParentsBtn\n"
           "expect-visible AlertCanvas/AlertPanel/ParentPanel\n";
}

std::string TypeGateScript(const std::vector<int>& digits) {
    std::string script;
    // One tap per digit in the given order: {4, 0} taps Key4, then Key0. An empty list gives an
    // empty script, which leaves the gate untouched.
    for (int d : digits)
        script += "tap AlertCanvas/AlertPanel/ParentPanel/Keypad/Key" + std::to_string(d) + "\n";
    return script;
}

std::string RegisterParentAndChild(const std::string& parent, const std::string& child) {
    // The child's name is typed on one page and expected again in the profile list, which ties the
    // new card to what was entered. Names go into the lines as they are, so a line break in one
    // would start a new command.
    return "expect-visible " + kPage + "ParentPage\n" +                       //
           "type " + kPage + "ParentPage/ParentNameInput " + parent + "\n" +  //
           "tap " + kPage + "ParentPage/ParentFemaleBtn\n" +                  //
           "type " + kPage + "ParentPage/ParentBirthDate/Day 5\n" +           //
           "type " + kPage + "ParentPage/ParentBirthDate/Month 4\n" +         //
           "type " + kPage + "ParentPage/ParentBirthDate/Year 1990\n" +       //
           "tap " + kPage + "ParentPage/NextBtn\n" +                          //
           "expect-visible " + kPage + "ChildPage\n" +                        //
           "type " + kPage + "ChildPage/NameInput " + child + "\n" +          //
           "type " + kPage + "ChildPage/SurnameInput بن علي\n" +              //
           "tap " + kPage + "ChildPage/FemaleBtn\n" +                         //
           "type " + kPage + "ChildPage/KidsBirthDate/Day 12\n" +             //
           "type " + kPage + "ChildPage/KidsBirthDate/Month 9\n" +            //
           "type " + kPage + "ChildPage/KidsBirthDate/Year 2019\n" +          //
           "tap " + kPage + "ChildPage/NextBtn\n" +                           //
           "tap " + kPage + "ChildNextPage/NextBtn\n" +                       //
           "expect-visible " + kPage + "Rubo\n" +                             //
           "tap " + kPage + "MascotPage/NextBtn\n" +                          //
           "expect-visible Canvas/ProfilesPanel/ProfileList/Profile0\n" +     //
           "expect-text " + child + "\n" +                                    //
           "tap Canvas/ProfilesPanel/ProfileList/Profile0\n" +                //
           "expect-scene 1-Main_Menu\n";
}

std::string EmailSignIn(const std::string& email, const std::string& password, bool isNew) {
    const std::string screens = kPage + "SignInPage/EmailScreens/";
    std::string s = "tap " + kPage + "WelcomePage/StartBtn\n" +                 //
                    "tap " + kPage + "SignInPage/Providers/EmailSignInBtn\n" +  //
                    "expect-visible " + screens + "LogInScreen\n" +             //
                    "expect-hidden " + screens + "HidderBackGround\n";
    // Logging in stays on the first screen, while registering moves to a second one and types the
    // password twice. Neither branch checks the outcome; the caller appends the lines that expect
    // it.
    if (!isNew)
        return s + "type " + screens + "LogInScreen/Card/EmailField " + email + "\n" +    //
               "type " + screens + "LogInScreen/Card/PasswordField " + password + "\n" +  //
               "tap " + screens + "LogInScreen/Card/LogInBtn\n";
    return s + "tap " + screens + "LogInScreen/Card/ToRegisterBtn\n" +                          //
           "type " + screens + "RegisterScreen/Card/EmailField " + email + "\n" +               //
           "type " + screens + "RegisterScreen/Card/PasswordField " + password + "\n" +         //
           "type " + screens + "RegisterScreen/Card/ConfirmPasswordField " + password + "\n" +  //
           "tap " + screens + "RegisterScreen/Card/RegisterBtn\n";
}

void OwnDueRewards(rubo::User& child) {
    namespace rw = rubo::rewards;
    std::vector<int> uppers;
    for (const auto& set : rw::Accessory_Sets()) uppers.push_back(set.upperAccessoryRef);
    // Recording one reward can make another due, so the passes repeat until one records nothing
    // new.
    for (bool more = true; more;) {
        more = false;
        // `|=` does not short-circuit, so each due achievement is recorded even once `more` is
        // already true.
        for (uint8_t a : rw::Due_Achievements(child)) more |= rw::Record_Achievement(child, a);
        // The result is an index into Accessory_Sets, and both halves of the set are recorded
        // together. `more` is set without asking whether anything changed, so the loop ends only
        // because a recorded set is no longer due.
        if (auto set = rw::Due_Accessory_Set(child, uppers)) {
            const auto& s = rw::Accessory_Sets()[*set];
            rw::Record_Accessory_Set(child, s.upperAccessoryRef, s.lowerAccessoryRef);
            more = true;
        }
        // Due_Key counts from 0 and Record_Key from 1: due key 0 is recorded as 1.
        if (auto key = rw::Due_Key(child)) more |= rw::Record_Key(child, *key + 1);
    }
}

}  // namespace rubo_test
