// The reminder notification's texts and icon resource names, and its channel.
#pragma once

#include <string>

namespace rubo {

struct NotificationConstants {
    static inline const std::string NOTIFICATION_TITLE = "روبو و أصدقاءه في إنتظارك";
    static inline const std::string NOTIFICATION_TEXT = "لا تفوّت المغامرة الفريدة مع روبو";
    // Icon resources of the Android app package.
    static inline const std::string ANDROID_NOTIFICATION_SMALL_ICON = "small_icon";
    static inline const std::string ANDROID_NOTIFICATION_LARGE_ICON = "large_icon";

    static inline const std::string CHANNEL_ID = "default_channel";
    static inline const std::string CHANNEL_NAME = "Default Channel";
    static inline const std::string CHANNEL_DESCRIPTION = "For Generic notifications";
    static inline const int CHANNEL_IMPORTANCE = 3;  // the platform's default importance
    static inline const long long REMINDER_DELAY_MS = 24LL * 60 * 60 * 1000;
};

}  // namespace rubo
