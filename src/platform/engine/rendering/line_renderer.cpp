/*
 * Turns lists of world points into flat screen-space strips of triangles. Both renderers build
 * parallel lists of positions, widths and colours, one entry per point; DrawStrip projects them
 * and BuildStrip makes the vertices. A line spreads its width and colour by distance along the
 * path, a trail by the age of each point. Trail points are recorded in LateUpdate, and expire both
 * there and in Draw.
 */
#include "platform/engine/rendering/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace engine {

namespace {

// Fan of triangles around `centre` from angle a0 to a1 (radians), `segments` pieces.
void AddFan(std::vector<DrawVertex>& out, const StripPoint& p, float a0, float a1, int segments) {
    // Both angles come from the index, not from a running sum, so each piece ends at the angle
    // where the next begins and no crack opens.
    for (int k = 0; k < segments; ++k) {
        float t0 = a0 + (a1 - a0) * k / segments, t1 = a0 + (a1 - a0) * (k + 1) / segments;
        Vector2 e0{std::cos(t0) * p.halfWidth, std::sin(t0) * p.halfWidth};
        Vector2 e1{std::cos(t1) * p.halfWidth, std::sin(t1) * p.halfWidth};
        out.insert(out.end(), {{p.position, p.color, {}},
                               {p.position + e0, p.color, {}},
                               {p.position + e1, p.color, {}}});
    }
}

// Fractions of the total length at each point (0 at the first, 1 at the last).
std::vector<float> LengthFractions(const std::vector<Vector3>& pts) {
    // Points at x = 0, 3 and 4 have running lengths 0, 3 and 4, so their fractions are 0, 0.75 and
    // 1.
    std::vector<float> f(pts.size(), 0);
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        total += Vector3::Distance(pts[i - 1], pts[i]);
        f[i] = total;
    }
    // When all points coincide the total is 0, so the index is used instead of dividing by it:
    // three equal points get 0, 0.5 and 1.
    for (size_t i = 0; i < pts.size(); ++i)
        f[i] = total > 0 ? f[i] / total : (pts.size() > 1 ? float(i) / (pts.size() - 1) : 0);
    return f;
}

// Projects the points and adds the strip to the view. Needs two points, or one with caps.
void DrawStrip(WorldView& view, const std::vector<Vector3>& world, const std::vector<float>& widths,
               const std::vector<Color>& colors, int caps, int sortingOrder,
               const std::string& source) {
    if (world.size() < (caps > 0 ? 1u : 2u)) return;
    std::vector<StripPoint> strip;
    float depthSum = 0;
    for (size_t i = 0; i < world.size(); ++i) {
        auto p = view.Project(world[i]);
        // One point outside the near or far plane drops the whole strip; it is not cut at the
        // plane.
        if (!p.inFront) return;
        depthSum += p.depth;
        // The width is scaled at each point's own depth, so a perspective camera narrows the far
        // end. Both widths and colors need an entry for each world point.
        strip.push_back({p.screen, 0.5f * widths[i] * view.PixelsPerUnit(world[i]), colors[i]});
    }
    DrawCommand cmd = BuildStrip(strip, caps, source);
    if (!cmd.vertices.empty())
        view.Add(sortingOrder, depthSum / static_cast<float>(world.size()), std::move(cmd));
}

}  // namespace

DrawCommand BuildStrip(const std::vector<StripPoint>& pts, int capVertices, std::string source) {
    DrawCommand cmd;
    cmd.source = std::move(source);
    if (pts.empty()) return cmd;
    // The extra vertices split the half circle: 2 of them give 3 pieces of 60 degrees.
    int capSegments = capVertices > 0 ? capVertices + 1 : 0;
    // Points that share one screen position give the strip no direction, so only a disc can be
    // drawn, and without caps nothing.
    if (pts.size() == 1 || std::all_of(pts.begin(), pts.end(), [&](const StripPoint& p) {
            return p.position == pts.front().position;
        })) {
        if (capSegments) AddFan(cmd.vertices, pts.front(), 0, 2 * Mathf::PI, 2 * capSegments);
        return cmd;
    }
    auto vertex = [](Vector2 p, Color c) { return DrawVertex{p, c, {0, 0}}; };
    // A zero vector means that no segment has been seen yet; the tests below rely on it.
    Vector2 prevNormal, firstDir, lastDir;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const StripPoint& a = pts[i];
        const StripPoint& b = pts[i + 1];
        Vector2 dir = (b.position - a.position).normalized();
        // A repeated point is skipped without touching prevNormal, so the next real segment still
        // joins the last one drawn.
        if (dir.sqrMagnitude() == 0) continue;
        if (firstDir.sqrMagnitude() == 0) firstDir = dir;
        lastDir = dir;
        Vector2 n{-dir.y, dir.x};
        Vector2 a0 = a.position - n * a.halfWidth, a1 = a.position + n * a.halfWidth;
        Vector2 b0 = b.position - n * b.halfWidth, b1 = b.position + n * b.halfWidth;
        cmd.vertices.insert(cmd.vertices.end(),
                            {vertex(a0, a.color), vertex(a1, a.color), vertex(b1, b.color),
                             vertex(a0, a.color), vertex(b1, b.color), vertex(b0, b.color)});
        // Fill the wedge left open at a bend on either side.
        if (prevNormal.sqrMagnitude() > 0) {
            // Only the outer side of a bend has a gap. Filling both sides avoids testing which way
            // the line turns.
            Vector2 c = a.position;
            float w = a.halfWidth;
            cmd.vertices.insert(cmd.vertices.end(),
                                {vertex(c, a.color), vertex(c + prevNormal * w, a.color),
                                 vertex(c + n * w, a.color), vertex(c, a.color),
                                 vertex(c - prevNormal * w, a.color), vertex(c - n * w, a.color)});
        }
        prevNormal = n;
    }
    if (capSegments) {
        // The start cap covers the half circle behind the first direction and the end cap the half
        // ahead of the last. For a line running along +x the start cap goes from 90 to 270
        // degrees.
        float start = std::atan2(firstDir.y, firstDir.x), end = std::atan2(lastDir.y, lastDir.x);
        AddFan(cmd.vertices, pts.front(), start + Mathf::PI / 2, start + 3 * Mathf::PI / 2,
               capSegments);
        AddFan(cmd.vertices, pts.back(), end - Mathf::PI / 2, end + Mathf::PI / 2, capSegments);
    }
    return cmd;
}

// An index outside the list is ignored and never grows it, so the count must be set first.
void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vector3{};
}

void LineRenderer::Draw(WorldView& view) {
    if (positions.empty()) return;
    std::vector<Vector3> world = positions;
    if (!useWorldSpace)
        for (auto& p : world) p = transform()->TransformPoint(p);
    // Repeating the first point makes the closing side count towards the length: a unit square
    // gets fractions 0, 0.25, 0.5, 0.75 and 1.
    if (loop) world.push_back(world.front());
    std::vector<float> fractions = LengthFractions(world), widths;
    std::vector<Color> colors;
    for (float f : fractions) {
        widths.push_back(Mathf::Lerp(startWidth, endWidth, f));
        colors.push_back(Color::Lerp(startColor, endColor, f));
    }
    DrawStrip(view, world, widths, colors, numCapVertices, sortingOrder, SourceName());
}

// Points are stored in time order, so the loop can stop at the first one young enough to stay.
void TrailRenderer::Expire() {
    float now = Time::time();
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    Expire();
    if (!emitting) return;
    Vector3 here = transform()->position();
    // The distance is measured from the last recorded point, not the last frame, so slow movement
    // adds up until it reaches the minimum.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, Time::time()});
}

void TrailRenderer::Draw(WorldView& view) {
    // Expiring again here keeps the ages computed below from exceeding 1, even if time has passed
    // since LateUpdate.
    Expire();
    std::vector<Vector3> world;
    std::vector<float> ages;
    float now = Time::time();
    for (const Point& p : points_) {
        world.push_back(p.position);
        ages.push_back(time > 0 ? (now - p.time) / time : 1.0f);
    }
    // The head follows the object between recorded points.
    if (emitting && !points_.empty()) {
        // The extra head point has age 0 and so gets the start width and colour. It is left out
        // when the object has not moved, which keeps a lone point a dot.
        Vector3 here = transform()->position();
        if (Vector3::Distance(points_.back().position, here) > 0) {
            world.push_back(here);
            ages.push_back(0);
        }
    }
    if (world.empty()) return;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (float age : ages) {
        widths.push_back(Mathf::Lerp(startWidth, endWidth, age));
        colors.push_back(Color::Lerp(startColor, endColor, age));
    }
    DrawStrip(view, world, widths, colors, numCapVertices, sortingOrder, SourceName());
}

}  // namespace engine
