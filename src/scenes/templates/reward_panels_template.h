// The reward passes of a scene: the synchronizer with its three triggers and their panel
// templates (12 achievements, 5 accessory sets, 3 keys), each panel with its picture, its
// Arabic text spoken at the reveal, and a button that dismisses it.
#pragma once

#include "rewards/triggers_synchronizer.h"

namespace rubo::scenes {

// Makes "RewardTriggers" in the scene being built.
TriggersSynchronizer* BuildRewardTriggers();

}  // namespace rubo::scenes
