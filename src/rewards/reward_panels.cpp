/*
 * Turns a panel's reveal into a lasting record. The animation message calls a spawn method, which
 * copies the hidden reward object into place and then lets that copy write itself into the child
 * record. Since ownership is written at the reveal, a panel that goes away before it leaves its
 * reward due.
 */
#include "rewards/reward_panels.h"

#include "accounts/account.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "rewards/reward_rules.h"
#include "rewards/triggers_synchronizer.h"
#include "shell/constants.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo {

bool Achievement::isNewAchivement() const {
    return !rewards::Dash_List_Has(Account::GetInstance().user.achievementsUnlocked,
                                   achivementReference);
}

void Achievement::Open_Me() {
    // The account is saved only when the list changed, so opening an owned achievement writes
    // nothing.
    if (rewards::Record_Achievement(Account::GetInstance().user, achivementReference))
        Account::Save_User();
}

void Achievement::Replay_Animation() {
    // The constant goes after the number: reference 3 plays 3_Ach_Animation.
    if (myAnim)
        myAnim->Play(std::to_string(achivementReference) + Constants::ANIM_ACHIEVEMENT_PREFIX, -1,
                     0);
}

bool KeyCollect::isNewkey() const {
    return !rewards::Dash_List_Has(Account::GetInstance().user.keysUnlocked, keyReference);
}

void KeyCollect::Open_Me() {
    if (rewards::Record_Key(Account::GetInstance().user, keyReference)) Account::Save_User();
}

void Reward_Panel::Back_Btn() {
    // The request is a static flag, so it outlives this panel and waits for the synchronizer's
    // next Update.
    TriggersSynchronizer::Trigger_Events();
    engine::Destroy(gameObject());
}

engine::GameObject* Reward_Panel::Reveal(const engine::Behaviour* reward,
                                         engine::Transform* location) {
    // A call with a missing reward or location returns before the flag is set, so a later call can
    // still reveal.
    if (revealed_ || !reward || !location) return nullptr;
    revealed_ = true;
    engine::GameObject* copy = engine::Instantiate(reward->gameObject(), location);
    if (auto* rt = copy->rectTransform()) rt->anchoredPosition = {0, 0};
    copy->SetActive(true);
    UI_Sounds::Play_Effect(LoadSound("success"));
    if (descriptionTxt) UI_Sounds::Say_Next(SpeechFor(descriptionTxt->text));
    return copy;
}

void AchievementCanvas::Spawn_Achivement() {
    // Open_Me runs on the copy, not on the hidden template, and is skipped when nothing was
    // revealed.
    if (engine::GameObject* copy = Reveal(achivement.get(), achivementSpawnLocation.get()))
        copy->GetComponent<Achievement>()->Open_Me();
}

void KeysCanvas::Spawn_KeyCanvas() {
    if (engine::GameObject* copy = Reveal(key.get(), keySpawnLocation.get()))
        copy->GetComponent<KeyCollect>()->Open_Me();
}

}  // namespace rubo
