/*
 * Builds the primitives once as triangle lists and draws them with one flat shade per triangle.
 * Draw takes each triangle to world space, drops those facing away, shades and projects the rest
 * and adds them to the view. A tiled or shifted texture takes one of two routes, chosen by
 * ScrollsByCoordinates: AddTiledPieces cuts the faces at tile edges, or DrawnTexture resamples a
 * copy and caches it in tiled_. Lights keep themselves in a shared list while enabled, and
 * ShadeFace sums those that are active.
 */
#include "platform/engine/rendering/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace engine {

namespace {

// The list is created on first use, so it exists whenever a light first registers. It does not own
// the lights; each must take itself out before its memory goes.
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}

void AddQuadFace(std::vector<MeshTriangle>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // a..d counter-clockwise seen from outside: a bottom-left, b top-left, c top-right, d
    // bottom-right of the face's texture.
    out.push_back({{a, b, c}, {{0, 0}, {0, 1}, {1, 1}}});
    // Draw depends on this order: the two triangles are a, b, c and a, c, d, so the last vertex of
    // the second one completes the four corners of the face.
    out.push_back({{a, c, d}, {{0, 0}, {1, 1}, {1, 0}}});
}

std::vector<MeshTriangle> MakeQuad() {
    std::vector<MeshTriangle> t;
    AddQuadFace(t, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    return t;
}

std::vector<MeshTriangle> MakeCube() {
    std::vector<MeshTriangle> t;
    const float h = 0.5f;
    AddQuadFace(t, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // front (-z)
    AddQuadFace(t, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // back
    AddQuadFace(t, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // left
    AddQuadFace(t, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // right
    AddQuadFace(t, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top
    AddQuadFace(t, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // bottom
    return t;
}

std::vector<MeshTriangle> MakeSphere() {
    const int rings = 10, segments = 16;
    auto at = [&](int ring, int seg) {
        // Latitude runs from -90 degrees at ring 0, the bottom pole, through 0 at ring 5 to 90 at
        // ring 10.
        float lat = Mathf::PI * (float(ring) / rings - 0.5f);
        float lon = 2 * Mathf::PI * float(seg) / segments;
        return Vector3{0.5f * std::cos(lat) * std::cos(lon), 0.5f * std::sin(lat),
                       0.5f * std::cos(lat) * std::sin(lon)};
    };
    auto uv = [&](int ring, int seg) {
        // Segment 16 lies where segment 0 does but has u = 1 instead of 0, so the last column does
        // not run the texture backwards.
        return Vector2{float(seg) / segments, float(ring) / rings};
    };
    std::vector<MeshTriangle> t;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vector3 a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
            // At a pole the four-cornered patch shrinks to a triangle. In the bottom ring a and d
            // coincide, in the top ring b and c do, and the half that would have no area is left
            // out.
            if (r > 0) t.push_back({{a, c, d}, {uv(r, s), uv(r + 1, s + 1), uv(r, s + 1)}});
            if (r < rings - 1) t.push_back({{a, b, c}, {uv(r, s), uv(r + 1, s), uv(r + 1, s + 1)}});
        }
    return t;
}

std::vector<MeshTriangle> MakeCylinder() {
    const int segments = 16;
    std::vector<MeshTriangle> t;
    auto rim = [&](int seg, float y) {
        float a = 2 * Mathf::PI * float(seg) / segments;
        return Vector3{0.5f * std::cos(a), y, 0.5f * std::sin(a)};
    };
    // Each segment gives two side triangles and one for each end, 64 in all. The ends are fans
    // around the axis.
    for (int s = 0; s < segments; ++s) {
        float u0 = float(s) / segments, u1 = float(s + 1) / segments;
        Vector3 a = rim(s, -1), b = rim(s, 1), c = rim(s + 1, 1), d = rim(s + 1, -1);
        t.push_back({{a, b, c}, {{u0, 0}, {u0, 1}, {u1, 1}}});
        t.push_back({{a, c, d}, {{u0, 0}, {u1, 1}, {u1, 0}}});
        t.push_back({{{0, 1, 0}, c, b}, {{0.5f, 0.5f}, {u1, 1}, {u0, 1}}});
        t.push_back({{{0, -1, 0}, a, d}, {{0.5f, 0.5f}, {u0, 0}, {u1, 0}}});
    }
    return t;
}

}  // namespace

const std::vector<MeshTriangle>& PrimitiveMesh(PrimitiveType type) {
    // All four meshes are built on the first call and kept until the program ends, so the returned
    // reference stays valid.
    static const std::vector<MeshTriangle> quad = MakeQuad(), cube = MakeCube(),
                                           sphere = MakeSphere(), cylinder = MakeCylinder();
    switch (type) {
        case PrimitiveType::Quad:
            return quad;
        case PrimitiveType::Cube:
            return cube;
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::Cylinder:
            return cylinder;
    }
    return cube;
}

Color MeshRenderer::ShadeFace(Vector3 normal, const std::vector<Light*>& lights) const {
    if (shading == Shading::Unlit) return color;
    Color light = RenderSettings::ambientLight;
    for (Light* l : lights) {
        // The normal must have unit length. Light falling straight onto the face gives 1, at 60
        // degrees from the normal 0.5, and from behind 0 rather than a negative amount.
        float lambert = std::max(0.0f, Vector3::Dot(normal, -l->direction()));
        light.r += l->color.r * l->intensity * lambert;
        light.g += l->color.g * l->intensity * lambert;
        light.b += l->color.b * l->intensity * lambert;
    }
    // Clamping comes after the sum, so several lights can saturate a channel. Ambient 0.35 plus a
    // white light of intensity 1 at 0.5 gives 0.85 of the colour. Alpha is not lit.
    return {Mathf::Clamp01(color.r * light.r), Mathf::Clamp01(color.g * light.g),
            Mathf::Clamp01(color.b * light.b), color.a};
}

std::shared_ptr<Texture2D> MeshRenderer::DrawnTexture() {
    if (!texture || (textureScale == Vector2{1, 1} && textureOffset == Vector2{0, 0}))
        return texture;
    TiledCache& c = tiled_;
    // The copy is reused only while the source, its version, the scale and the offset all match,
    // so an offset that changes each frame rebuilds it each frame.
    if (c.texture && c.source == texture.get() && c.version == texture->version() &&
        c.scale == textureScale && c.offset == textureOffset)
        return c.texture;
    const int maxSide = 2048;
    // Sizes the copy for whole tiles: 64 pixels at scale 2.5 become 3 tiles, or 192 pixels. The
    // small margin stops a scale of 2.00001 from counting as 3, and a scale below 1 keeps the
    // source size.
    auto side = [&](int n, float scale) {
        float tiles = std::max(1.0f, std::ceil(std::fabs(scale) - 1e-4f));
        return std::clamp(static_cast<int>(n * tiles), 1, maxSide);
    };
    int w = side(texture->width(), textureScale.x), h = side(texture->height(), textureScale.y);
    auto out = std::make_shared<Texture2D>(w, h);
    out->name = texture->name;
    out->filterMode = texture->filterMode;
    bool repeat = texture->wrapMode == TextureWrapMode::Repeat;
    // Subtracting the floor also wraps negative values: -0.25 becomes 0.75. Without repeat, the
    // edge pixels stretch outwards.
    auto wrap = [&](float t) { return repeat ? t - std::floor(t) : Mathf::Clamp01(t); };
    for (int y = 0; y < h; ++y) {
        float v = wrap((y + 0.5f) / h * textureScale.y + textureOffset.y);
        int sy = std::min(static_cast<int>(v * texture->height()), texture->height() - 1);
        for (int x = 0; x < w; ++x) {
            // Half a pixel is added to sample at pixel centres. A source 2 pixels wide at scale 2
            // gives a copy 4 wide that reads columns 0, 1, 0, 1.
            float u = wrap((x + 0.5f) / w * textureScale.x + textureOffset.x);
            // A clamped coordinate can be exactly 1, which would index one column past the last.
            int sx = std::min(static_cast<int>(u * texture->width()), texture->width() - 1);
            out->SetPixel32(x, y, texture->GetPixel32(sx, sy));
        }
    }
    c = {texture.get(), texture->version(), textureScale, textureOffset, out};
    return out;
}

namespace {

struct PieceVertex {
    Vector2 screen;
    Vector2 uv;
};

// Keeps the part of a convex polygon where uv[axis] is at least (or at most) `k`.
std::vector<PieceVertex> ClipUv(const std::vector<PieceVertex>& poly, int axis, float k,
                                bool keepAbove) {
    std::vector<PieceVertex> out;
    auto inside = [&](const PieceVertex& p) {
        float c = axis == 0 ? p.uv.x : p.uv.y;
        return keepAbove ? c >= k : c <= k;
    };
    // Walks the edges, the last one leading back to the first corner, keeping inside corners and
    // adding a point where an edge crosses the limit. An empty polygon gives an empty result.
    for (size_t i = 0; i < poly.size(); ++i) {
        const PieceVertex &a = poly[i], &b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            float ca = axis == 0 ? a.uv.x : a.uv.y, cb = axis == 0 ? b.uv.x : b.uv.y;
            // The ends lie on different sides of k, so cb - ca is not zero. An edge from 0.5 to
            // 1.5 cut at 1 gives t = 0.5, and the screen position moves by the same share.
            float t = (k - ca) / (cb - ca);
            out.push_back({a.screen + (b.screen - a.screen) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}

constexpr int kMaxTileCells = 256;

}  // namespace

bool MeshRenderer::ScrollsByCoordinates() const {
    if (!texture || texture->wrapMode != TextureWrapMode::Repeat) return false;
    if (textureScale == Vector2{1, 1} && textureOffset == Vector2{0, 0}) return false;
    // Estimates the tiles a face touches, adding one per axis because an offset can leave partial
    // tiles at both ends. A scale of 15 by 15 gives 16 * 16 = 256, which just passes; infinite or
    // NaN scales are refused.
    float cells = (std::fabs(textureScale.x) + 1) * (std::fabs(textureScale.y) + 1);
    return std::isfinite(cells) && cells <= kMaxTileCells;
}

void MeshRenderer::AddTiledPieces(WorldView& view, float depth, const DrawCommand& face) {
    // Corners are moved into pattern coordinates, where each whole number is a tile edge. The face
    // needs at least one vertex, as the first one seeds the range and supplies the shade.
    std::vector<PieceVertex> tri;
    for (const DrawVertex& v : face.vertices)
        tri.push_back({v.position,
                       {v.uv.x * textureScale.x + textureOffset.x,
                        v.uv.y * textureScale.y + textureOffset.y}});
    auto range = [&](int axis) {
        auto c = [axis](const PieceVertex& p) { return axis == 0 ? p.uv.x : p.uv.y; };
        float lo = c(tri[0]), hi = lo;
        for (auto& p : tri) lo = std::min(lo, c(p)), hi = std::max(hi, c(p));
        // Coordinates from 0.25 to 2.25 give 0 and 3, so tiles 0, 1 and 2 are visited. If both
        // ends are the same whole number, the loops below still visit one tile.
        return std::pair{static_cast<int>(std::floor(lo)), static_cast<int>(std::ceil(hi))};
    };
    auto [u0, u1] = range(0);
    auto [v0, v1] = range(1);
    const Color shade = face.vertices[0].color;
    // Each whole tile of the pattern becomes its own piece with coordinates inside 0..1.
    for (int cu = u0; cu < std::max(u1, u0 + 1); ++cu)
        for (int cv = v0; cv < std::max(v1, v0 + 1); ++cv) {
            // Four cuts leave the part of the face inside this tile. It stays convex, which the
            // triangle fan below needs.
            auto poly = ClipUv(tri, 0, float(cu), true);
            poly = ClipUv(poly, 0, float(cu + 1), false);
            poly = ClipUv(poly, 1, float(cv), true);
            poly = ClipUv(poly, 1, float(cv + 1), false);
            // The tile lies in the bounding range but misses the face itself.
            if (poly.size() < 3) continue;
            DrawCommand piece;
            piece.source = face.source;
            piece.texture = texture;
            for (size_t i = 1; i + 1 < poly.size(); ++i)
                for (const PieceVertex* p : {&poly[0], &poly[i], &poly[i + 1]})
                    piece.vertices.push_back(
                        {p->screen, shade, {p->uv.x - float(cu), p->uv.y - float(cv)}});
            view.Add(sortingOrder, depth, std::move(piece));
        }
}

void MeshRenderer::Draw(WorldView& view) {
    const Transform* t = transform();
    Vector3 centre = t->position();
    bool flat = primitive == PrimitiveType::Quad;
    std::string source = SourceName();
    // Collected once for the whole mesh, since the list is built anew on each call.
    std::vector<Light*> lights = Light::activeLights();
    const bool byCoordinates = ScrollsByCoordinates();
    std::shared_ptr<Texture2D> drawn = byCoordinates ? texture : DrawnTexture();
    // Quads and cubes are made of faces of two triangles: cut into tiles as one polygon, so
    // each tile piece is a plain rectangle on a face that faces the screen.
    const bool pairedFaces = primitive == PrimitiveType::Quad || primitive == PrimitiveType::Cube;
    DrawCommand firstHalf;
    bool haveHalf = false;
    float firstHalfDepth = 0;
    auto flushHalf = [&] {  // a half whose partner was not drawn goes alone
        if (haveHalf) AddTiledPieces(view, firstHalfDepth, firstHalf);
        haveHalf = false;
    };
    size_t index = 0;
    for (const MeshTriangle& tri : PrimitiveMesh(primitive)) {
        // Counting in the loop head keeps the pairing right even when a triangle is skipped by one
        // of the continues below.
        const bool secondHalf = index++ % 2 == 1;
        if (!secondHalf) flushHalf();
        Vector3 w[3];
        for (int i = 0; i < 3; ++i) w[i] = t->TransformPoint(tri.v[i]);
        Vector3 mid = (w[0] + w[1] + w[2]) / 3.0f;
        Vector3 normal = Vector3::Cross(w[1] - w[0], w[2] - w[0]).normalized();
        // A triangle flattened by a zero scale has no normal to light or to face the camera with.
        if (normal.sqrMagnitude() == 0) continue;
        // Orthographic view rays are parallel, so one direction serves every triangle; in
        // perspective it depends on where the triangle is.
        Vector3 toEye =
            view.camera().orthographic ? -view.cameraForward() : view.cameraPosition() - mid;
        if (flat) {
            // A quad shows both sides, lit on the side that faces the camera.
            if (Vector3::Dot(normal, toEye) < 0) normal = -normal;
        } else {
            // The primitives are convex around their centre: the outward normal points away
            // from it, whatever the winding after a mirroring scale.
            if (Vector3::Dot(normal, mid - centre) < 0) normal = -normal;
            // On a convex solid the faces turned towards the eye never cover one another, so
            // dropping the others is enough to show it correctly.
            if (Vector3::Dot(normal, toEye) <= 0) continue;
        }
        DrawCommand cmd;
        cmd.source = source;
        cmd.texture = drawn;
        Color shade = ShadeFace(normal, lights);
        for (int i = 0; i < 3; ++i) {
            auto p = view.Project(w[i]);
            // One corner outside the near or far plane drops the whole triangle; the emptied list
            // signals this after the loop.
            if (!p.inFront) {
                cmd.vertices.clear();
                break;
            }
            cmd.vertices.push_back({p.screen, shade, tri.uv[i]});
        }
        if (cmd.vertices.empty()) continue;
        if (byCoordinates && pairedFaces && !secondHalf) {
            firstHalf = std::move(cmd);
            haveHalf = true;
            firstHalfDepth = view.Project(mid).depth;
            continue;
        }
        if (byCoordinates && pairedFaces && haveHalf) {
            // The face's corners in order: the first half's three and the second's last.
            firstHalf.vertices.push_back(cmd.vertices[2]);
            AddTiledPieces(view, view.Project(mid).depth, firstHalf);
            haveHalf = false;
        } else if (byCoordinates) {
            // Reached by spheres and cylinders, and by a second half whose first half was not
            // drawn.
            AddTiledPieces(view, view.Project(mid).depth, cmd);
        } else {
            view.Add(sortingOrder, view.Project(mid).depth, std::move(cmd));
        }
    }
    // The loop flushes only when the next pair starts, so a first half left over from the final
    // face must go out here.
    flushHalf();
}

Vector3 Light::direction() const {
    return transform()->forward().normalized();
}

// Leaves the shared list even if the light was never disabled, so no dangling pointer stays there.
// Doing it twice does no harm.
Light::~Light() {
    OnDisable();
}

void Light::OnEnable() {
    // A second entry would make the light count twice in ShadeFace.
    if (std::find(Lights().begin(), Lights().end(), this) == Lights().end())
        Lights().push_back(this);
}

void Light::OnDisable() {
    auto& l = Lights();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

std::vector<Light*> Light::activeLights() {
    std::vector<Light*> out;
    for (Light* l : Lights())
        if (!l->destroyed() && l->isActiveAndEnabled()) out.push_back(l);
    return out;
}

}  // namespace engine
