/*
 * Builds the draw commands of a frame and gathers them from registered producers, layer by layer.
 * The shape helpers fill a DrawCommand and append it to the list that Collect hands to each
 * producer. Text is stored as a request; measuring and rasterising go through a process-wide
 * service, which gives an empty result until one is installed.
 */
#include "platform/engine/draw_list.h"

#include <algorithm>
#include <map>

#include "platform/engine/log.h"

namespace engine {

namespace {
TextService::Impl& Service() {
    static TextService::Impl impl;
    return impl;
}
void WarnOnce() {
    static bool warned = false;
    if (!warned) Debug::LogWarning("no text service installed: text is not drawn");
    warned = true;
}
struct Producers {
    int nextId = 1;
    std::multimap<int, std::pair<int, DrawRegistry::Producer>> byLayer;
};
Producers& P() {
    static Producers p;
    return p;
}
}  // namespace

void TextService::Install(Impl impl) {
    Service() = std::move(impl);
}
bool TextService::installed() {
    return static_cast<bool>(Service().rasterize);
}

Vector2 TextService::Measure(const TextRequest& r) {
    if (!Service().measure) {
        WarnOnce();
        return {0, 0};
    }
    return Service().measure(r);
}

std::shared_ptr<Texture2D> TextService::Rasterize(const TextRequest& r) {
    if (!Service().rasterize) {
        WarnOnce();
        return nullptr;
    }
    return Service().rasterize(r);
}

DrawCommand DrawList::MakeQuad(const Vector2 c[4], Color color, std::shared_ptr<Texture2D> texture,
                               Rect uv, std::string source) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Triangles;
    DrawVertex bl{c[0], color, {uv.xMin(), uv.yMin()}};
    DrawVertex tl{c[1], color, {uv.xMin(), uv.yMax()}};
    DrawVertex tr{c[2], color, {uv.xMax(), uv.yMax()}};
    DrawVertex br{c[3], color, {uv.xMax(), uv.yMin()}};
    // Both triangles share the diagonal from bottom-left to top-right, so four corners become six
    // vertices. Corners given in another order would twist both the shape and its texture.
    cmd.vertices = {bl, tl, tr, bl, tr, br};
    cmd.texture = std::move(texture);
    cmd.source = std::move(source);
    return cmd;
}

void DrawList::AddQuad(const Vector2 c[4], Color color, std::shared_ptr<Texture2D> texture, Rect uv,
                       const std::string& source, Rect clip) {
    DrawCommand cmd = MakeQuad(c, color, std::move(texture), uv, source);
    cmd.clip = clip;
    commands_.push_back(std::move(cmd));
}

void DrawList::AddRect(Rect r, Color color, std::shared_ptr<Texture2D> texture, Rect uv,
                       const std::string& source, Rect clip) {
    Vector2 c[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    AddQuad(c, color, std::move(texture), uv, source, clip);
}

void DrawList::AddText(const TextRequest& text, Rect rect, Color tint, const std::string& source,
                       Rect clip) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = text;
    cmd.rect = rect;
    cmd.tint = tint;
    cmd.source = source;
    cmd.clip = clip;
    commands_.push_back(std::move(cmd));
}

int DrawRegistry::Add(int layer, Producer producer) {
    int id = P().nextId++;
    // A multimap keeps equal keys in insertion order, so producers on one layer draw in the order
    // they were added.
    P().byLayer.emplace(layer, std::make_pair(id, std::move(producer)));
    return id;
}

void DrawRegistry::Remove(int id) {
    auto& m = P().byLayer;
    // The map is keyed by layer, so finding an id takes a scan; an unknown id changes nothing.
    for (auto it = m.begin(); it != m.end(); ++it)
        if (it->second.first == id) {
            m.erase(it);
            return;
        }
}

void DrawRegistry::Collect(DrawList& out) {
    std::vector<std::pair<int, Producer>> producers;
    // Copied out first, since a producer may add or remove producers while it runs; such a change
    // shows in the next Collect.
    for (auto& [layer, entry] : P().byLayer) producers.emplace_back(layer, entry.second);
    for (auto& [layer, p] : producers) {
        // Records where the layer begins: if layer 0 put 3 commands into an empty list, layer 1000
        // starts at index 3.
        out.BeginLayer(layer);
        p(out);
    }
}

}  // namespace engine
