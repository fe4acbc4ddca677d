// The message panel's animator names: the states AlertPanel plays and its two booleans,
// shared by the panel and the scene template that builds its animator.
#pragma once

#include <string>

namespace rubo {

struct AlertPanelAnim {
    // States, played by name.
    static inline const std::string ANIM_DISPLAY_ALERT_PANEL = "DisplayAlertPanel";
    static inline const std::string ANIM_HIDE_ALERT_PANEL = "HideAlertPanel";
    static inline const std::string ANIM_DISPLAY_WARNING_ALERT_PANEL = "DisplayWarningAlertPanel";
    static inline const std::string ANIM_HIDE_WARNING_ALERT_PANEL = "HideWarningAlertPanel";
    static inline const std::string ANIM_DISPALY_CUSTOMIZABLE_PANEL = "DispalyCustomizablePanel";
    static inline const std::string ANIM_HIDE_CUSTOMIZABLE_PANEL = "HideCustomizablePanel";
    static inline const std::string ANIM_DISPALY_CONFIRMATION_PANEL = "DispalyConfirmationPanel";
    static inline const std::string ANIM_HIDE_CONFIRMATION_PANEL = "HideConfirmationPanel";
    static inline const std::string ANIM_DISPALY_UPDATE_PANEL = "DispalyUpdatePanel";
    static inline const std::string ANIM_DISPALY_DISCONNECT_ANOTHER_DEVICE_PANEL =
        "DispalyDisconnectAnotherDevicePanel";
    static inline const std::string ANIM_NO_INTERNET_CONNECTION_PANEL_DISPLAY =
        "No_Internet_Connection_Panel_Display";
    static inline const std::string ANIM_NO_INTERNET_CONNECTION_PANEL_HIDE =
        "No_Internet_Connection_Panel_Hide";
    // Booleans: the loading indicator and the offline indicator are shown.
    static inline const std::string ANIM_IS_LOADING = "isLoading";
    static inline const std::string ANIM_IS_NOT_CONNECTED = "isNotConnected";
};

}  // namespace rubo
