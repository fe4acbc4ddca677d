// The map's road: through every node of its chunk, unbroken where chunks meet, and drawn where
// the nodes stand.
#include "scenes/map/map_road.h"

#include <gtest/gtest.h>

using namespace rubo;
using engine::Vector2;

namespace {

constexpr float kWidth = 1920, kHeight = 1080;

Map_Node Node(int chunk, float x, float y) {
    Map_Node n;
    n.chunk = chunk;
    n.x = x;
    n.y = y;
    return n;
}

TEST(MapRoad, RunsThroughEveryNodeAndMeetsItselfAtEachSeam) {
    Map_Node_Table table;
    table.chunkCount = 4;
    // Chunk 2 has no node: its road joins its neighbours'.
    table.nodes = {Node(0, 420, -120), Node(1, 760, -260), Node(1, 520, -40), Node(3, 100, 60)};
    const auto roads = scenes::Road_Points_By_Chunk(table, kWidth);
    ASSERT_EQ(roads.size(), 4u);
    const std::vector<std::vector<Vector2>> nodes = {
        {{420, -120}}, {{760, -260}, {520, -40}}, {}, {{100, 60}}};
    for (size_t c = 0; c < roads.size(); ++c) {
        SCOPED_TRACE("chunk " + std::to_string(c));
        const auto& road = roads[c];
        ASSERT_EQ(road.size(), nodes[c].size() + 2);
        EXPECT_GT(road.front().x, kWidth / 2) << "starts beyond the right side";
        EXPECT_LT(road.back().x, -kWidth / 2) << "ends beyond the left side";
        for (size_t i = 0; i < nodes[c].size(); ++i) {
            EXPECT_FLOAT_EQ(road[i + 1].x, nodes[c][i].x);
            EXPECT_FLOAT_EQ(road[i + 1].y, nodes[c][i].y);
        }
        if (c + 1 < roads.size()) {
            EXPECT_FLOAT_EQ(road.back().y, roads[c + 1].front().y) << "the seam to the next";
        }
    }
    EXPECT_FLOAT_EQ(roads[0].front().y, -120) << "the path's start is level with its first node";
    EXPECT_FLOAT_EQ(roads[0].back().y, (-120.0f + -260.0f) / 2);
    EXPECT_FLOAT_EQ(roads[2].front().y, (-40.0f + 60.0f) / 2);
    EXPECT_FLOAT_EQ(roads[3].back().y, 60) << "the path's end is level with its last node";
}

TEST(MapRoad, TheDrawnRoadLiesUnderTheNodesAndNowhereFarFromThem) {
    const std::vector<Vector2> road = {{1050, 0}, {400, 200}, {-400, -200}, {-1050, 0}};
    auto sprite = scenes::Map_Road_Sprite(road, kWidth, kHeight, 1, "road");
    ASSERT_NE(sprite, nullptr);
    const auto& texture = *sprite->texture();
    ASSERT_TRUE(texture.vectorArt) << "drawn again at its size on screen";
    EXPECT_LE(texture.width(), kWidth / 8) << "no full-size drawing when the map opens";
    // The road as the screen shows it at half the chunk's size; a chunk point (x right, y up
    // from the centre) in its pixels (bottom row first).
    const int w = static_cast<int>(kWidth / 2), h = static_cast<int>(kHeight / 2);
    const auto shown = texture.vectorArt->Draw(w, h);
    ASSERT_EQ(shown.size(), static_cast<size_t>(w) * h);
    auto at = [&](Vector2 p) {
        const int x = static_cast<int>((p.x + kWidth / 2) / 2);
        const int y = static_cast<int>((p.y + kHeight / 2) / 2);
        return shown[static_cast<size_t>(y) * w + x];
    };
    const engine::Color32 fill{0xEB, 0xD3, 0xA6, 255};  // the fields' road
    // A little above the centre line, which is dashed.
    EXPECT_EQ(at({400, 230}), fill);
    EXPECT_EQ(at({-400, -170}), fill);
    EXPECT_EQ(at({0, 30}), fill) << "between the nodes";
    for (float t : {0.25f, 0.5f, 0.75f}) {
        const Vector2 on = scenes::Road_Point_Between({400, 200}, {-400, -200}, t);
        EXPECT_EQ(at({on.x, on.y + 30}), fill) << "what stands along the road is on it, " << t;
    }
    EXPECT_EQ(at({400, -400}).a, 0);
    EXPECT_EQ(at({-800, 480}).a, 0);
}

}  // namespace
