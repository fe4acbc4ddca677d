/*
 * Drives the settings screen as a parent would and checks what ends up on the screen, on the
 * device and in an embedded cloud store. SignedInParent first stores a family and drops it from
 * memory, then OpenSettings loads the scene and finds its manager and alert panel; the order
 * matters because the screen shows what it loads. Answers and animations need further frames, so
 * the tests run frames until a condition holds or a limit is reached. Static counters and flags
 * outlive a test and have to be reset by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "accounts/account.h"
#include "accounts/account_removal.h"
#include "accounts/sign_out.h"
#include "accounts/user_ip_info.h"
#include "map/progress_manager.h"
#include "platform/cloud/cloud_fixture.h"
#include "platform/cloud/sql.h"
#include "platform/engine/assets/image_codec.h"
#include "platform/kits/device_id.h"
#include "platform/kits/http_test_server.h"
#include "platform/kits/web_request.h"
#include "profile/user_profile_avatar_manager.h"
#include "scenes/settings/settings_scene.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/serializer.h"
#include "shell/settings/feedback.h"
#include "shell/settings/settings_manager.h"
#include "shell/settings/settings_texts.h"
#include "support/scene_objects.h"

using namespace rubo;
using namespace engine;

namespace {

const std::string kEmail = "parent@mail.example";
// The account's key in cloud paths is the address with its dot turned into a comma.
const std::string kId = "parent@mail,example";

class SettingsTest : public rubo_test::CloudTest {
protected:
    // The account instance and the sent-message count are static, so values left by an earlier
    // test would change the numbers that messages get here.
    void SetUp() override {
        CloudTest::SetUp();
        Account::ResetInstance();
        Settings_Manager::feedbackSentCount = 0;
        kits::WebServices().ipEchoUrl.clear();  // the country lookup stays offline
        // The probe answers true at once, inside the call, so the outcome does not hang on the
        // machine's real connection.
        AlertPanel::SetProbe([](std::function<void(bool)> done) { done(true); });
        SceneManager::AddToBuild(
            {Constants::SCENE_AUTH, "", [](Scene&) { GameObject::Create("Auth"); }});
        SceneManager::AddToBuild(
            {Constants::SCENE_MAIN_MENU, "", [](Scene&) { GameObject::Create("Menu"); }});
    }
    void TearDown() override {
        AlertPanel::SetProbe(nullptr);
        Account::ResetInstance();
        // Goes back to default settings, because the country test points these addresses at a
        // server that ends with that test.
        kits::WebServices() = kits::WebServiceSettings{};
        CloudTest::TearDown();
    }
    // A signed-in parent with one child profile stored on this device, held by this device.
    void SignedInParent(const std::function<void(User&)>& progress = {}) {
        // The sign-in has to come before Save_User, since the cloud refuses writes without one.
        ASSERT_TRUE(Succeeds(cloud::Auth::DefaultInstance().CreateUserWithEmailAndPasswordAsync(
            kEmail, "secret-pass")));
        PlayerPrefs::SetString(Constants::ACCOUNT_ID, kId);
        PlayerPrefs::SetString(Constants::LEVEL_REACHED, "000110-");
        AccountClass& a = Account::GetInstance();
        a.accountID = kId;
        a.parentName = "سامية";
        a.parentBirthDate = "1990-04-02";
        a.authenticationType = "Google";
        // Storing this device's own identifier makes it the holder of the account. The sign-out
        // tests later look for this field to become empty.
        a.deviceID = kits::SystemInfo::deviceUniqueIdentifier();
        a.user.name = "ليلى";
        a.user.surName = "بن علي";
        a.user.birthDate = "2019-06-01";
        a.user.gender = "female";
        // The hook runs before the save, so a test's changes to the child reach the stored copies
        // and not just the object in memory.
        if (progress) progress(a.user);
        ASSERT_TRUE(Succeeds(Account::Save_User()));
        // Forgetting the instance forces the screen to load the family from what was stored, which
        // puts the save and the load under test as well.
        Account::ResetInstance();
    }
    void OpenSettings() {
        SceneManager::AddToBuild({Constants::SCENE_SETTINGS, "", scenes::BuildSettingsScene});
        SceneManager::LoadScene(Constants::SCENE_SETTINGS);
        // The frames run before the lookup so that both pointers come from the newly loaded scene.
        // A test that opens the screen again gets fresh pointers, as the old ones belong to the
        // scene that was replaced.
        driver.Frames(2);
        settings = GameObject::FindObjectOfType<Settings_Manager>();
        alert = GameObject::FindObjectOfType<AlertPanel>();
        ASSERT_NE(settings, nullptr);
    }
    void Type(const std::string& field, const std::string& text) {
        rubo_test::Obj("Canvas/FeedBackPanel/Card/" + field)
            ->GetComponent<InputField>()
            ->SetText(text);
    }
    // Sends the typed message and waits until the screen has handled the answer.
    void Send() {
        // Both numbers are taken before the button is pressed, because an answer may come within
        // the press itself, and a later snapshot would then wait for a change that had already
        // happened.
        const int before = Settings_Manager::feedbackSentCount;
        const size_t warnings = WarningsShown();
        settings->Send_FeedBack_Btn();
        FramesUntil(
            [&] {
                // A sent message raises the count and a refused one shows a warning, so either
                // change ends the wait. If neither comes, the wait runs out and the caller's own
                // checks fail.
                return Settings_Manager::feedbackSentCount != before || WarningsShown() != warnings;
            },
            50);
    }
    // Counts the warnings played so far instead of asking whether one was shown. The list keeps
    // earlier ones, so a second warning is seen only as a step from 1 to 2.
    size_t WarningsShown() const {
        const auto& played = alert->myAnim->playedStates();
        return std::count(played.begin(), played.end(), "DisplayWarningAlertPanel");
    }
    // Reads the store directly as its administrator, so it still works after a test has signed the
    // parent out. A path that holds nothing gives a null value, which the tests use to show that
    // nothing was written.
    cloud::Json Node(const std::string& path) {
        return *cloud::App::DefaultInstance().embedded()->AdminRead(path).value;
    }
    std::string WarningText() { return alert->warningMsgTxt->text; }

    // Owned by the loaded scene and not by the fixture; null until OpenSettings has run.
    Settings_Manager* settings = nullptr;
    AlertPanel* alert = nullptr;
};

TEST_F(SettingsTest, ShowsTheParentAndTheChildProfilesAndTheVersion) {
    SignedInParent();
    Application::SetVersion("2.3");
    OpenSettings();
    EXPECT_TRUE(Screen::IsPortrait());
    EXPECT_EQ(settings->profileInfoName->text, "سامية");
    EXPECT_EQ(settings->profileInfoBirthDate->text, "1990-04-02");
    EXPECT_EQ(settings->profileInfoAuthenticationType->text, "جوجل") << "stored as Google";
    // Translation happens on the label alone. The account has to keep the stored word, or the next
    // save would write the Arabic one to the cloud.
    EXPECT_EQ(Account::GetInstance().authenticationType, "Google");
    EXPECT_EQ(settings->usersFound, 1);
    ASSERT_EQ(settings->tempProfiles.size(), 1u);
    EXPECT_NE(rubo_test::Obj("Canvas/Page/Viewport/Content/ChildrenCard/ProfileList/AddProfileBtn"),
              nullptr);
    EXPECT_EQ(settings->versionText->text, "Version : 2.3");
}

TEST_F(SettingsTest, TheCountryButtonShowsTheLookedUpFlag) {
    rubo_test::HttpTestServer server;
    Bytes png = EncodeToPNG(Texture2D(8, 4));
    // The lookup is a chain in which each answer builds the next request: the address goes into
    // the geolocation path, and the country code FR, in lower case, names the flag picture fr.png.
    server.Add("/ip", {200, "203.0.113.7"});
    server.Add(
        "/geo/203.0.113.7/json/",
        {200, R"({"country_name":"France","country_code":"FR","country_calling_code":"+33"})"});
    server.Add("/flags/w320/fr.png", {200, std::string(png.begin(), png.end())});
    // The addresses must be set before the screen opens, since the screen starts the lookup by
    // itself.
    kits::WebServices().ipEchoUrl = server.Url("/ip");
    kits::WebServices().geolocationUrl = server.Url("/geo");
    kits::WebServices().flagUrl = server.Url("/flags");
    SignedInParent();
    OpenSettings();
    // Keeps the picture shown before the flag arrives. Without it, a button that never changed
    // could not be told from one that did.
    const auto globe = settings->langFlagImg->sprite;
    ASSERT_TRUE(FramesUntil([&] { return !settings->userIpInfo->lookupRunning(); }));
    // One more frame after the lookup ends gives the screen its turn to put the flag on the
    // button.
    driver.Frame();
    ASSERT_TRUE(settings->userIpInfo->Get_Country_Flag());
    EXPECT_EQ(settings->langFlagImg->sprite, settings->userIpInfo->Get_Country_Flag());
    EXPECT_NE(settings->langFlagImg->sprite, globe);
}

TEST_F(SettingsTest, TheChildPanelShowsTheChildAndKeepsTheCurrentProfile) {
    SignedInParent();
    OpenSettings();
    settings->Open_Child_Info(0);
    driver.Frames(20);
    EXPECT_EQ(settings->childInfoName->text, "ليلى بن علي");
    EXPECT_EQ(settings->childInfoGender->text, "أنثى");
    EXPECT_TRUE(rubo_test::Obj("Canvas/ChildPanel")->activeInHierarchy());
    // While the panel is open the page behind it neither scrolls nor shows its profile list.
    // Closing has to undo both, or the parent would be left with a frozen or empty page.
    EXPECT_FALSE(settings->parentContainerScroller->vertical);
    EXPECT_FALSE(settings->profileCatalogTransformContainer->gameObject()->activeInHierarchy());

    settings->Close_Child_Info();
    driver.Frames(20);
    EXPECT_FALSE(rubo_test::Obj("Canvas/ChildPanel")->activeInHierarchy());
    // The slot for the chosen profile's card must be empty again after closing, so that the next
    // child opened does not share it with the last one.
    EXPECT_EQ(rubo_test::Obj("Canvas/ChildPanel/Card/ChosenProfile")->transform()->childCount(), 0);
    EXPECT_TRUE(settings->parentContainerScroller->vertical);
    EXPECT_TRUE(settings->profileCatalogTransformContainer->gameObject()->activeInHierarchy());
    // Looking at a child is not choosing one: the working index and the loaded user stay as they
    // were.
    EXPECT_EQ(Account::currentWorkingUserIndex, 0);
    EXPECT_EQ(Account::GetInstance().user.name, "ليلى");
}

TEST_F(SettingsTest, TheChildPanelShowsTheProgressOnTheProfilesOwnCard) {
    SignedInParent([](User& child) {
        // One video, one game and one story, so the quiz count stays 0. The single achievement has
        // the number 0, yet counts as one reward, because entries are counted and not their
        // values.
        child.levelReached = "000010-000110-000150-";
        child.starsCollected = 5;
        child.dictionnaryWordsUnlocked = "1-2-";
        child.achievementsUnlocked = "0-";
    });
    OpenSettings();
    settings->Open_Child_Info(0);
    driver.Frames(20);
    const std::pair<Ref<Text>, std::string> shown[] = {
        {settings->childInfoGames, "1"},   {settings->childInfoStories, "1"},
        {settings->childInfoVideos, "1"},  {settings->childInfoQuizzes, "0"},
        {settings->childInfoStars, "5"},   {settings->childInfoWords, "2"},
        {settings->childInfoRewards, "1"},
    };
    for (const auto& [text, value] : shown) {
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text, value) << text->gameObject()->name();
    }
    // Looks for the word for a story and not for the full text, since the station number depends
    // on the map the app loads.
    EXPECT_NE(settings->childInfoLastLevel->text.find("قصّة"), std::string::npos)
        << settings->childInfoLastLevel->text;

    // Everything of the panel lies on its card, and the card on the screen.
    const Rect card = rubo_test::Obj("Canvas/ChildPanel/Card")->rectTransform()->WorldRect();
    const Rect screen{0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height())};
    // Allows half a unit on each side for rounding in the layout: with an outer edge at 100, an
    // inner edge at 99.5 still passes and one at 99 does not.
    auto inside = [](const Rect& outer, const Rect& r) {
        return r.xMin() >= outer.xMin() - 0.5f && r.xMax() <= outer.xMax() + 0.5f &&
               r.yMin() >= outer.yMin() - 0.5f && r.yMax() <= outer.yMax() + 0.5f;
    };
    EXPECT_TRUE(inside(screen, card));
    GameObject* chosen = settings->currentProfileBtnInPanelContainer.get();
    ASSERT_TRUE(chosen);
    for (GameObject* go : {chosen, settings->childInfoLastLevel->gameObject(),
                           rubo_test::Obj("Canvas/ChildPanel/Card/ChangeUserBtn")})
        EXPECT_TRUE(inside(card, go->rectTransform()->WorldRect())) << go->name();
}

TEST_F(SettingsTest, FiveMessagesARunTheFirstUnderZeroTheSixthRefused) {
    SignedInParent();
    OpenSettings();
    settings->Open_Close_FeedBack_Panel(true);
    Type("NameField", "سامية");
    Type("PhoneField", "+21620000000");
    // Each sent message closes the form, and the loop goes on without opening it again. That works
    // because Type and Send reach the field and the handler directly, not through visible
    // controls.
    for (int i = 0; i < 5; ++i) {
        Type("MessageField", "رسالة " + std::to_string(i));
        Send();
        ASSERT_EQ(Settings_Manager::feedbackSentCount, i + 1);
    }
    EXPECT_EQ(Node("FeedBacks/0/" + kId), cloud::Json({{"FeedBack_Name", "سامية"},
                                                       {"FeedBack_Phone", "+21620000000"},
                                                       {"FeedBack_Text", "رسالة 0"}}));
    EXPECT_FALSE(settings->feedBackPanel->activeSelf()) << "a sent message closes the form";

    settings->Open_Close_FeedBack_Panel(true);
    Type("MessageField", "السادسة");
    // With five messages sent the count stays at 5, so this wait ends through the warning. The
    // five took the numbers 0 to 4, and the empty node 5 shows that the sixth never reached the
    // cloud.
    Send();
    EXPECT_EQ(WarningText(), Settings_Texts::FEEDBACK_LIMIT_REACHED);
    EXPECT_TRUE(Node("FeedBacks/5").is_null());
}

TEST_F(SettingsTest, AnEmptyOrFailedMessageWarnsAndKeepsTheForm) {
    SignedInParent();
    OpenSettings();
    settings->Open_Close_FeedBack_Panel(true);
    // Blanks alone count as an empty message, so this one is refused although the field holds
    // three characters.
    Type("MessageField", "   ");
    Send();
    EXPECT_EQ(WarningText(), Settings_Texts::FEEDBACK_EMPTY);

    cloud::Auth::DefaultInstance().SignOut();  // the write is refused
    Type("MessageField", "مرحبا");
    Send();
    EXPECT_EQ(WarningText(), Settings_Texts::FEEDBACK_FAILED);
    EXPECT_EQ(Settings_Manager::feedbackSentCount, 0);
    // After a failure the form stays open with its text, so the parent can send again without
    // retyping. The count stays 0 too, which means that a failed try uses up none of the five
    // messages.
    EXPECT_TRUE(settings->feedBackPanel->activeSelf());
    EXPECT_EQ(rubo_test::Obj("Canvas/FeedBackPanel/Card/MessageField")
                  ->GetComponent<InputField>()
                  ->text(),
              "مرحبا");
    EXPECT_TRUE(Node("FeedBacks").is_null());
}

// Where a new run's message goes, given the numbers already holding a message.
TEST_F(SettingsTest, AMessageTakesTheFirstFreeNumberOfItsAccountFromTheRunsCount) {
    SignedInParent();
    // Numbers already used by this account and by another one, the number to start from, and the
    // number the new message should get.
    struct Case {
        std::vector<int> ownTaken;
        std::vector<int> othersTaken;
        uint32_t from;
        uint32_t expected;
    };
    // The search goes upwards from the start and stops at the first number this account has not
    // used. With 2 and 3 taken and a start at 2 it gives 4; with 0 and 3 taken it gives 2 at once.
    // A message of another account under 0 does not block 0, since each number holds one entry per
    // account.
    const Case cases[] = {
        {{}, {}, 0, 0},  {{0}, {}, 0, 1},    {{0, 1, 2}, {}, 0, 3}, {{1}, {}, 0, 0},
        {{}, {0}, 0, 0}, {{0, 3}, {}, 2, 2}, {{2, 3}, {}, 2, 4},
    };
    auto& op = *cloud::App::DefaultInstance().embedded();
    for (const Case& c : cases) {
        // Clears the messages of the case before, which would otherwise count as taken numbers.
        op.AdminSet("FeedBacks", nullptr);
        for (int n : c.ownTaken)
            op.AdminSet("FeedBacks/" + std::to_string(n) + "/" + kId,
                        {{"FeedBack_Text", "earlier"}});
        for (int n : c.othersTaken)
            op.AdminSet("FeedBacks/" + std::to_string(n) + "/someoneelse",
                        {{"FeedBack_Text", "x"}});
        // Stays empty until the callback has run, which tells a missing answer from the valid
        // number 0.
        std::optional<uint32_t> written;
        Send_FeedBack(kId, {"n", "p", "new"}, c.from, [&](bool ok, uint32_t n) {
            EXPECT_TRUE(ok);
            written = n;
        });
        ASSERT_TRUE(FramesUntil([&] { return written.has_value(); }));
        EXPECT_EQ(*written, c.expected);
        EXPECT_EQ(Node("FeedBacks/" + std::to_string(c.expected) + "/" + kId + "/FeedBack_Text"),
                  "new");
        // The earlier messages must keep their text: a new one may stand beside them but never
        // replace them.
        for (int n : c.ownTaken)
            EXPECT_EQ(Node("FeedBacks/" + std::to_string(n) + "/" + kId + "/FeedBack_Text"),
                      "earlier");
        for (int n : c.othersTaken)
            EXPECT_EQ(Node("FeedBacks/" + std::to_string(n) + "/someoneelse/FeedBack_Text"), "x");
    }
}

TEST_F(SettingsTest, AnEarlierRunsMessageSurvivesTheFirstMessageOfANewRun) {
    SignedInParent();
    OpenSettings();
    settings->Open_Close_FeedBack_Panel(true);
    Type("MessageField", "من التشغيل الأول");
    Send();
    ASSERT_EQ(Settings_Manager::feedbackSentCount, 1);

    // The count starts at 0 again while the cloud still holds message 0 of this account, so the
    // new message has to move on to number 1.
    Settings_Manager::feedbackSentCount = 0;  // the app starts again
    OpenSettings();
    settings->Open_Close_FeedBack_Panel(true);
    Type("MessageField", "من التشغيل الثاني");
    Send();
    EXPECT_EQ(Node("FeedBacks/0/" + kId + "/FeedBack_Text"), "من التشغيل الأول");
    EXPECT_EQ(Node("FeedBacks/1/" + kId + "/FeedBack_Text"), "من التشغيل الثاني");
}

TEST_F(SettingsTest, SignOutEmptiesTheDeviceAndShowsTheSignInPage) {
    SignedInParent();
    OpenSettings();
    // The first button only asks for confirmation; the sign-out itself starts with the second
    // call.
    settings->Disconnect_Btn();
    EXPECT_TRUE(
        settings->canvasAnim->HasPlayed(Constants::ANIM_SETTINGS_DISCONNECT_CONFIRMATION_EXPEND));
    settings->Disconnect_After_Confirmation();
    ASSERT_TRUE(
        FramesUntil([] { return SceneManager::GetActiveScene().name() == Constants::SCENE_AUTH; }));
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_FALSE(Serializer::Exists("0"));
    EXPECT_FALSE(cloud::Auth::DefaultInstance().CurrentUser().has_value());
    // An empty identifier means that no device holds the account. The node itself stays, so the
    // family can sign in again and find the child.
    EXPECT_EQ(Node("AccountsData/" + kId + "/deviceID"), "");
    EXPECT_EQ(Node("AccountsData/" + kId + "/User0/name"), "ليلى") << "the child's data stays";
}

TEST_F(SettingsTest, AnOfflineSignOutFreesTheAccountOnceTheCloudIsBack) {
    SignedInParent();
    OpenSettings();
    cloud::CloudOptions offline = Options();
    // Ordinary folders cannot be created under /proc, so the cloud store cannot be opened there
    // and each request fails as it would without a connection.
    offline.folder = "/proc/rubo-no-cloud";
    cloud::Configure(offline);
    settings->Disconnect_After_Confirmation();
    ASSERT_TRUE(
        FramesUntil([] { return SceneManager::GetActiveScene().name() == Constants::SCENE_AUTH; }));
    EXPECT_TRUE(PlayerPrefs::All().empty());
    // The device is emptied even without the cloud, but the account's id is kept aside, because
    // the cloud still names this device as the holder.
    EXPECT_EQ(Device_Release::Pending(), kId);

    cloud::Configure(Options());  // the connection returns
    // Shows that the account was still held when the connection came back, so the empty identifier
    // further down is the work of the retry.
    EXPECT_EQ(Node("AccountsData/" + kId + "/deviceID"),
              kits::SystemInfo::deviceUniqueIdentifier());
    Device_Release::Install();
    // The wait for the retry is skipped by moving the test's clock on by one full interval.
    driver.Seconds(Constants::PING_RATE);  // the next retry falls due
    ASSERT_TRUE(FramesUntil([] { return Device_Release::Pending().empty(); }));
    EXPECT_EQ(Node("AccountsData/" + kId + "/deviceID"), "");
    EXPECT_FALSE(cloud::Auth::DefaultInstance().CurrentUser().has_value());
}

// The buttons a parent presses, found on the screen.
void Press(const std::string& path) {
    Button* b = rubo_test::Obj(path)->GetComponent<Button>();
    // Calling a handler directly would also work on a hidden button; this check makes sure the
    // parent could really press it. A failed assertion ends only this function, and the calling
    // test goes on.
    ASSERT_TRUE(b->gameObject()->activeInHierarchy()) << path << " is hidden";
    b->onClick.Invoke();
}

TEST_F(SettingsTest, RemovingTheFamilyEmptiesTheCloudAndTheDeviceAndShowsTheSignInPage) {
    SignedInParent();
    // Leaves a release pending from an earlier account, so the test can see that the removal
    // deletes this file along with the family's own data.
    Serializer::Save(Device_Release::FILE_NAME, SerializedMap::object({{"accountID", "earlier"}}));
    OpenSettings();
    Press("Canvas/Page/Viewport/Content/RemoveAccountBtn");
    Press("Canvas/RemovalPanel/Card/YesBtn");
    ASSERT_TRUE(
        FramesUntil([] { return SceneManager::GetActiveScene().name() == Constants::SCENE_AUTH; }));
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_FALSE(Serializer::Exists("0"));
    EXPECT_FALSE(Serializer::Exists(Device_Release::FILE_NAME));
    EXPECT_FALSE(cloud::Auth::DefaultInstance().CurrentUser().has_value());
    // Unlike a sign-out, which empties one field, the removal must leave nothing under the
    // account's node.
    EXPECT_TRUE(Node("AccountsData/" + kId).is_null());
}

TEST_F(SettingsTest, ARefusedRemovalSaysWhyAndKeepsEverything) {
    // Each case pairs a way for the removal to fail with the text the parent should then read.
    struct Case {
        const char* name;
        std::function<void()> fault;
        const std::string& text;
    };
    const Case cases[] = {
        {"the cloud fails part-way",
         [this] {
             // A second connection to the same database file adds an SQLite trigger that aborts
             // the deletion of a row in users. The removal can therefore start, but fails when it
             // gets to that table.
             cloud::Connection db;
             ASSERT_TRUE(db.Open(folder + "/cloud.db", nullptr));
             ASSERT_TRUE(
                 db.Exec("CREATE TRIGGER refuse BEFORE DELETE ON users "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
         },
         Account_Removal_Texts::OFFLINE},
        {"the sign-in ended", [] { cloud::Auth::DefaultInstance().SignOut(); },
         Account_Removal_Texts::SIGNED_OUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh cloud and device, so the trigger of the first does not reach the
        // second. The pair is in this order because the framework has already called SetUp once
        // and will call TearDown once more at the end.
        TearDown();
        SetUp();
        SignedInParent();
        OpenSettings();
        // The fault comes after the screen has opened, so it strikes the removal and not the
        // loading of the family.
        c.fault();
        const size_t warnings = WarningsShown();
        settings->Open_Close_Removal_Panel(true);
        Press("Canvas/RemovalPanel/Card/YesBtn");
        ASSERT_TRUE(FramesUntil([&] { return WarningsShown() != warnings; }, 50));
        EXPECT_EQ(WarningText(), c.text);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_SETTINGS);
        // The account id, the device's copy and the child in the cloud must all still be there: a
        // refused removal may not leave the family half deleted.
        EXPECT_EQ(PlayerPrefs::GetString(Constants::ACCOUNT_ID), kId);
        EXPECT_TRUE(Serializer::Exists("0"));
        EXPECT_EQ(Node("AccountsData/" + kId + "/User0/name"), "ليلى");
        // The screen is usable again: back leaves for the main menu.
        settings->Back_To_Main_Menu();
        EXPECT_TRUE(driver.Until(
            [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_MAIN_MENU; },
            120));
    }
}

TEST_F(SettingsTest, BackTurnsToLandscapeAndOpensTheMainMenu) {
    SignedInParent();
    OpenSettings();
    settings->Back_To_Main_Menu();
    // No frame runs between the call and this check, so the turn must happen within the call and
    // not wait for the menu to load.
    EXPECT_FALSE(Screen::IsPortrait());
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_MAIN_MENU; }, 120));
}

TEST_F(SettingsTest, ChangeUserHandsTheChosenProfileToTheProfileChooser) {
    SignedInParent();
    OpenSettings();
    // Set to false first, so that finding it true below can only come from the change of user.
    Progress_Manager::isFirstTimeLoadProfile = false;
    settings->Open_Child_Info(0);
    settings->Change_User();
    EXPECT_EQ(Profile_Trigger::profileIndex.load(), 0);
    EXPECT_TRUE(Progress_Manager::isFirstTimeLoadProfile) << "the map reloads the profile";
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_AUTH; }, 60));
    // The index is static and the fixture's SetUp does not touch it, so the 0 chosen here must not
    // be left for later tests.
    Profile_Trigger::profileIndex = 8;
}

TEST_F(SettingsTest, TheBackKeyClosesTheOpenPanelFirstThenLeaves) {
    SignedInParent();
    OpenSettings();
    // Press and release fall in different frames, so the screen sees one complete key press. The
    // 20 frames after it give a panel time to close, and would also reveal a press that closed the
    // panel and left the screen at once.
    auto backKey = [this] {
        Input::QueueKey(KeyCode::Escape, true);
        driver.Frame();
        Input::QueueKey(KeyCode::Escape, false);
        driver.Frames(20);
    };
    settings->Open_Close_FeedBack_Panel(true);
    backKey();
    EXPECT_FALSE(settings->feedBackPanel->activeSelf());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_SETTINGS);
    settings->Open_Close_Removal_Panel(true);
    backKey();
    EXPECT_FALSE(settings->removalPanel->activeSelf());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_SETTINGS);
    settings->Open_Child_Info(0);
    driver.Frames(20);
    backKey();
    EXPECT_FALSE(rubo_test::Obj("Canvas/ChildPanel")->activeInHierarchy());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), Constants::SCENE_SETTINGS);
    // With no panel left open, the same key now leaves for the main menu.
    backKey();
    EXPECT_TRUE(driver.Until(
        [] { return SceneManager::GetActiveScene().name() == Constants::SCENE_MAIN_MENU; }, 60));
}

}  // namespace
