/*
 * Keeps a stored flag that the backend refused this device's session, and shows the panel that
 * leads to a new sign-in. Mark sets the flag and ends the backend session, Marked reads it and
 * Clear removes it; it lives in the same settings store as the account id.
 */
#include "accounts/sign_in_lost.h"

#include "platform/cloud/auth.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"

namespace rubo::Sign_In_Lost {

bool IsLoss(const engine::TaskError& error) {
    return error.code == engine::kErrorNotSignedIn;
}

bool Mark(const std::string& accountID) {
    // A refusal that arrives for an account this device no longer holds changes nothing, so it
    // cannot end a newer account's session.
    if (accountID.empty() || !engine::PlayerPrefs::HasKey(Constants::ACCOUNT_ID) ||
        engine::PlayerPrefs::GetString(Constants::ACCOUNT_ID) != accountID)
        return false;
    // Checked before the flag is set, so repeated refusals log the warning once.
    if (!Marked())
        engine::Debug::LogWarning("the backend no longer accepts this device's sign-in to " +
                                  accountID +
                                  "; progress stays on this device until the next sign-in");
    engine::PlayerPrefs::SetInt(KEY, 1);
    cloud::Auth::DefaultInstance().SignOut();
    return true;
}

bool Marked() {
    return engine::PlayerPrefs::GetInt(KEY, 0) == 1;
}

void Clear() {
    engine::PlayerPrefs::DeleteKey(KEY);
}

void Show(AlertPanel& panel) {
    panel.Display_Custom_Panel(TITLE, MESSAGE, BUTTON);
    if (!panel.customBtn) return;
    // Other callers use the same button for their own panels: only this panel's press counts.
    engine::Ref<engine::Text> title = panel.customPanelTitleTxt;
    panel.customBtn->onClick.AddListener([title] {
        if (title && title->text == TITLE) engine::SceneManager::LoadScene(Constants::SCENE_AUTH);
    });
}

}  // namespace rubo::Sign_In_Lost
