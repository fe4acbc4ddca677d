// LineRenderer (a polyline of fixed points) and TrailRenderer (the recent path of a moving
// object, thinning and fading with age). Both are drawn as flat strips facing the camera,
// widths in world units.
#pragma once

#include <deque>
#include <vector>

#include "platform/engine/rendering/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;  // else positions are in the object's local space
    bool loop = false;
    int numCapVertices = 0;  // > 0 rounds both ends with that many extra vertices

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : count); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    void Draw(WorldView& view) override;
};

class TrailRenderer : public Renderer {
public:
    float time = 1.0f;        // seconds a point stays
    float startWidth = 0.2f;  // at the head (the object)
    float endWidth = 0.0f;    // at the oldest point
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;
    int numCapVertices = 0;  // > 0 rounds both ends; a trail of one point is then a dot

    // Drops every point; the trail starts again from the object's current position.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(index).position; }

    void LateUpdate() override;
    void Draw(WorldView& view) override;

private:
    struct Point {
        Vector3 position;
        float time;
    };
    void Expire();
    std::deque<Point> points_;  // oldest first
};

// A strip through screen points; half widths in pixels, one colour per point. With
// `capVertices` > 0 the ends are rounded, and a single point makes a disc.
struct StripPoint {
    Vector2 position;
    float halfWidth;
    Color color;
};
DrawCommand BuildStrip(const std::vector<StripPoint>& points, int capVertices, std::string source);

}  // namespace engine
