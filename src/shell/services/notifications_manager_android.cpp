/*
 * Start() clears scheduled and displayed notifications, registers the channel, schedules the
 * reminder on it and then listens for received notifications, which are only logged. The fire time
 * comes from the kit's clock, so a clock given to SetClock() has to be in place before Start() to
 * affect it. OnDestroy() drops the listener but leaves the reminder scheduled.
 */
#include "shell/services/notifications_manager_android.h"

#include "platform/engine/log.h"
#include "shell/services/notification_constants.h"

namespace rubo {

void NotificationsManagerAndroid::SetClock(std::function<int64_t()> clock) {
    kits::SetClock(std::move(clock));
}

void NotificationsManagerAndroid::Start() {
    auto& center = kits::NotificationCenter::DefaultInstance();
    center.CancelAllScheduledNotifications();
    center.CancelAllDisplayedNotifications();

    defaultNotificationChannel = kits::NotificationChannel{
        NotificationConstants::CHANNEL_ID, NotificationConstants::CHANNEL_NAME,
        NotificationConstants::CHANNEL_DESCRIPTION, NotificationConstants::CHANNEL_IMPORTANCE};
    center.RegisterNotificationChannel(defaultNotificationChannel);

    // The fire time is absolute, in milliseconds: a clock reading of 1,000 gives 1,000 +
    // 86,400,000 = 86,401,000.
    kits::Notification reminder{NotificationConstants::NOTIFICATION_TITLE,
                                NotificationConstants::NOTIFICATION_TEXT,
                                NotificationConstants::ANDROID_NOTIFICATION_SMALL_ICON,
                                NotificationConstants::ANDROID_NOTIFICATION_LARGE_ICON,
                                kits::NowMs() + NotificationConstants::REMINDER_DELAY_MS};
    identifier = center.SendNotification(reminder, NotificationConstants::CHANNEL_ID);

    listener_ = center.AddNotificationReceivedListener([](const kits::ScheduledNotification& n) {
        engine::Debug::Log("notification received: id " + std::to_string(n.id) + ", title " +
                           n.notification.title + ", body " + n.notification.text + ", channel " +
                           n.channel);
    });
    if (center.GetLastNotificationIntent()) engine::Debug::Log("App was opened with notification!");
}

void NotificationsManagerAndroid::OnDestroy() {
    // listener_ is still 0 when Start() never ran, and then there is nothing to remove.
    if (listener_)
        kits::NotificationCenter::DefaultInstance().RemoveNotificationReceivedListener(listener_);
}

}  // namespace rubo
