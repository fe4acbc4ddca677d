// The word game's bundle scenes: its menu (levels only) and its play scene with the word
// completer, on the shared game template.
#pragma once

namespace rubo::minigames::guess_the_word {

void RegisterScenes();

}  // namespace rubo::minigames::guess_the_word
