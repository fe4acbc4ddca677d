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

// Milliseconds since the epoch, from the clock set below (the system clock by default).
int64_t NowMs();
// Replaces the clock of NowMs (null: the system clock again); tests fix the time with it.
void SetClock(std::function<int64_t()> clock);

class NotificationCenter {
public:
    // Kept in "notifications.json" of the data directory; dropped on engine reset. Delivers
    // due notifications once per frame.
    static NotificationCenter& DefaultInstance();
    // Forgets the default instance, as the end of the app does: the next use reads the file
    // again, as the next start of the app.
    static void ResetDefaultInstance();
    // Opens the centre at `nowMs`, the start of a run. A notification that fell due while the
    // app was not running was shown by the system meanwhile, and the child came back through
    // it: it is shown and is this run's opening intent (unless a recorded tap names another).
    explicit NotificationCenter(std::string file, int64_t nowMs = NowMs());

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
