/*
 * Checks the reminder notifications, the banner that shows a due one, and the analytics events,
 * against the in-process notification center and cloud database. Loading a scene through Load is
 * what triggers the work: a scene with the notification manager schedules a reminder, and a scene
 * load sends an event. The manager reads the fixture's clock, so hours pass by adding to it, while
 * the banner test uses the real time. Events are read back after a database read that flushes the
 * client's queue.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/account.h"
#include "platform/cloud/cloud_fixture.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/kits/notifications.h"
#include "scenes/templates/scene_basics.h"
#include "shell/constants.h"
#include "shell/services/event_google_analytics_trigger.h"
#include "shell/services/notification_constants.h"
#include "shell/services/notifications_manager_android.h"
#include "shell/services/system_banner.h"
#include "support/scene_objects.h"

using namespace rubo;
using namespace engine;

namespace {

// One hour in milliseconds, 3,600,000, the unit of the clock and of fireTimeMs.
constexpr int64_t kHour = 60LL * 60 * 1000;

class ServicesTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        Account::ResetInstance();
        // The lambda reads the member at each call, so a test that adds to clock moves the
        // manager's time without setting the clock again.
        NotificationsManagerAndroid::SetClock([this] { return clock; });
    }
    void TearDown() override {
        // The installed lambda holds a pointer to this fixture, so it must be removed before the
        // fixture is destroyed.
        NotificationsManagerAndroid::SetClock(nullptr);
        Account::ResetInstance();
        CloudTest::TearDown();
    }
    // A scene begun like every app scene, optionally holding the notification manager.
    void Load(const std::string& name, bool withNotifications = false) {
        rubo_test::LoadTestScene(driver, name, [withNotifications](Scene&) {
            scenes::BeginScene(ScreenOrientation::Portrait, Color::white());
            if (withNotifications)
                GameObject::Create("Notifications")->AddComponent<NotificationsManagerAndroid>();
        });
        // Gives the new scene's components a frame to do their work, such as scheduling the
        // reminder, before the test looks at the result.
        driver.Frame();
    }
    std::vector<cloud::StoredEvent> Events() {
        // The client's queue is serial: once this read is answered, every event before it is in.
        Await(cloud::Database::DefaultInstance().GetReference("Games").GetValueAsync());
        return cloud::App::DefaultInstance().embedded()->Events();
    }
    int64_t clock = 1'800'000'000'000;
};

TEST_F(ServicesTest, TwoStartsLeaveOneReminderDueADayAfterTheSecond) {
    Load("First", true);
    // The second start comes half an hour after the first, so the remaining reminder must be due
    // 24.5 hours after the first start. A size of one shows that the first reminder was replaced,
    // not joined.
    clock += kHour / 2;
    Load("Second", true);

    auto& center = kits::NotificationCenter::DefaultInstance();
    ASSERT_EQ(center.scheduled().size(), 1u);
    const auto& pending = center.scheduled()[0];
    EXPECT_EQ(pending.channel, "default_channel");
    EXPECT_EQ(pending.notification.fireTimeMs, clock + 24 * kHour);
    EXPECT_EQ(pending.notification.title, NotificationConstants::NOTIFICATION_TITLE);
    EXPECT_EQ(pending.notification.text, NotificationConstants::NOTIFICATION_TEXT);
    EXPECT_EQ(pending.notification.smallIcon, "small_icon");
    EXPECT_EQ(pending.notification.largeIcon, "large_icon");
    auto* manager = GameObject::FindObjectOfType<NotificationsManagerAndroid>();
    ASSERT_NE(manager, nullptr);
    // The manager keeps the id of the reminder it scheduled last, which the next test uses to
    // recognise it.
    EXPECT_EQ(manager->identifier, pending.id);
    const auto& channel = center.channels().at("default_channel");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "For Generic notifications");
    EXPECT_EQ(channel.importance, 3);
}

TEST_F(ServicesTest, AReminderDueWhileTheAppWasClosedOpensTheNextStart) {
    struct Case {
        int64_t closedFor;
        bool opensWithIt;
    };
    // The reminder is due 24 hours after the first start: 23 hours closed is too early for it, 25
    // hours is an hour past it.
    for (const Case c : {Case{23 * kHour, false}, Case{25 * kHour, true}}) {
        SCOPED_TRACE(c.closedFor);
        // Both the center in memory and its file go, or the second case would begin with the
        // reminder the first case left.
        kits::NotificationCenter::ResetDefaultInstance();
        std::filesystem::remove(Application::DataFile("notifications.json"));
        Load("First", true);
        // Copied now, as the second Load brings a new manager with an id of its own.
        const int reminder =
            GameObject::FindObjectOfType<NotificationsManagerAndroid>()->identifier;
        // The file stays this time, so the next center can find the reminder again, as it would
        // after a real restart.
        kits::NotificationCenter::ResetDefaultInstance();  // the app is closed
        clock += c.closedFor;
        // Leaves in the log just what the second start writes.
        log.Clear();
        Load("Second", true);
        EXPECT_EQ(log.Contains("App was opened with notification!"), c.opensWithIt);
        auto& center = kits::NotificationCenter::DefaultInstance();
        auto intent = center.GetLastNotificationIntent();
        ASSERT_EQ(static_cast<bool>(intent), c.opensWithIt);
        if (intent) {
            EXPECT_EQ(intent->id, reminder);
        }
        ASSERT_EQ(center.scheduled().size(), 1u) << "the next reminder, a day after this start";
        // Holds in both cases: the early start replaces the waiting reminder and the late one
        // finds it already delivered, so a single new one remains, counted from the moved clock.
        EXPECT_EQ(center.scheduled()[0].notification.fireTimeMs, clock + 24 * kHour);
    }
}

TEST_F(ServicesTest, ADueReminderShowsAsABannerOverTheSceneAndGoes) {
    InstallSystemBanner();
    Load("Menu");
    auto& center = kits::NotificationCenter::DefaultInstance();
    // The channel is registered by hand because this scene has no notification manager to do it.
    center.RegisterNotificationChannel({"default_channel", "Default Channel", "", 3});
    // The fire time lies one millisecond in the past, so the notification is due as soon as frames
    // run.
    center.SendNotification(
        {NotificationConstants::NOTIFICATION_TITLE, NotificationConstants::NOTIFICATION_TEXT,
         "small_icon", "large_icon", kits::NowMs() - 1},
        "default_channel");
    driver.Frames(2);
    GameObject* banner = GameObject::Find("SystemBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(rubo_test::Obj("SystemBanner/Card/Title")->GetComponent<Text>()->text,
              NotificationConstants::NOTIFICATION_TITLE);
    // A delivered notification leaves the schedule, so it cannot show a second time.
    EXPECT_TRUE(center.scheduled().empty());
    // Half a second beyond the banner's time leaves room for its removal.
    driver.Seconds(kSystemBannerSeconds + 0.5f);
    EXPECT_EQ(GameObject::Find("SystemBanner"), nullptr);
}

TEST_F(ServicesTest, EachLoadSendsOneSceneLoadedEventWithItsNameAndTheAccountId) {
    Load("0-Auth 3.0");  // before any sign-in: the account id is empty
    PlayerPrefs::SetString(Constants::ACCOUNT_ID, "parent@mailcom");
    // Drops the account read so far, so that the next load takes its id from the preference just
    // written.
    Account::ResetInstance();
    Load("1-Main_Menu");
    // The same scene as the first load, now with an account: it must be reported again, since
    // events count loads and not distinct scenes.
    Load("0-Auth 3.0");

    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    // Pairs of account id and scene name, in the order of the loads.
    const std::pair<std::string, std::string> expected[] = {
        {"", "0-Auth 3.0"}, {"parent@mailcom", "1-Main_Menu"}, {"parent@mailcom", "0-Auth 3.0"}};
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].name, "scene_loaded");
        // The parameters are an ordered array of name and value pairs, so the user id has to come
        // first for the comparison to hold.
        EXPECT_EQ(events[i].parameters,
                  cloud::Json::array(
                      {cloud::Json::array({"event_param_userid", expected[i].first}),
                       cloud::Json::array({"event_param_scene_name", expected[i].second})}));
    }
}

TEST_F(ServicesTest, EventsCarryTheUserIdFirstThenTheirOneParameter) {
    PlayerPrefs::SetString(Constants::ACCOUNT_ID, "p@mailcom");
    // The typed 4 has to arrive as a JSON number; the text "4" would not equal the expected value.
    Event_Google_Analytics_Trigger::Trigger_Event("go_to_section", "event_param_section_index",
                                                  int64_t{4});
    Event_Google_Analytics_Trigger::Trigger_Event("video_replayed", "video_ref", "video_000120");
    // Without a parameter of its own, the event still carries the user id.
    Event_Google_Analytics_Trigger::Trigger_Event("reached_level");
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].parameters,
              cloud::Json::parse(
                  R"([["event_param_userid","p@mailcom"],["event_param_section_index",4]])"));
    EXPECT_EQ(
        events[1].parameters,
        cloud::Json::parse(R"([["event_param_userid","p@mailcom"],["video_ref","video_000120"]])"));
    EXPECT_EQ(events[2].parameters, cloud::Json::parse(R"([["event_param_userid","p@mailcom"]])"));
}

}  // namespace
