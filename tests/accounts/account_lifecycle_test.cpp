/*
 * Follows an account through sign-in, first save, device claim, a lost sign-in and sign-out,
 * against an embedded cloud backend. A test seeds the backend, builds a small scene, runs frames
 * until the cloud work has settled, and then compares the panel, the local store and the backend's
 * records. AccountLifecycleTest provides the sign-in scene with stubs around the real account
 * controller. DeviceCheckTest adds a menu scene and simulated devices, each with its own data
 * directory. Account state is static, so the fixtures reset it between tests and when the device
 * changes.
 */
#include <gtest/gtest.h>

#include "accounts/account.h"
#include "accounts/device_check.h"
#include "accounts/sign_in_lost.h"
#include "accounts/sign_out.h"
#include "platform/cloud/cloud_fixture.h"
#include "platform/cloud/rules.h"
#include "platform/kits/device_id.h"
#include "scenes/templates/alert_panel_template.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/serializer.h"

using namespace rubo;
using namespace engine;

namespace {

// Records the calls in order, so a test can compare the exact sequence and notice a missing, extra
// or repeated step.
struct WizardStub : Behaviour, IRegistrationWizard {
    std::vector<std::string> calls;
    bool phoneExisting = false;
    void PreviousBtn() override { calls.push_back("Previous"); }
    void NextBtn() override { calls.push_back("Next"); }
    void VerifyPhoneNumber() override { calls.push_back("Verify"); }
    void SetPhoneNumberExisting(bool e) override { phoneExisting = e; }
    void HidePages() override { calls.push_back("Hide"); }
};

struct ChooserStub : Behaviour {
    int refills = 0;
    // The refill is bound to a message name, so `refills` counts how often the chooser was told to
    // read the local profiles again.
    ChooserStub() { DefineMessage("Fetch_Local_Profiles", &ChooserStub::Refill); }
    void Refill() { ++refills; }
};

class AccountLifecycleTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        // The account instance and the failure flag are static and would otherwise carry over from
        // the test before.
        Account::ResetInstance();
        Account::isTaskFailed = false;
        // The probe answers true at once, so no result here depends on what the real one would
        // find.
        AlertPanel::SetProbe([](std::function<void(bool)> done) { done(true); });
    }
    void TearDown() override {
        AlertPanel::SetProbe(nullptr);
        Account::ResetInstance();
        CloudTest::TearDown();
    }
    // The sign-in scene's controller with its panel, wizard and chooser.
    void BuildScene() {
        // The callback refills the fixture's pointers each time the scene is built. After another
        // BuildScene, use the members again and not copies taken earlier, which belong to the
        // scene before.
        SceneManager::AddToBuild({"Auth", "", [this](Scene&) {
                                      alert = scenes::BuildAlertPanel({{1080, 1920}, 50});
                                      GameObject* go = GameObject::Create("Account");
                                      wizard = go->AddComponent<WizardStub>();
                                      chooser = go->AddComponent<ChooserStub>();
                                      account = go->AddComponent<Account>();
                                      account->alertPanel = alert;
                                      account->uiInteractionScript = wizard;
                                      account->profileMan = chooser;
                                  }});
        SceneManager::LoadScene("Auth");
        driver.Frame();
    }
    void SignIn(const std::string& email) {
        ASSERT_TRUE(Succeeds(cloud::Auth::DefaultInstance().CreateUserWithEmailAndPasswordAsync(
            email, "secret-pass")));
    }
    // Frames while the backend answers (the driver waits for pending cloud work).
    void Settle() { driver.Frames(10); }
    cloud::EmbeddedBackend& Operator() { return *cloud::App::DefaultInstance().embedded(); }

    AlertPanel* alert = nullptr;
    WizardStub* wizard = nullptr;
    ChooserStub* chooser = nullptr;
    Account* account = nullptr;
};

TEST_F(AccountLifecycleTest, StoredNewerVersionShowsTheUpdatePanelWithoutAsking) {
    // The stored version is 16 while the cloud says 15, which by itself shows no panel, as the
    // next test's first case proves. The panel can therefore come only from the stored value.
    PlayerPrefs::SetInt(Constants::CURRENT_APP_VERSION, 16);
    Operator().AdminSet("AppVersion", 15);
    BuildScene();
    // One frame and no Settle: the panel has to appear without waiting for the cloud's answer.
    driver.Frame();
    EXPECT_TRUE(alert->myAnim->HasPlayed("DispalyUpdatePanel"));
}

TEST_F(AccountLifecycleTest, CloudVersionDecidesTheUpdatePanel) {
    struct Case {
        cloud::Json version;
        bool panel;
    };
    // The number 16 and the text "17" both count as newer, 15 does not, and "x" is no version and
    // must not bring up the panel.
    const Case cases[] = {{15, false}, {16, true}, {"17", true}, {"x", false}};
    for (const auto& c : cases) {
        // The "17" case leaves a stored version of at least 16. Without this reset, that value
        // alone would show the panel in the "x" case.
        PlayerPrefs::DeleteAll();
        Operator().AdminSet("AppVersion", c.version);
        BuildScene();
        Settle();
        EXPECT_EQ(alert->myAnim->HasPlayed("DispalyUpdatePanel"), c.panel) << c.version.dump();
        if (c.panel) {
            // The default of 1 makes the check fail when nothing was stored.
            EXPECT_GE(PlayerPrefs::GetInt(Constants::CURRENT_APP_VERSION, 1), 16);
        }
    }
}

TEST_F(AccountLifecycleTest, ExistenceCheckTakesTheIdWithoutDotsAndActsOnTheState) {
    SignIn("pa.rent@mail.example.com");
    // The dots of the address become commas in the id, both before and after the @ sign.
    const std::string id = "pa,rent@mail,example,com";
    struct Case {
        cloud::Json state;  // null: no node
        uint8_t provider;
        std::vector<std::string> wizardCalls;
        std::string message;
    };
    // With provider 1, an unknown account moves the wizard on, a banned one steps it back with a
    // message, and a suspended one leaves it where it is. With provider 3, both an active and an
    // unknown account go to phone verification; the two differ only in the `phoneExisting` flag
    // checked at the end of the loop.
    const Case cases[] = {
        {nullptr, 1, {"Next"}, ""},   {"banned", 1, {"Previous"}, Account::kBannedMessage},
        {"suspended", 1, {}, ""},     {"active", 3, {"Verify"}, ""},
        {nullptr, 3, {"Verify"}, ""},
    };
    for (const auto& c : cases) {
        // Replaces the state left by the case before; null takes the node away.
        Operator().AdminSet("Accounts/" + id, c.state);
        BuildScene();
        account->checkUserExistence("pa.rent@mail.example.com", c.provider);
        EXPECT_EQ(Account::GetInstance().accountID, id);
        // No frame has run since the call, so the loading sign must be set by the call itself and
        // not by the cloud's answer.
        EXPECT_TRUE(alert->myAnim->GetBool("isLoading"));
        Settle();
        EXPECT_FALSE(alert->myAnim->GetBool("isLoading")) << c.state.dump();
        EXPECT_EQ(wizard->calls, c.wizardCalls) << c.state.dump();
        if (!c.message.empty()) {
            EXPECT_EQ(alert->msgTxt->text, c.message);
        }
        EXPECT_EQ(wizard->phoneExisting, c.state == "active") << c.state.dump();
    }
}

TEST_F(AccountLifecycleTest, ActiveAccountIsFetchedIntoTheLocalCopy) {
    SignIn("parent@example.com");
    const std::string id = "parent@example,com";
    User child;
    child.name = "سارة";
    child.levelReached = "000110-";
    // The state under "Accounts" and the record under "AccountsData" are separate nodes. The fetch
    // needs both: the state lets it start and the record supplies the child.
    Operator().AdminSet("Accounts/" + id, "active");
    Operator().AdminSet(
        "AccountsData/" + id,
        {{"User0", cloud::Json::parse(child.ToRecord().dump())}, {"parentName", "أمينة"}});
    BuildScene();
    account->checkUserExistence("parent@example.com", 1);
    Settle();
    EXPECT_EQ(chooser->refills, 1);
    EXPECT_EQ(PlayerPrefs::GetString(Constants::ACCOUNT_ID), id);
    EXPECT_EQ(alert->msgTxt->text, Account::kFetchedMessage);
    EXPECT_TRUE(Serializer::Exists("0"));
    // That the file exists says nothing about its content, so the profile is loaded and the
    // child's name compared as well.
    ASSERT_TRUE(Account::Load_User(0));
    EXPECT_EQ(Account::GetInstance().user.name, "سارة");
}

TEST_F(AccountLifecycleTest, FirstSaveWritesRecordThenActiveThenTheLocalCopy) {
    SignIn("new.parent@example.com");
    BuildScene();
    AccountClass& a = Account::GetInstance();
    a.accountID = "new,parent@example,com";
    a.parentName = "خالد";
    a.user.name = "يوسف";
    account->First_Time_Save_Profile();
    // Checked right after the call, before a frame has run, when the cloud cannot have confirmed
    // anything yet.
    EXPECT_FALSE(Serializer::Exists("0")) << "the local copy comes after the cloud";
    // Each frame: the local copy never exists before the cloud holds the account as active.
    const std::string active = "Accounts/new,parent@example,com";
    // The order can only be seen while it happens, since at the end both copies exist either way.
    // The check runs on the first frame that has a local copy and requires the state to be active
    // by then.
    ASSERT_TRUE(FramesUntil([&] {
        if (!Serializer::Exists("0")) return false;
        EXPECT_EQ(Operator().AdminRead(active).value->dump(), "\"active\"")
            << "the local copy came before the activation";
        return true;
    }));
    auto record = Operator().AdminRead("AccountsData/new,parent@example,com");
    ASSERT_TRUE(record.ok());
    EXPECT_EQ((*record.value)["User0"]["name"], "يوسف");
    EXPECT_EQ(PlayerPrefs::GetString(Constants::ACCOUNT_ID), "new,parent@example,com");
    EXPECT_EQ(chooser->refills, 1);
}

TEST_F(AccountLifecycleTest, RefusedActivationLeavesTheDeviceSignedOut) {
    SignIn("new.parent@example.com");
    // The ban is in place before the save starts, so the step that would set the account to active
    // is refused.
    Operator().AdminSet("Accounts/new,parent@example,com", "banned");
    BuildScene();
    AccountClass& a = Account::GetInstance();
    a.accountID = "new,parent@example,com";
    a.user.name = "يوسف";
    account->First_Time_Save_Profile();
    ASSERT_TRUE(FramesUntil([&] { return alert->msgTxt->text == Account::kFailureMessage; }));
    // The extra frames give a late local save the chance to show up before its absence is checked.
    driver.Frames(3);
    EXPECT_FALSE(Serializer::Exists("0"));
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::ACCOUNT_ID));
    EXPECT_EQ(chooser->refills, 0);
    EXPECT_EQ(wizard->calls, (std::vector<std::string>{"Previous"}));
}

TEST_F(AccountLifecycleTest, FailedReadShowsTheFailureAndStepsTheWizardBack) {
    // Not signed in: the backend refuses another account's record.
    BuildScene();
    account->Fetch_Account_Data("someone@example.com");
    Settle();
    EXPECT_EQ(alert->msgTxt->text, Account::kFailureMessage);
    // Comparing the whole list also shows that one failure steps the wizard back only once.
    EXPECT_EQ(wizard->calls, (std::vector<std::string>{"Previous"}));
    EXPECT_FALSE(alert->myAnim->GetBool("isLoading"));
}

class DeviceCheckTest : public AccountLifecycleTest {
protected:
    void BuildMenu() {
        // Signing out loads the sign-in scene, so one has to be registered. An almost empty scene
        // is enough, because these tests check only its name.
        SceneManager::AddToBuild(
            {Constants::SCENE_AUTH, "", [](Scene&) { GameObject::Create("AuthRoot"); }});
        SceneManager::AddToBuild(
            {"Menu", "", [this](Scene&) {
                 alert = scenes::BuildAlertPanel();
                 check =
                     GameObject::Create("DeviceCheck")->AddComponent<AlertPanel_FB_Interactions>();
                 check->alertPanel = alert;
             }});
        SceneManager::LoadScene("Menu");
        driver.Frame();
    }
    // A device: its own data directory and store, signed in to the shared account.
    void BecomeDevice(const std::string& name, bool createUser,
                      const std::string& email = "parent@example.com") {
        // The order matters: the data directory and the settings store are switched first, and
        // then the cloud app and the account are dropped, so that their next use starts from the
        // new device's data. Two names with one email stand for two devices on the same account.
        std::string dir = dataDir() + "/" + name;
        Application::SetPersistentDataPath(dir);
        PlayerPrefs::Open(dir + "/settings.db");
        cloud::App::ResetDefaultInstance();
        Account::ResetInstance();
        auto& auth = cloud::Auth::DefaultInstance();
        auto t = createUser ? auth.CreateUserWithEmailAndPasswordAsync(email, "secret-pass")
                            : auth.SignInWithEmailAndPasswordAsync(email, "secret-pass");
        ASSERT_TRUE(Succeeds(t)) << t.Error().message;
        // The id goes into both the settings and the account instance, because resetting the
        // instance above cleared the one in memory.
        PlayerPrefs::SetString(Constants::ACCOUNT_ID, cloud::AccountIdFromIdentity(email));
        Account::GetInstance().accountID = cloud::AccountIdFromIdentity(email);
    }
    // This device's sign-in, by the identity kit, of `email`.
    void KitSignInHere(const std::string& email) {
        // The subject and the token are made with the same fixture key, so the credential is
        // consistent for the backend that checks it.
        const std::string key = KitKey();
        cloud::KitIdentity id{cloud::kProviderGoogle, email, "Kit User",
                              cloud::KitSubject(key, cloud::kProviderGoogle, email)};
        auto t = cloud::Auth::DefaultInstance().SignInWithCredentialAsync(
            cloud::GoogleAuthProvider::GetCredential(cloud::SignKitToken(key, id), ""));
        ASSERT_TRUE(Succeeds(t)) << t.Error().message;
    }
    // A device signed in to `email`'s account, holding it, with one child and its progress.
    void DeviceWithAChild(const std::string& email) {
        // The email is part of the device name, so tests that loop over several accounts get a
        // fresh data directory for each.
        BecomeDevice("phone-" + email, true, email);
        User& child = Account::GetInstance().user;
        child.name = "سارة";
        child.levelReached = "000110-";
        child.levelStars = "000110:2-";
        child.starsCollected = 2;
        ASSERT_TRUE(Succeeds(Account::Save_User()));
        // Saving the user writes only the record. The state is set directly here, in place of the
        // full first-time save.
        ASSERT_TRUE(
            Admin().AdminSet("Accounts/" + cloud::AccountIdFromIdentity(email), "active").ok());
        // Running the menu's device check once makes this device the account's holder.
        BuildMenu();
        Settle();
    }
    // Ends this device's sign-in as `how` says, from outside the device.
    enum class Ending { Expired, TakenOverByTheKitOfTheSameEmail };
    void EndTheSignIn(Ending how, const std::string& email) {
        if (how == Ending::Expired)
            now += 31LL * 24 * 3600 * 1000;
        else
            ASSERT_TRUE(KitSignedInApp(email)->auth().CurrentUser().has_value());
    }
    AlertPanel_FB_Interactions* check = nullptr;
};

TEST_F(DeviceCheckTest, FirstDeviceClaimsTheAccountAndASecondIsAskedToDisconnect) {
    BecomeDevice("phone", true);
    Serializer::Save("0", Account::AccountDataBuilder(false));
    Account::Save_User().Wait(10);
    // Read while the phone is the current device; after the switch below, the same call gives the
    // tablet's id.
    const std::string phoneId = kits::SystemInfo::deviceUniqueIdentifier();
    BuildMenu();
    Settle();
    EXPECT_EQ((*Operator().AdminRead("AccountsData/parent@example,com/deviceID").value), phoneId);
    EXPECT_FALSE(alert->myAnim->HasPlayed("DispalyDisconnectAnotherDevicePanel"));

    // The account exists by now, so the tablet signs in to it and does not create it.
    BecomeDevice("tablet", false);
    Serializer::Save("0", Account::AccountDataBuilder(false));
    // If both devices had the same id, the rest of the test would prove nothing.
    ASSERT_NE(kits::SystemInfo::deviceUniqueIdentifier(), phoneId);
    BuildMenu();
    Settle();
    EXPECT_TRUE(alert->myAnim->HasPlayed("DispalyDisconnectAnotherDevicePanel"));
    EXPECT_EQ((*Operator().AdminRead("AccountsData/parent@example,com/deviceID").value), phoneId)
        << "the holder keeps the account";

    check->Disconnect_Btn();
    EXPECT_TRUE(
        FramesUntil([] { return SceneManager::GetActiveScene().name() == Constants::SCENE_AUTH; }));
    // An empty `deviceID` means that no device holds the account. Disconnecting from the tablet
    // thus releases the phone's claim too, and the checks below show that it clears the tablet's
    // own id, profile and sign-in.
    EXPECT_EQ((*Operator().AdminRead("AccountsData/parent@example,com/deviceID").value), "");
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::ACCOUNT_ID));
    EXPECT_FALSE(Serializer::Exists("0"));
    EXPECT_FALSE(cloud::Auth::DefaultInstance().CurrentUser().has_value());
}

TEST_F(DeviceCheckTest, FailedOrMissingReadsHandNothingOver) {
    // Signed in, but the account has no record yet: nothing is claimed.
    BecomeDevice("phone", true);
    BuildMenu();
    Settle();
    // Writing a device id would have created the record as an object, so anything other than an
    // object shows that no claim was made.
    EXPECT_FALSE(Operator().AdminRead("AccountsData/parent@example,com").value->is_object());
    EXPECT_FALSE(alert->myAnim->HasPlayed("DispalyDisconnectAnotherDevicePanel"));
    // Signed out: the read is refused; nothing happens either.
    cloud::Auth::DefaultInstance().SignOut();
    BuildMenu();
    Settle();
    EXPECT_FALSE(alert->myAnim->HasPlayed("DispalyDisconnectAnotherDevicePanel"));
}

// A device whose sign-in ended says so and leads to the sign-in page, keeping the child's
// profile and progress; the next sign-in puts the progress made meanwhile into the record.
TEST_F(DeviceCheckTest, ADeviceWhoseSignInEndedAsksForASignInAndItsProgressJoinsTheRecord) {
    // Each ending uses its own email, so the second case starts from an account that the first has
    // not touched.
    const struct {
        Ending how;
        const char* email;
    } cases[] = {{Ending::Expired, "parent@example.com"},
                 {Ending::TakenOverByTheKitOfTheSameEmail, "mother@example.com"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        const std::string id = cloud::AccountIdFromIdentity(c.email);
        DeviceWithAChild(c.email);
        EndTheSignIn(c.how, c.email);
        // The child plays on: a level and stars more, saved here, refused by the cloud.
        User& child = Account::GetInstance().user;
        // The values differ from those DeviceWithAChild saved in the cloud: a second level, three
        // stars instead of two on the first, and a total of 6 instead of 2. The later checks can
        // thus tell this progress from the old record.
        child.levelReached = "000110-000120-";
        child.levelStars = "000110:3-000120:1-";
        child.starsCollected = 6;
        // The refusal proves that the sign-in has really ended. From here on, the new progress
        // exists only on this device.
        EXPECT_FALSE(Succeeds(Account::Save_User()));
        BuildMenu();
        Settle();
        EXPECT_TRUE(alert->myAnim->HasPlayed("DispalyCustomizablePanel"));
        EXPECT_EQ(alert->customPanelTitleTxt->text, Sign_In_Lost::TITLE);
        EXPECT_EQ(alert->customPanelBtnTxt->text, Sign_In_Lost::BUTTON);
        alert->customBtn->Press();
        ASSERT_TRUE(FramesUntil(
            [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_AUTH; }));
        // Unlike a sign-out, this path keeps the account id and the profile, and sets a mark that
        // the sign-in was lost. The next sign-in relies on all three to carry the progress over.
        EXPECT_EQ(PlayerPrefs::GetString(Constants::ACCOUNT_ID), id);
        EXPECT_TRUE(Serializer::Exists("0"));
        EXPECT_TRUE(Sign_In_Lost::Marked());

        // The way back in matches the ending: an expired sign-in is renewed with the password,
        // while an account taken over by the kit is entered through the kit.
        if (c.how == Ending::Expired) {
            ASSERT_TRUE(Succeeds(cloud::Auth::DefaultInstance().SignInWithEmailAndPasswordAsync(
                c.email, "secret-pass")));
        } else {
            KitSignInHere(c.email);
        }
        // Building the sign-in scene also replaces `alert`, so the message checked below is the
        // one on the new panel.
        BuildScene();
        account->checkUserExistence(c.email, 1);
        Settle();
        EXPECT_EQ(alert->msgTxt->text, Account::kFetchedMessage);
        EXPECT_FALSE(Sign_In_Lost::Marked());
        ASSERT_TRUE(Account::Load_User(0));
        // The fetch must not overwrite the newer local progress with the older record, which held
        // only "000110-".
        EXPECT_EQ(Account::GetInstance().user.levelReached, "000110-000120-");
        // Read from the backend and not from the device, to show that the progress made while
        // signed out has reached the record.
        auto stored = Admin().AdminRead("AccountsData/" + id + "/User0");
        ASSERT_TRUE(stored.ok() && stored.value->is_object());
        EXPECT_EQ((*stored.value)["levelReached"], "000110-000120-");
        EXPECT_EQ((*stored.value)["levelStars"], "000110:3-000120:1-");
        EXPECT_EQ((*stored.value)["starsCollected"], 6);
    }
}

// A device that signs out after its sign-in ended leaves no release behind that could never
// run (it would wait for a sign-in that may never come), whether the loss was seen before or
// is found by the release itself.
TEST_F(DeviceCheckTest, ASignOutAfterTheSignInEndedLeavesNoReleaseToRetry) {
    for (const char* email : {"parent@example.com", "mother@example.com"}) {
        SCOPED_TRACE(email);
        // The second email stands for the case in which the menu has noticed the loss before the
        // sign-out. With the first, the release has to find it out itself.
        const bool seenBefore = std::string(email) == "mother@example.com";
        DeviceWithAChild(email);
        EndTheSignIn(Ending::TakenOverByTheKitOfTheSameEmail, email);
        if (seenBefore) {
            BuildMenu();
            Settle();
            ASSERT_TRUE(Sign_In_Lost::Marked());
        }
        // When the menu was not built again, `check` is still the one from the menu that
        // DeviceWithAChild built.
        check->Disconnect_Btn();
        ASSERT_TRUE(FramesUntil(
            [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_AUTH; }));
        // An empty string means that no release is waiting to be tried again. The mark of the lost
        // sign-in has to be gone as well, since the user has now signed out on purpose.
        EXPECT_EQ(Device_Release::Pending(), "");
        EXPECT_FALSE(cloud::Auth::DefaultInstance().CurrentUser().has_value());
        EXPECT_FALSE(Sign_In_Lost::Marked());
    }
}

}  // namespace
