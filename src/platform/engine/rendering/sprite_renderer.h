// SpriteRenderer: a sprite drawn as a textured quad in the world, sized by the sprite's
// pixels-per-unit and the object's scale, placed by the sprite's pivot.
#pragma once

#include <memory>

#include "platform/engine/rendering/renderer.h"
#include "platform/engine/texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // World-space corners (bottom-left, top-left, top-right, bottom-right); false without a
    // sprite.
    bool WorldCorners(Vector3 corners[4]) const;

    void Draw(WorldView& view) override;
};

}  // namespace engine
