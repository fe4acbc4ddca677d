/*
 * Checks the notification centre, the photo gallery and the device identifier against real files
 * in the fixture's data directory. A restart of the app is played by building another
 * NotificationCenter on the same JSON file, so whatever a later centre knows must have passed
 * through that file. Gallery root, gallery permission and the persistent data path are static
 * settings, so a test that changes them sets them again before it ends.
 */
#include <filesystem>
#include <fstream>

#include "platform/kits/device_id.h"
#include "platform/kits/notifications.h"
#include "platform/kits/photo_gallery.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class DeviceServicesTest : public rubo_test::EngineTest {
protected:
    std::string NotificationsFile() { return dataDir() + "/notifications.json"; }
    static kits::Notification Reminder(int64_t at) {
        return {"روبو و أصدقاءه في إنتظارك", "لا تفوّت المغامرة الفريدة مع روبو", "small_icon",
                "large_icon", at};
    }
    // The id has to match the string given to SendNotification, which answers -1 for a channel
    // that was not registered.
    const kits::NotificationChannel channel{"default_channel", "Default Channel",
                                            "For Generic notifications", 3};
    // 86,400,000 ms. The product is computed as int before it is widened, so writing 25 days or
    // more this way would overflow.
    static constexpr int64_t kDay = 24 * 3600 * 1000;
};

TEST_F(DeviceServicesTest, TwoStartsLeaveOneReminderDueADayAfterTheSecond) {
    int64_t t0 = 1'700'000'000'000;
    // The second start comes 1,800,000 ms (half an hour) after the first, long before the first
    // reminder is due.
    for (int64_t start : {t0, t0 + 3600 * 1000 / 2}) {
        kits::NotificationCenter center(NotificationsFile(), start);
        // Cancelling has to come before sending: the first start's reminder is still pending in
        // the file, and without this the second start would leave two.
        center.CancelAllScheduledNotifications();
        center.CancelAllDisplayedNotifications();
        center.RegisterNotificationChannel(channel);
        EXPECT_GT(center.SendNotification(Reminder(start + kDay), "default_channel"), 0);
    }
    // Reopened one hour after t0, so the reminder, due 24.5 hours after t0, must still be
    // scheduled.
    kits::NotificationCenter reopened(NotificationsFile(), t0 + 3600 * 1000);
    ASSERT_EQ(reopened.scheduled().size(), 1u);
    EXPECT_EQ(reopened.scheduled()[0].notification.fireTimeMs, t0 + 3600 * 1000 / 2 + kDay);
    EXPECT_EQ(reopened.scheduled()[0].notification.title, "روبو و أصدقاءه في إنتظارك");
    EXPECT_EQ(reopened.channels().at("default_channel").name, "Default Channel");
    EXPECT_EQ(reopened.SendNotification(Reminder(0), "no_such_channel"), -1);
}

TEST_F(DeviceServicesTest, DueNotificationsAreReceivedAndATapOpensTheNextRun) {
    int id = 0;
    {
        kits::NotificationCenter center(NotificationsFile());
        center.RegisterNotificationChannel(channel);
        id = center.SendNotification(Reminder(1000), "default_channel");
        std::vector<int> received;
        center.AddNotificationReceivedListener(
            [&](const kits::ScheduledNotification& n) { received.push_back(n.id); });
        // The due time is inclusive: a reminder for 1000 stays back at 999 and is delivered at
        // 1000.
        center.DeliverDue(999);
        EXPECT_TRUE(received.empty());
        center.DeliverDue(1000);
        EXPECT_EQ(received, std::vector<int>{id});
        EXPECT_TRUE(center.scheduled().empty());
        // Delivery takes the reminder off the schedule but does not count as opening the app; the
        // tap below is what leaves an intent for the next run.
        EXPECT_FALSE(center.GetLastNotificationIntent());
        center.Tap(id);
    }
    kits::NotificationCenter next(NotificationsFile());
    ASSERT_TRUE(next.GetLastNotificationIntent());
    EXPECT_EQ(next.GetLastNotificationIntent()->id, id);
    // The intent serves one run. The second centre can read it repeatedly, yet the third finds
    // nothing.
    kits::NotificationCenter third(NotificationsFile());
    EXPECT_FALSE(third.GetLastNotificationIntent());
}

TEST_F(DeviceServicesTest, AReminderDueWhileTheAppWasClosedOpensTheNextRun) {
    struct Case {
        int64_t nextStart;
        bool opensWithIt;
    };
    // One millisecond early, exactly on time, and long overdue. No tap is made here: starting at
    // or after the due time is enough to yield the intent.
    for (const Case c : {Case{999, false}, Case{1000, true}, Case{kDay, true}}) {
        SCOPED_TRACE(c.nextStart);
        // Each case needs an empty store, or reminders left by the case before would upset the
        // counts.
        std::filesystem::remove(NotificationsFile());
        int id = 0;
        {
            kits::NotificationCenter center(NotificationsFile(), 0);
            center.RegisterNotificationChannel(channel);
            id = center.SendNotification(Reminder(1000), "default_channel");
        }
        kits::NotificationCenter next(NotificationsFile(), c.nextStart);
        ASSERT_EQ(static_cast<bool>(next.GetLastNotificationIntent()), c.opensWithIt);
        // A due reminder moves from scheduled to displayed as the centre is built, without a
        // DeliverDue call.
        EXPECT_EQ(next.scheduled().size(), c.opensWithIt ? 0u : 1u);
        if (c.opensWithIt) {
            EXPECT_EQ(next.GetLastNotificationIntent()->id, id);
            ASSERT_EQ(next.displayed().size(), 1u);
        }
    }
}

TEST_F(DeviceServicesTest, GallerySavesUnderTheAlbumWithUniqueNumbers) {
    kits::NativeGallery::SetRoot(dataDir() + "/Pictures");
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G'};
    std::vector<std::string> saved;
    // The same bytes and name pattern are saved three times; {0} becomes the first number, 1, and
    // then counts on, so nothing is overwritten.
    for (int i = 0; i < 3; ++i) {
        std::string path;
        EXPECT_EQ(kits::NativeGallery::SaveImageToGallery(png, "Rubo Captures",
                                                          "Rubo_Capture{0}_2024.png", &path),
                  kits::NativeGallery::Permission::Granted);
        saved.push_back(fs::path(path).filename().string());
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"Rubo_Capture1_2024.png", "Rubo_Capture2_2024.png",
                                               "Rubo_Capture3_2024.png"}));
    EXPECT_EQ(fs::file_size(dataDir() + "/Pictures/Rubo Captures/Rubo_Capture2_2024.png"), 4u);

    // Starts non-empty so that the check for "" proves the call cleared it. The result is still
    // Granted for a refused album, so a caller must look at the path to learn whether a file was
    // written.
    std::string path = "unchanged";
    EXPECT_EQ(kits::NativeGallery::SaveImageToGallery(png, "..", "x{0}.png", &path),
              kits::NativeGallery::Permission::Granted);
    EXPECT_EQ(path, "");
    // From inside the album this name would resolve to escape.png directly under the root, which
    // is the file looked for below.
    kits::NativeGallery::SaveImageToGallery(png, "Album", "../escape.png", &path);
    EXPECT_EQ(path, "");
    EXPECT_FALSE(fs::exists(dataDir() + "/Pictures/escape.png"));

    kits::NativeGallery::SetPermission(kits::NativeGallery::Permission::Denied);
    EXPECT_EQ(kits::NativeGallery::SaveImageToGallery(png, "Rubo Captures", "d{0}.png", &path),
              kits::NativeGallery::Permission::Denied);
    EXPECT_FALSE(fs::exists(dataDir() + "/Pictures/Rubo Captures/d1.png"));
    kits::NativeGallery::SetPermission(kits::NativeGallery::Permission::Granted);
    kits::NativeGallery::SetRoot("");
}

TEST_F(DeviceServicesTest, DeviceIdIsStablePerDataDirectory) {
    std::string first = kits::SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(kits::SystemInfo::deviceUniqueIdentifier(), first);
    std::string other = dataDir() + "/other-device";
    engine::Application::SetPersistentDataPath(other);
    EXPECT_NE(kits::SystemInfo::deviceUniqueIdentifier(), first);
    // Going back to the first directory must bring back the first identifier, which shows that it
    // belongs to the directory and not to the process.
    engine::Application::SetPersistentDataPath(dataDir());
    EXPECT_EQ(kits::SystemInfo::deviceUniqueIdentifier(), first);
}

}  // namespace
