// The pieces both game scene templates build their screens from: the app's pictures, round
// buttons, panels over a dim backdrop, the row of result stars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/ui_builders.h"

namespace rubo {

// A picture of the app's list (content/art/pictures.txt).
std::shared_ptr<engine::Sprite> Game_Picture(const std::string& name);

// A square button showing the app's picture `picture`, `size` wide.
engine::Button* Game_Round_Button(engine::ui::Parent parent, const std::string& name,
                                  const std::string& picture, engine::Vector2 pos, float size);

// A panel over a dim backdrop covering the screen, hidden until opened; its card
// "<name>/<cardName>" of `size` shows the app's picture `card` and holds taps.
engine::GameObject* Game_Panel(engine::ui::Parent parent, const std::string& name,
                               engine::Vector2 size, const std::string& card = "panel_white",
                               const std::string& cardName = "Card");

// The three stars of a result on `parent` ("StarFrame<n>" and the hidden "Star<n>", the first on
// the right); the filled stars are appended to `stars`.
void Add_Result_Stars(engine::Transform* parent,
                      std::vector<engine::Ref<engine::GameObject>>& stars);

}  // namespace rubo
