// Local notifications: channels, one pending list kept in the data directory, received
// events, and the notification whose tap opened the app.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kits {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    int64_t fireTimeMs = 0;  // milliseconds since the epoch
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    Notification notification;
};

int64_t NowMs();

class NotificationCenter {
public:
    // Kept in "notifications.json" of the data directory; dropped on engine reset. Delivers
    // due notifications once per frame.
    static NotificationCenter& DefaultInstance();
    explicit NotificationCenter(std::string file);

    void CancelAllScheduledNotifications();
    void CancelAllDisplayedNotifications();
    void RegisterNotificationChannel(const NotificationChannel& channel);
    // The id of the scheduled notification; -1 when the channel is not registered.
    int SendNotification(const Notification& notification, const std::string& channelId);

    using Listener = std::function<void(const ScheduledNotification&)>;
    int AddNotificationReceivedListener(Listener listener);
    void RemoveNotificationReceivedListener(int id);
    // The notification whose tap started this run of the app, if any.
    std::optional<ScheduledNotification> GetLastNotificationIntent() const { return intent_; }

    // Shows every notification due at `nowMs`; listeners hear each (main thread).
    void DeliverDue(int64_t nowMs);
    // The user tapped a shown notification: it becomes the next run's opening intent.
    void Tap(int id);

    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    const std::vector<ScheduledNotification>& displayed() const { return displayed_; }
    const std::map<std::string, NotificationChannel>& channels() const { return channels_; }

private:
    void Load();
    void Save() const;

    std::string file_;
    int nextId_ = 1;
    std::map<std::string, NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_, displayed_;
    std::optional<int> tapped_;
    std::optional<ScheduledNotification> intent_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace kits
