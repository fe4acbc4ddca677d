// The labels of game scenes and the world camera of games played in the world.
#pragma once

#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

// The games' ink: dark blue-grey, above 4.5:1 on their light panels and backdrops.
inline const engine::Color kGameInk{0.16f, 0.2f, 0.33f, 1};

// A text that is not a tap target (taps go through it to what lies below).
engine::Text* Game_Label(engine::ui::Parent parent, const std::string& name,
                         const std::string& text, float size, engine::Vector2 pos,
                         engine::Vector2 box, engine::Color color = kGameInk);

// The scene's "Main Camera" (the one its set-up made, else a new scene set-up's in landscape,
// Begin_Scene) looking at the world: tagged "MainCamera", orthographic, at `centre`
// and z -10, showing `halfHeight` world units above and below the centre over `background`.
engine::Camera* Set_Up_World_Camera(engine::Vector2 centre, float halfHeight,
                                    engine::Color background);

}  // namespace rubo
