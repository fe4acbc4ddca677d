// Schedules the one reminder notification: at every start it replaces whatever was pending
// with a reminder 24 hours later, so a child away for a day is invited back.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/component.h"
#include "platform/kits/notifications.h"

namespace rubo {

class NotificationsManagerAndroid : public engine::Behaviour {
public:
    kits::NotificationChannel defaultNotificationChannel;
    int32_t identifier = -1;

    void Start() override;
    void OnDestroy() override;

    // The clock of the fire time and of the notification centre (milliseconds since the
    // epoch); tests fix it.
    static void SetClock(std::function<int64_t()> clock);

private:
    int listener_ = 0;
};

}  // namespace rubo
