// The dictionary's scene data: the word card, the word buttons (on the map a book that
// sparkles beside its map object; in the profile menu the word's own picture) and the words'
// places on the map's regions.
#pragma once

#include <vector>

#include "platform/engine/game_object.h"

namespace rubo::scenes {

engine::Prefab MakeDictionaryCard();

// The button of word `reference`; the map's shows a book and sparkles while addable.
engine::Prefab MakeWordButton(int reference, const engine::Prefab& card, bool onMap);

// Places every word whose region is on the map beside its map object; `chunkRoots` are the
// regions' pictures in order.
void PlaceMapWords(const std::vector<engine::Transform*>& chunkRoots);

}  // namespace rubo::scenes
