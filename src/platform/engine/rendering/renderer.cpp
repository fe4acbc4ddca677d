/*
 * Draws the world once per live camera. DrawWorld lets each visible renderer add pieces to a
 * WorldView, whose Flush sorts them, merges neighbours that match and passes them to the draw
 * list. Renderers join a shared registry when attached and leave it when detached or destroyed;
 * the first to attach also registers DrawWorld as a producer.
 */
#include "platform/engine/rendering/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace engine {

Color RenderSettings::ambientLight{0.35f, 0.35f, 0.38f, 1};

namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}

// Without the flag, each attached renderer would register DrawWorld again and the world would be
// drawn several times.
void InstallProducerOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    DrawRegistry::Add(0, DrawWorld);
}

bool SameBatch(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == DrawCommand::Kind::Triangles && b.kind == DrawCommand::Kind::Triangles &&
           a.texture == b.texture && a.clip == b.clip && a.source == b.source;
}

}  // namespace

WorldView::WorldView(const Camera& camera) : camera_(camera) {
    const Transform* t = camera.transform();
    position_ = t->position();
    forward_ = t->forward().normalized();
    up_ = t->up().normalized();
}

WorldView::Projected WorldView::Project(Vector3 world) const {
    Vector3 s = camera_.WorldToScreenPoint(world);
    Projected p;
    p.screen = {s.x, s.y};
    p.depth = s.z;
    p.inFront = s.z >= camera_.nearClipPlane && s.z <= camera_.farClipPlane;
    return p;
}

float WorldView::PixelsPerUnit(Vector3 world) const {
    Rect px = camera_.pixelRect();
    if (camera_.orthographic)
        return camera_.orthographicSize > 0 ? px.height / (2 * camera_.orthographicSize) : 0;
    // Depth is measured along the view direction. With a 90 degree field of view at depth 5 the
    // half height is 5 units, so a view 600 pixels high has 60 pixels per unit. Points at or
    // behind the camera get 0.
    float depth = Vector3::Dot(world - position_, forward_);
    if (depth < Mathf::Epsilon) return 0;
    float halfH = std::tan(camera_.fieldOfView * 0.5f * Mathf::Deg2Rad) * depth;
    return halfH > 0 ? px.height / (2 * halfH) : 0;
}

void WorldView::Add(int sortingOrder, float depth, DrawCommand command) {
    // The flag comes from the latest SetAmbient call, which DrawWorld makes before each renderer's
    // Draw.
    command.ambient = ambient_;
    pieces_.push_back({sortingOrder, depth, pieces_.size(), std::move(command)});
}

void WorldView::Flush(DrawList& out) {
    // Lower sorting orders are painted first, then far before near. The sequence number settles
    // ties, because std::sort does not keep equal items in order.
    std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    Rect px = camera_.pixelRect();
    bool fullScreen = camera_.viewport == Rect{0, 0, 1, 1};
    DrawCommand pending;
    bool havePending = false;
    for (Piece& piece : pieces_) {
        // A clip without width counts as unset. It is filled in before the batch test, which
        // compares clips.
        if (!fullScreen && piece.command.clip.width <= 0) piece.command.clip = px;
        // Only neighbours in the sorted order are merged, so batching cannot change what is
        // painted over what.
        if (havePending && SameBatch(pending, piece.command)) {
            auto& v = piece.command.vertices;
            pending.vertices.insert(pending.vertices.end(), v.begin(), v.end());
            continue;
        }
        if (havePending) out.Add(std::move(pending));
        pending = std::move(piece.command);
        havePending = true;
    }
    if (havePending) out.Add(std::move(pending));
    pieces_.clear();
}

Renderer::~Renderer() {
    OnDetached();
}

const std::vector<Renderer*>& Renderer::all() {
    return Registry();
}

void Renderer::OnAttached() {
    InstallProducerOnce();
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Renderer::OnDetached() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::string Renderer::SourceName() const {
    return transform() ? transform()->Path() : name();
}

void DrawWorld(DrawList& out) {
    Engine& engine = Engine::Get();
    for (Camera* camera : Camera::allCameras()) {
        if (!engine.IsLive(camera->gameObject())) continue;
        if (camera->clearFlags == CameraClearFlags::SolidColor) {
            out.AddRect(camera->pixelRect(), camera->backgroundColor, nullptr, {0, 0, 1, 1},
                        "camera:" + camera->transform()->Path());
            // The background was added last, so size() - 1 is its index.
            if (camera->ambientBackground) out.MarkAmbientFrom(out.size() - 1);
        }
        WorldView view(*camera);
        // Copy: a renderer's Draw must not invalidate the iteration when it adds objects.
        std::vector<Renderer*> renderers = Renderer::all();
        for (Renderer* r : renderers) {
            GameObject* go = r->gameObject();
            if (!go || r->destroyed() || !r->isActiveAndEnabled() || !engine.IsLive(go)) continue;
            int layer = go->layer();
            // Layer 3 is drawn when bit 3 of the mask is set. Layers outside 0 to 31 have no bit,
            // so they skip the test and are drawn.
            if (layer >= 0 && layer < 32 && !((camera->cullingMask >> layer) & 1)) continue;
            view.SetAmbient(r->ambientMotion);
            r->Draw(view);
        }
        view.Flush(out);
    }
}

}  // namespace engine
