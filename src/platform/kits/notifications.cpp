#include "platform/kits/notifications.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"

namespace kits {

using nlohmann::json;

namespace {

json ToJson(const ScheduledNotification& s) {
    return {{"id", s.id},
            {"channel", s.channel},
            {"title", s.notification.title},
            {"text", s.notification.text},
            {"smallIcon", s.notification.smallIcon},
            {"largeIcon", s.notification.largeIcon},
            {"fireTime", s.notification.fireTimeMs}};
}

ScheduledNotification FromJson(const json& j) {
    ScheduledNotification s;
    s.id = j.value("id", 0);
    s.channel = j.value("channel", "");
    // Missing fields fall back to the defaults given here. The int64_t default also sets the type
    // that is read: a time such as 1700000000000 ms does not fit a 32-bit int.
    s.notification =
        Notification{j.value("title", ""), j.value("text", ""), j.value("smallIcon", ""),
                     j.value("largeIcon", ""), j.value("fireTime", int64_t{0})};
    return s;
}

// Holds the shared instance in a resettable pointer, so that the engine hook can drop it and a
// later DefaultInstance() can load it afresh.
std::unique_ptr<NotificationCenter>& Slot() {
    static std::unique_ptr<NotificationCenter> center;
    return center;
}

std::function<int64_t()>& Clock() {
    static std::function<int64_t()> clock;
    return clock;
}

}  // namespace

int64_t NowMs() {
    if (Clock()) return Clock()();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void SetClock(std::function<int64_t()> clock) {
    Clock() = std::move(clock);
}

NotificationCenter& NotificationCenter::DefaultInstance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<NotificationCenter>(
            engine::Application::DataFile("notifications.json"));
        static bool hooked = false;
        // The hook is added once per process, although the instance can be dropped and made again.
        // Its functions go through Slot() for that reason and keep no pointer to one instance.
        if (!hooked) {
            hooked = true;
            engine::Engine::Get().AddSystem(
                engine::EnginePhase::EarlyUpdate,
                [] {
                    if (Slot()) Slot()->DeliverDue(NowMs());
                },
                0, [] { Slot().reset(); });
        }
    }
    return *slot;
}

void NotificationCenter::ResetDefaultInstance() {
    Slot().reset();
}

NotificationCenter::NotificationCenter(std::string file, int64_t nowMs) : file_(std::move(file)) {
    Load();
    // A tap recorded by the previous run is this run's opening intent.
    if (tapped_) {
        for (const auto& d : displayed_)
            if (d.id == *tapped_) intent_ = d;
        tapped_.reset();
        Save();
    }
    std::optional<ScheduledNotification> fellDue;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->notification.fireTimeMs > nowMs) {
            ++it;
            continue;
        }
        displayed_.push_back(*it);
        if (!fellDue || it->notification.fireTimeMs >= fellDue->notification.fireTimeMs)
            fellDue = *it;
        it = scheduled_.erase(it);
    }
    if (fellDue) {
        if (!intent_) intent_ = fellDue;
        Save();
    }
}

void NotificationCenter::Load() {
    std::ifstream in(file_);
    // A missing file is the normal first run and keeps the defaults without a warning.
    if (!in) return;
    json j = json::parse(in, nullptr, false);
    if (!j.is_object()) {
        engine::Debug::LogWarning("notifications: unreadable " + file_ + ", starting empty");
        return;
    }
    nextId_ = j.value("nextId", 1);
    for (const auto& c : j.value("channels", json::array()))
        channels_[c.value("id", "")] =
            NotificationChannel{c.value("id", ""), c.value("name", ""), c.value("description", ""),
                                c.value("importance", 3)};
    for (const auto& s : j.value("scheduled", json::array())) scheduled_.push_back(FromJson(s));
    for (const auto& s : j.value("displayed", json::array())) displayed_.push_back(FromJson(s));
    if (j.contains("tapped") && j["tapped"].is_number_integer()) tapped_ = j["tapped"].get<int>();
}

void NotificationCenter::Save() const {
    json j = {{"nextId", nextId_},
              {"channels", json::array()},
              {"scheduled", json::array()},
              {"displayed", json::array()}};
    for (const auto& [id, c] : channels_)
        j["channels"].push_back({{"id", c.id},
                                 {"name", c.name},
                                 {"description", c.description},
                                 {"importance", c.importance}});
    for (const auto& s : scheduled_) j["scheduled"].push_back(ToJson(s));
    for (const auto& s : displayed_) j["displayed"].push_back(ToJson(s));
    if (tapped_) j["tapped"] = *tapped_;
    std::string error;
    if (!engine::File::WriteAllText(file_, j.dump(2), &error))
        engine::Debug::LogError("notifications: " + error);
}

void NotificationCenter::CancelAllScheduledNotifications() {
    scheduled_.clear();
    Save();
}

void NotificationCenter::CancelAllDisplayedNotifications() {
    displayed_.clear();
    Save();
}

void NotificationCenter::RegisterNotificationChannel(const NotificationChannel& channel) {
    channels_[channel.id] = channel;
    Save();
}

int NotificationCenter::SendNotification(const Notification& n, const std::string& channelId) {
    if (!channels_.count(channelId)) {
        engine::Debug::LogError("notifications: no channel " + channelId);
        return -1;
    }
    // The counter is saved with the lists, so an id is not handed out again after a restart, even
    // if its notification was cancelled.
    int id = nextId_++;
    scheduled_.push_back(ScheduledNotification{id, channelId, n});
    Save();
    return id;
}

int NotificationCenter::AddNotificationReceivedListener(Listener listener) {
    int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void NotificationCenter::RemoveNotificationReceivedListener(int id) {
    listeners_.erase(id);
}

// Takes out what is due, the exact time included: at 1000, fire times 900 and 1000 are delivered
// and 1001 waits. The lists are updated and saved before a listener runs, so a listener can
// schedule or cancel without disturbing this pass.
void NotificationCenter::DeliverDue(int64_t nowMs) {
    std::vector<ScheduledNotification> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->notification.fireTimeMs <= nowMs) {
            due.push_back(*it);
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    // Keeps the frames with nothing due from writing the file.
    if (due.empty()) return;
    displayed_.insert(displayed_.end(), due.begin(), due.end());
    Save();
    // A copy, so listeners may add or remove listeners while being called; such changes take
    // effect from the next delivery.
    auto listeners = listeners_;
    for (const auto& n : due)
        for (auto& [id, fn] : listeners) fn(n);
}

void NotificationCenter::Tap(int id) {
    tapped_ = id;
    Save();
}

}  // namespace kits
