// MeshRenderer: a primitive solid (quad, cube, sphere, cylinder) drawn with flat faces, in a
// colour or a texture, lit by the scene's directional lights (Lambert) or unlit. Light: a
// directional light shining along its object's forward axis.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/rendering/renderer.h"
#include "platform/engine/texture.h"

namespace engine {

enum class PrimitiveType { Quad, Cube, Sphere, Cylinder };
enum class Shading { Lambert, Unlit };

// Triangles of a primitive in its local space (unit size: quad and cube of side 1 centred on
// the origin, sphere of diameter 1, cylinder of height 2 and radius 0.5 along y; the quad
// faces -z).
struct MeshTriangle {
    Vector3 v[3];
    Vector2 uv[3];
};
const std::vector<MeshTriangle>& PrimitiveMesh(PrimitiveType type);

enum class LightType { Directional };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;

    // The direction light travels in (the object's forward axis).
    Vector3 direction() const;

    Light() = default;
    Light(const Light&) = default;
    ~Light() override;

    void OnEnable() override;
    void OnDisable() override;
    static std::vector<Light*> activeLights();
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType t, Color c = Color::white()) : primitive(t), color(c) {}

    PrimitiveType primitive = PrimitiveType::Cube;
    Color color = Color::white();
    std::shared_ptr<Texture2D> texture;
    Vector2 textureScale{1, 1};  // tiling
    Vector2 textureOffset{0, 0};
    Shading shading = Shading::Lambert;

    // The colour a face with world normal `normal` gets from ambient and directional light.
    Color ShadeFace(Vector3 normal) const { return ShadeFace(normal, Light::activeLights()); }
    Color ShadeFace(Vector3 normal, const std::vector<Light*>& lights) const;

    // The texture as drawn: with tiling or offset, a copy resampled so the face's 0..1
    // coordinates cover the tiles (backends clamp coordinates, they do not wrap them). A
    // repeating texture of a few tiles is not resampled: each face is cut into one piece per
    // tile, with coordinates inside 0..1, so scrolling it only moves coordinates.
    std::shared_ptr<Texture2D> DrawnTexture();
    bool ScrollsByCoordinates() const;

    void Draw(WorldView& view) override;

private:
    // Cuts a convex face (its vertices in order) at the tile edges of the repeating texture.
    void AddTiledPieces(WorldView& view, float depth, const DrawCommand& face);
    struct TiledCache {
        const Texture2D* source = nullptr;
        uint64_t version = 0;
        Vector2 scale, offset;
        std::shared_ptr<Texture2D> texture;
    };
    TiledCache tiled_;
};

}  // namespace engine
