// The face challenge's two bundle scenes on the shared game template: the menu with its moving
// background, and the play scene with the level's pack of three stages over a coloured,
// scrolling background.
#pragma once

namespace rubo::minigames::face_challenge {

// Names in the play scene: "Canvas/Board/Pack<level>/Stage0" (the word: "Tray/Tile<n>",
// "Word/Place<p>", "Picture"), "Stage1" ("DropArea", "Option<k>"), "Stage2" ("FullFace"),
// the clocks "Canvas/ClockFace/Clock<stage>", and the drawing in the world ("Drawing<level>").
void RegisterScenes();

}  // namespace rubo::minigames::face_challenge
