// The level map's road: one vector picture a chunk, a smooth road through the chunk's nodes in
// path order (right to left), entering and leaving at the chunk's sides where the neighbouring
// chunks' roads meet it, so the road runs unbroken under every node of the map.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "map/data/map_nodes.h"
#include "platform/engine/math.h"
#include "platform/engine/texture.h"

namespace rubo::scenes {

// The road's points of every chunk, in chunk pixels from the chunk's centre (y up): a point
// beyond the right side, the chunk's nodes in path order, a point beyond the left side. Where
// two chunks meet, both sides' points are at the same height (halfway between the last node
// before the seam and the first after it); a chunk without nodes joins its neighbours.
std::vector<std::vector<engine::Vector2>> Road_Points_By_Chunk(const Map_Node_Table& table,
                                                               float chunkWidth);

// The point a fraction `t` of the way along the road from one of its points to the next (the
// road is level at each point and bends between them), for what is placed along it.
engine::Vector2 Road_Point_Between(engine::Vector2 from, engine::Vector2 to, float t);

// The road through `points` as an SVG document of a `width` x `height` chunk, drawn at half that
// size in pixels (the renderer draws it again at the size it takes on screen); `style` picks the
// road's colours, one set a landscape (the chunk's picture).
std::string Map_Road_Svg(const std::vector<engine::Vector2>& points, float width, float height,
                         int style);

// The road picture of a chunk; nullptr (logged) when it cannot be drawn. Its texture's own
// pixels are a small preview (an eighth of the chunk): the renderer draws the road from its
// vector art at the size it takes on screen, for the chunks on screen only, so opening the map
// draws no road at full size.
std::shared_ptr<engine::Sprite> Map_Road_Sprite(const std::vector<engine::Vector2>& points,
                                                float width, float height, int style,
                                                const std::string& name);

}  // namespace rubo::scenes
