#include "scenes/map/map_road.h"

#include <array>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/render/svg/svg_picture.h"

namespace rubo::scenes {

using engine::Vector2;

namespace {

// How far beyond a side the road's end points lie, so its rounded ends are off the picture.
constexpr float kBeyondSide = 90;

struct Road_Colours {
    const char* edge;
    const char* fill;
};

// One set a landscape: meadow, fields, seaside, desert, night.
constexpr std::array<Road_Colours, 5> kRoadColours = {{
    {"#C8A97E", "#F1E3C4"},
    {"#B08850", "#EBD3A6"},
    {"#C9A66B", "#FFF1D6"},
    {"#C77C2A", "#FFE0B2"},
    {"#3949AB", "#C5CAE9"},
}};

std::string Num(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
    return buffer;
}

// A smooth curve through the points, in the picture's coordinates (origin top left, y down):
// level at every point and an S-bend between two points, the way a path winds over hills.
std::string SmoothPath(const std::vector<Vector2>& points, float width, float height) {
    std::vector<Vector2> p;
    p.reserve(points.size());
    for (Vector2 q : points) p.push_back({q.x + width / 2, height / 2 - q.y});
    std::string d = "M" + Num(p[0].x) + " " + Num(p[0].y);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const Vector2 from = p[i], to = p[i + 1];
        const float handle = (to.x - from.x) / 2;
        d += "C" + Num(from.x + handle) + " " + Num(from.y) + " " + Num(to.x - handle) + " " +
             Num(to.y) + " " + Num(to.x) + " " + Num(to.y);
    }
    return d;
}

}  // namespace

std::vector<std::vector<Vector2>> Road_Points_By_Chunk(const Map_Node_Table& table,
                                                       float chunkWidth) {
    const int chunks = std::max(1, table.chunkCount);
    std::vector<std::vector<Vector2>> nodes(static_cast<size_t>(chunks));
    for (const Map_Node& n : table.nodes)
        if (n.chunk >= 0 && n.chunk < chunks)
            nodes[static_cast<size_t>(n.chunk)].push_back({n.x, n.y});
    // The height of the road at each seam (seam c: the left side of chunk c), from the nodes on
    // both sides of it; a seam with nodes on one side only takes that side's.
    auto lastBefore = [&](int c) -> const Vector2* {
        for (int k = c; k >= 0; --k)
            if (!nodes[static_cast<size_t>(k)].empty())
                return &nodes[static_cast<size_t>(k)].back();
        return nullptr;
    };
    auto firstAfter = [&](int c) -> const Vector2* {
        for (int k = c; k < chunks; ++k)
            if (!nodes[static_cast<size_t>(k)].empty())
                return &nodes[static_cast<size_t>(k)].front();
        return nullptr;
    };
    auto seamHeight = [&](int c) {
        const Vector2* before = lastBefore(c);
        const Vector2* after = firstAfter(c + 1);
        if (before && after) return (before->y + after->y) / 2;
        if (before) return before->y;
        if (after) return after->y;
        return 0.0f;
    };
    std::vector<std::vector<Vector2>> roads;
    for (int c = 0; c < chunks; ++c) {
        const float right =
            c == 0 ? (nodes[0].empty() ? seamHeight(0) : nodes[0].front().y) : seamHeight(c - 1);
        const float left =
            c == chunks - 1 ? (lastBefore(c) ? lastBefore(c)->y : right) : seamHeight(c);
        std::vector<Vector2> road{{chunkWidth / 2 + kBeyondSide, right}};
        for (Vector2 n : nodes[static_cast<size_t>(c)]) road.push_back(n);
        road.push_back({-chunkWidth / 2 - kBeyondSide, left});
        roads.push_back(std::move(road));
    }
    return roads;
}

Vector2 Road_Point_Between(Vector2 from, Vector2 to, float t) {
    // The Bezier segment of SmoothPath: handles level, half the horizontal distance long.
    const float along = 1.5f * t * (1 - t) + t * t * t;
    const float rise = t * t * (3 - 2 * t);
    return {from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * rise};
}

std::string Map_Road_Svg(const std::vector<Vector2>& points, float width, float height, int style) {
    if (points.size() < 2) return {};
    const Road_Colours& colours = kRoadColours[static_cast<size_t>(style) % kRoadColours.size()];
    const std::string d = SmoothPath(points, width, height);
    auto stroke = [&d](const std::string& paint, const char* widthAndMore) {
        return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + paint + "\" " + widthAndMore +
               " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    };
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width / 2) + "\" height=\"" +
           Num(height / 2) + "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\">" +
           stroke(colours.edge, "stroke-width=\"150\"") +
           stroke(colours.fill, "stroke-width=\"124\"") +
           stroke("#FFFFFF",
                  "stroke-opacity=\"0.35\" stroke-width=\"6\" stroke-dasharray=\"28 34\"") +
           "</svg>\n";
}

std::shared_ptr<engine::Sprite> Map_Road_Sprite(const std::vector<Vector2>& points, float width,
                                                float height, int style, const std::string& name) {
    const std::string document = Map_Road_Svg(points, width, height, style);
    std::string error;
    auto picture = render::SvgPicture::FromBytes(reinterpret_cast<const uint8_t*>(document.data()),
                                                 document.size(), &error);
    auto texture = render::SvgTexture(picture, name, static_cast<int>(width / 8),
                                      static_cast<int>(height / 8));
    if (!texture) {
        engine::Debug::LogError("map road " + name + " not drawn: " + error);
        return nullptr;
    }
    return engine::Sprite::FromTexture(texture);
}

}  // namespace rubo::scenes
