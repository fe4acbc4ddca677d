/*
 * Turns a back key press into a single action: an open parental gate takes it first, and the
 * onBack listeners run only when no gate is showing.
 */
#include "shell/back_key.h"

#include "platform/engine/application.h"
#include "platform/engine/input.h"

namespace rubo {

void Back_Key::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // activeInHierarchy is false under an inactive ancestor, so a gate hidden that way doesn't
    // swallow the key.
    if (alertPanel && alertPanel->parentPanel && alertPanel->parentPanel->activeInHierarchy()) {
        alertPanel->Hide_Parent_Lock();
        return;
    }
    onBack.Invoke();
}

void Exit_Confirmation::Ask() {
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
}

void Exit_Confirmation::Yes_Btn() {
    engine::Application::Quit();
}

void Exit_Confirmation::No_Btn() {
    if (panel) panel->SetActive(false);
}

}  // namespace rubo
