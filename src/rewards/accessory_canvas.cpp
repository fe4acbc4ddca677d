/*
 * Gives the child the accessory pair as soon as the panel starts, then plays the success effect
 * and speaks the title.
 */
#include "rewards/accessory_canvas.h"

#include "accounts/account.h"
#include "platform/engine/engine.h"
#include "rewards/reward_rules.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo {

void Accessory_Canvas::Start() {
    Add_To_Collection();
    UI_Sounds::Play_Effect(LoadSound("success"));
    if (titleTxt) UI_Sounds::Say_Next(SpeechFor(titleTxt->text));
}

void Accessory_Canvas::Add_To_Collection() {
    rewards::Record_Accessory_Set(Account::GetInstance().user, upperAccessoryRef,
                                  lowerAccessoryRef);
    Account::Save_User();
}

// Nothing is stored here, as Start has already saved the set.
void Accessory_Canvas::Close_Panel() {
    engine::Destroy(gameObject());
}

}  // namespace rubo
