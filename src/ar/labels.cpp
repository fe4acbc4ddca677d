/*
 * Drives labels that face the camera and open on request, objects that spin, and taps passed on as
 * messages. Tap_Message calls its receiver by message name, so a method reached this way must be
 * registered, as the LookTowardsCamera constructor does.
 */
#include "ar/labels.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo::ar {

using namespace engine;

LookTowardsCamera::LookTowardsCamera() {
    DefineMessage("ShowHideFullInfosPanel", &LookTowardsCamera::ShowHideFullInfosPanel);
}

void LookTowardsCamera::Start() {
    // Without a full text there is nothing to open, so the button goes.
    if (plusBtn && (!fullInfosTxt || fullInfosTxt->text.empty())) plusBtn->SetActive(false);
}

void LookTowardsCamera::Update() {
    if (camPos) transform()->LookAt(camPos->position());
}

void LookTowardsCamera::ShowHideFullInfosPanel() {
    // Leaves before isOpen changes, so the flag stays in step with the animation played last.
    if (!myAnim) {
        Debug::LogWarning("label without an animator: " + gameObject()->name());
        return;
    }
    if (isOpen) {
        myAnim->Play(ANIM_FULL_INFOS_HIDE);
        isOpen = false;
    } else {
        myAnim->Play(ANIM_FULL_INFOS_DISPLAY);
        isOpen = true;
        if (fullInfosTxt) UI_Sounds::Say(SpeechFor(fullInfosTxt->text));
    }
}

void Rotate::Update() {
    transform()->Rotate({0, DEGREES_PER_SECOND * Time::deltaTime(), 0}, true);
}

void Tap_Message::OnMouseDown() {
    if (receiver) receiver->SendMessage(message);
}

}  // namespace rubo::ar
