// The mascot dressed in picture layers (his body, the lower-body accessory over it, the
// upper-body accessory on his head) and the avatar head of the profile cards (the mascot's
// head with the worn upper-body accessory on top).
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/ui/ui_builders.h"
#include "profile/rubo.h"
#include "profile/sprite_resolver.h"

namespace rubo::scenes {

// A `size` square mascot at `position` with his animator: a gentle idle bob, "NewClothes"
// (a hop and a turn when he redresses) and the "isTalking" parameter.
Rubo* BuildMascot(engine::ui::Parent parent, const std::string& name, engine::Vector2 position,
                  float size);

// The head picture with the accessory layer; the returned selector shows the accessory.
SpriteResolver* MakeAvatarHead(engine::ui::Parent parent, engine::Vector2 position, float size);

}  // namespace rubo::scenes
