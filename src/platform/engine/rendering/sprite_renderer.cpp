/*
 * Draws a sprite as one quad: the corners come from its size and pivot through the object's
 * transform, are projected by the view, and are added as a single piece with matching texture
 * coordinates.
 */
#include "platform/engine/rendering/sprite_renderer.h"

#include "platform/engine/transform.h"

namespace engine {

bool SpriteRenderer::WorldCorners(Vector3 corners[4]) const {
    if (!sprite) return false;
    Vector2 size = sprite->size();
    Vector2 pivot = sprite->pivot();
    // The pivot is a fraction of the size and lands on the local origin: size 2 by 1 with pivot
    // (0.5, 0) spans x -1 to 1 and y 0 to 1.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    const Transform* t = transform();
    corners[0] = t->TransformPoint({x0, y0, 0});
    corners[1] = t->TransformPoint({x0, y1, 0});
    corners[2] = t->TransformPoint({x1, y1, 0});
    corners[3] = t->TransformPoint({x1, y0, 0});
    return true;
}

void SpriteRenderer::Draw(WorldView& view) {
    Vector3 world[4];
    if (!WorldCorners(world) || color.a <= 0) return;
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) {
        auto p = view.Project(world[i]);
        if (!p.inFront) return;
        screen[i] = p.screen;
    }
    const auto& texture = sprite->texture();
    Rect uv{0, 0, 1, 1};
    if (texture) {
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        Rect r = sprite->rect();
        uv = {r.x / w, r.y / h, r.width / w, r.height / h};
    }
    // A flip starts at the opposite edge and runs backwards: x 0.25, width 0.5 becomes x 0.75,
    // width -0.5.
    if (flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    view.Add(sortingOrder, view.Project(transform()->position()).depth,
             DrawList::MakeQuad(screen, color, texture, uv, SourceName()));
}

}  // namespace engine
