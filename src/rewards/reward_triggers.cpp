/*
 * Connects the reward rules to the scene's synchronizer. A trigger reads the current child record,
 * asks the rules what is due and queues the resulting panel numbers, without creating panels or
 * changing the record itself. The synchronizer must have introduced itself through
 * Set_Trigger_Sync first; until then a trigger call does nothing.
 */
#include "rewards/reward_triggers.h"

#include "accounts/account.h"
#include "rewards/accessory_canvas.h"
#include "rewards/reward_rules.h"
#include "rewards/triggers_synchronizer.h"

namespace rubo {

namespace {
// Looked up again at each call, so a trigger keeps no copy of the record that could grow stale.
const User& Child() {
    return Account::GetInstance().user;
}
}  // namespace

void Reward_Trigger::Set_Trigger_Sync(TriggersSynchronizer* sync) {
    tirggerSync = sync;
}

void AchievementTrigger::Trigger_Achievement() {
    if (!tirggerSync) return;
    for (uint8_t a : rewards::Due_Achievements(Child()))
        tirggerSync->Add_Achivement_To_Be_Spawn_Index(a);
}

bool AchievementTrigger::Achievement_Found(const std::string& achievement) const {
    return rewards::Dash_List_Has(Child().achievementsUnlocked, achievement);
}

bool AchievementTrigger::Dictionary_Found(const std::string& word) const {
    return rewards::Dash_List_Has(Child().dictionnaryWordsUnlocked, word);
}

std::vector<int> Accessory_Trigger::Upper_Refs() const {
    std::vector<int> refs;
    for (const engine::Prefab& p : accessoryCanvases) {
        const Accessory_Canvas* canvas = p ? p.root()->GetComponent<Accessory_Canvas>() : nullptr;
        // One entry is pushed per template, even for an empty one, so position stays equal to set
        // number. The filler -1 matches no owned accessory, because the dash is the list's
        // separator.
        refs.push_back(canvas ? canvas->upperAccessoryRef : -1);
    }
    return refs;
}

void Accessory_Trigger::Trigger_Accessory() {
    if (!tirggerSync) return;
    if (auto set = rewards::Due_Accessory_Set(Child(), Upper_Refs()))
        tirggerSync->Add_Accessory_To_Be_Spawn_Index(*set);
}

bool Accessory_Trigger::Trigger_Found(const std::string& upperAccessoryValue) const {
    return rewards::Dash_List_Has(Child().upperBodyAccessoriesOwned, upperAccessoryValue);
}

void KeyTrigger::Trigger_Key() {
    if (!tirggerSync) return;
    // Queues the panel number, not the key reference: a child due key 2 gets 1 queued.
    if (auto key = rewards::Due_Key(Child())) tirggerSync->Add_Key_To_Be_Spawn_Index(*key);
}

bool KeyTrigger::Key_Found(const std::string& key) const {
    return rewards::Dash_List_Has(Child().keysUnlocked, key);
}

}  // namespace rubo
