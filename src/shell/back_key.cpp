/*
 * Gives one press of the back key to a single taker, and runs the exit question.
 */
#include "shell/back_key.h"

#include "platform/engine/application.h"
#include "platform/engine/input.h"

namespace rubo {

namespace {
// Shared by all panels and never reset, so a later opening gets a higher number; the first gets 1.
uint64_t openings = 0;
}  // namespace

void Back_Closable::OnEnable() {
    openedAt_ = ++openings;
}

void Back_Key::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (alertPanel && alertPanel->parentPanel && alertPanel->parentPanel->activeInHierarchy()) {
        alertPanel->Hide_Parent_Lock();
        return;
    }
    Back_Closable* top = nullptr;
    // A closed panel keeps its old number, so this choice relies on the search yielding active
    // panels only.
    for (Back_Closable* panel : engine::GameObject::FindObjectsOfType<Back_Closable>())
        if (!top || panel->openedAt() > top->openedAt()) top = panel;
    if (top) {
        top->onClose.Invoke();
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
