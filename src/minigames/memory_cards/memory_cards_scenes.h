// The bundle scenes of the memory cards: its menu and its play scene.
#pragma once

namespace rubo::minigames::memory_cards {

void RegisterScenes();

}  // namespace rubo::minigames::memory_cards
