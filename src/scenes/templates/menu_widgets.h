// Widgets the child-facing menus share (the profile menu, the reward panels, the word cards,
// the tutorials, the message panel): the ink and button colours, a caption that takes no taps,
// a rounded card, a coloured button with a white label and a dimmed canvas of its own for a
// template panel.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/templates/scene_basics.h"

namespace rubo::scenes::menu_widgets {

// Ink for texts on light cards; blue and green dark enough for white labels (4.5:1 at least).
inline const engine::Color kInk{0.16f, 0.2f, 0.33f, 1};
inline const engine::Color kBlue{0.08f, 0.4f, 0.75f, 1};
inline const engine::Color kGreen{0.18f, 0.49f, 0.2f, 1};

// The caption of every scene (scene_basics.h): ink, no taps.
using ::rubo::scenes::Label;
// A white card with round corners, of any size: one picture cut in nine, so its corners keep
// their shape.
engine::Image* RoundedCard(engine::ui::Parent parent, const std::string& name, engine::Vector2 pos,
                           engine::Vector2 size);
engine::Button* ColourButton(engine::ui::Parent parent, const std::string& name,
                             const std::string& label, engine::Vector2 pos, engine::Vector2 size,
                             engine::Color color);
// A template whose root is a canvas of its own (1920x1080 reference, `sortingOrder`) over a
// dimmed backdrop that takes the taps behind it.
engine::Prefab DimmedCanvas(const std::string& name, int sortingOrder, float dim);

}  // namespace rubo::scenes::menu_widgets
