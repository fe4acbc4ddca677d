#include "rewards/triggers_synchronizer.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "rewards/reward_triggers.h"
#include "shell/ui/tutorial_handler.h"

namespace rubo {

namespace {

void EnsureStaticsReset() {
    // The flag is static and would survive an engine reset; the unary plus turns the lambda into a
    // plain function pointer for the hook.
    engine::Engine::Get().AddResetHook(+[] { TriggersSynchronizer::canTriggerEvents = false; });
}

// A copy of the template at the scene root, or nothing (logged) for an index it lacks.
void Spawn(const std::vector<engine::Prefab>& templates, uint8_t index, const char* kind) {
    if (index >= templates.size() || !templates[index]) {
        engine::Debug::LogError(std::string("no ") + kind + " panel " + std::to_string(index));
        return;
    }
    engine::Instantiate(templates[index].root(), engine::Vector3{0, 0, 0},
                        engine::Quaternion::identity());
}

// The queue must not be empty. The value is read first because pop_front returns nothing.
uint8_t PopFront(std::deque<uint8_t>& queue) {
    const uint8_t index = queue.front();
    queue.pop_front();
    return index;
}

}  // namespace

void TriggersSynchronizer::OnAttached() {
    EnsureStaticsReset();
}

void TriggersSynchronizer::Start() {
    // A request left by the scene before (its first pass asked just as it was left) is served
    // by this scene's own first pass; serving both would show the same reward twice at once.
    canTriggerEvents = false;
    achievementsToBeSpawn.clear();
    accessoryToBeSpawn.clear();
    keysToBeSpawn.clear();
    // The triggers ignore calls until they know their synchronizer, so this has to happen before
    // the first pass.
    if (achivementTrigger) achivementTrigger->Set_Trigger_Sync(this);
    if (accessoryTrigger) accessoryTrigger->Set_Trigger_Sync(this);
    if (keyTrigger) keyTrigger->Set_Trigger_Sync(this);
    StartCoroutine(FirstPass());
}

engine::Routine TriggersSynchronizer::FirstPass() {
    // Waiting for the end of the frame lets the scene's other objects start first; the pass itself
    // then runs in a later Update.
    co_await engine::WaitForEndOfFrame();
    Trigger_Events();
}

void TriggersSynchronizer::Update() {
    // One panel at a time: a reward waits for the scene's tutorial to end.
    if (!canTriggerEvents || Tutorial_Handler::isPlayingTutorial) return;
    canTriggerEvents = false;
    if (!isEventUpcoming_ && achivementTrigger) achivementTrigger->Trigger_Achievement();
    if (!isEventUpcoming_ && accessoryTrigger) accessoryTrigger->Trigger_Accessory();
    if (!isEventUpcoming_ && keyTrigger) keyTrigger->Trigger_Key();
    Spawn_Next_Event_Trigger();
}

void TriggersSynchronizer::Add_Achivement_To_Be_Spawn_Index(uint8_t index) {
    achievementsToBeSpawn.push_back(index);
    isEventUpcoming_ = true;
}

void TriggersSynchronizer::Add_Accessory_To_Be_Spawn_Index(uint8_t index) {
    accessoryToBeSpawn.push_back(index);
    isEventUpcoming_ = true;
}

void TriggersSynchronizer::Add_Key_To_Be_Spawn_Index(uint8_t index) {
    keysToBeSpawn.push_back(index);
    isEventUpcoming_ = true;
}

void TriggersSynchronizer::Spawn_Next_Event_Trigger() {
    // Cleared even when nothing is spawned, or the next pass would skip all three triggers.
    isEventUpcoming_ = false;
    if (!achievementsToBeSpawn.empty()) {
        // The number leaves the queue before its template is looked up, so a missing panel does
        // not block those behind it.
        const uint8_t index = PopFront(achievementsToBeSpawn);
        if (achivementTrigger) Spawn(achivementTrigger->achievementCanvases, index, "achievement");
    } else if (!accessoryToBeSpawn.empty()) {
        const uint8_t index = PopFront(accessoryToBeSpawn);
        if (accessoryTrigger) Spawn(accessoryTrigger->accessoryCanvases, index, "accessory");
    } else if (!keysToBeSpawn.empty()) {
        const uint8_t index = PopFront(keysToBeSpawn);
        if (keyTrigger) Spawn(keyTrigger->keysCanvases, index, "key");
    }
}

}  // namespace rubo
