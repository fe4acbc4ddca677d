// The reward passes of a scene: after the scene has started, and again whenever a reward panel
// is dismissed or a dictionary word is added, the synchronizer runs its three triggers
// (achievements first, then accessory sets, then keys, each only while nothing was queued in
// the pass), queues what is due and shows one reward panel per pass.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"

namespace rubo {

class AchievementTrigger;
class Accessory_Trigger;
class KeyTrigger;

class TriggersSynchronizer : public engine::Behaviour {
public:
    engine::Ref<AchievementTrigger> achivementTrigger;
    engine::Ref<Accessory_Trigger> accessoryTrigger;
    engine::Ref<KeyTrigger> keyTrigger;
    std::deque<uint8_t> achievementsToBeSpawn, accessoryToBeSpawn, keysToBeSpawn;

    // A pass is requested; served by the synchronizer of the current scene on its next frame.
    static inline bool canTriggerEvents = false;
    static void Trigger_Events() { canTriggerEvents = true; }

    void OnAttached() override;
    void Start() override;
    void Update() override;

    void Add_Achivement_To_Be_Spawn_Index(uint8_t index);
    void Add_Accessory_To_Be_Spawn_Index(uint8_t index);
    void Add_Key_To_Be_Spawn_Index(uint8_t index);
    // Shows the first queued panel (achievements, then accessory sets, then keys).
    void Spawn_Next_Event_Trigger();

    bool isEventUpcoming() const { return isEventUpcoming_; }

private:
    engine::Routine FirstPass();
    bool isEventUpcoming_ = false;
};

}  // namespace rubo
