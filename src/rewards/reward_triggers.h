// The three reward triggers of a scene: each holds the panel templates of its rewards (index =
// reward) and queues on the scene's synchronizer what the child record says is due.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rubo {

class TriggersSynchronizer;

class Reward_Trigger : public engine::Behaviour {
public:
    engine::Ref<TriggersSynchronizer> tirggerSync;
    void Set_Trigger_Sync(TriggersSynchronizer* sync);
};

class AchievementTrigger : public Reward_Trigger {
public:
    std::vector<engine::Prefab> achievementCanvases;  // 12, index = achievement reference
    void Trigger_Achievement();
    bool Achievement_Found(const std::string& achievement) const;
    bool Dictionary_Found(const std::string& word) const;
};

class Accessory_Trigger : public Reward_Trigger {
public:
    std::vector<engine::Prefab> accessoryCanvases;  // 5, each with its Accessory_Canvas
    void Trigger_Accessory();
    bool Trigger_Found(const std::string& upperAccessoryValue) const;
    // The upper-body accessory of each set, read from the templates.
    std::vector<int> Upper_Refs() const;
};

class KeyTrigger : public Reward_Trigger {
public:
    std::vector<engine::Prefab> keysCanvases;  // 3
    void Trigger_Key();
    bool Key_Found(const std::string& key) const;
};

}  // namespace rubo
