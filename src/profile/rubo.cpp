/*
 * Keeps the mascot's clothes and talking animation in step with shared state. Awake and a raised
 * isSkinChanged flag both lead to ChangeMySkin, which reads the worn accessories from the
 * account's user. Update also polls the voice and hands the talking state to the animator.
 */
#include "profile/rubo.h"

#include "accounts/account.h"
#include "platform/engine/engine.h"
#include "shell/constants.h"
#include "shell/ui_sounds.h"

namespace rubo {

void Rubo::OnAttached() {
    // The flag is static and outlives a single mascot, so an engine reset has to clear it.
    engine::Engine::Get().AddResetHook(+[] { Rubo::isSkinChanged = false; });
}

void Rubo::Update() {
    if (isSkinChanged) {
        isSkinChanged = false;
        ChangeMySkin();
    }
    // The voice's lines start and end his talking; code may still make him talk between them.
    const bool speaking = UI_Sounds::IsSpeaking();
    if (speaking != wasSpeaking_) {
        wasSpeaking_ = speaking;
        speaking ? Talk() : Shut_Up();
    }
    if (myAnim) myAnim->SetBool(Constants::ANIM_BOOL_RUBO_IS_TALKING, isTalking_);
}

void Rubo::ChangeMySkin() {
    const User& child = Account::GetInstance().user;
    // The accessory number in decimal is the label, so a worn 3 asks for "3".
    if (upperAccessory)
        upperAccessory->SetCategoryAndLabel(Constants::UPPER_SPRITE_RESOLVER_CATEGORY,
                                            std::to_string(child.upperBodyAccessoriesWeared));
    if (downAccessory)
        downAccessory->SetCategoryAndLabel(Constants::DOWN_SPRITE_RESOLVER_CATEGORY,
                                           std::to_string(child.downBodyAccessoriesWeared));
    if (myAnim) myAnim->Play(Constants::ANIM_RUBO_NEW_CLOTHES, -1, 0);
}

}  // namespace rubo
