// World renderers: components that draw a game object through every camera that sees it.
//
// Each enabled camera draws, in camera depth order, into the frame's DrawList (layer 0,
// below the canvases): a clear of its background colour, then its renderers' pieces sorted
// by sortingOrder and, within one order, back to front by distance from the camera. Meshes
// contribute one piece per triangle, so overlapping 3D objects need no depth buffer.
#pragma once

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/game_object.h"

namespace engine {

// Global lighting values for lit meshes.
struct RenderSettings {
    static Color ambientLight;  // added to every lit face
};

// A camera's view while it collects pieces.
class WorldView {
public:
    explicit WorldView(const Camera& camera);
    const Camera& camera() const { return camera_; }

    struct Projected {
        Vector2 screen;
        float depth = 0;       // along the camera's forward axis
        bool inFront = false;  // between the near and far planes
    };
    Projected Project(Vector3 world) const;
    // Screen pixels covered by one world unit at `world` (perpendicular to the view).
    float PixelsPerUnit(Vector3 world) const;
    Vector3 cameraPosition() const { return position_; }
    Vector3 cameraForward() const { return forward_; }

    // Adds a piece to draw; `depth` orders pieces of equal sortingOrder (far first).
    void Add(int sortingOrder, float depth, DrawCommand command);
    // Pieces added from now on are ambient motion, or not.
    void SetAmbient(bool ambient) { ambient_ = ambient; }
    // Moves the sorted pieces into `out`, merging neighbours that share texture and clip.
    void Flush(DrawList& out);

private:
    struct Piece {
        int sortingOrder;
        float depth;
        size_t sequence;
        DrawCommand command;
    };
    const Camera& camera_;
    Vector3 position_, forward_, up_;
    std::vector<Piece> pieces_;
    bool ambient_ = false;
};

class Renderer : public Behaviour {
public:
    Renderer() = default;
    Renderer(const Renderer& o)
        : Behaviour(o), sortingOrder(o.sortingOrder), ambientMotion(o.ambientMotion) {}
    ~Renderer() override;

    int sortingOrder = 0;
    // Its motion is ambient: a slow loop or drift (see DrawCommand::ambient).
    bool ambientMotion = false;

    // Emits this renderer's pieces as seen by `view`. Called only while the renderer is
    // enabled, its object active in a live scene and on a layer the camera draws.
    virtual void Draw(WorldView& view) = 0;

    // Every attached renderer (for the world producer and tests).
    static const std::vector<Renderer*>& all();

protected:
    void OnAttached() override;
    void OnDetached() override;
    // The object path, tagged on every command (tests and dumps read it).
    std::string SourceName() const;
};

// Draws every camera's world view into `out`. Installed as a DrawRegistry producer at layer 0
// when the first renderer attaches; tests and tools may call it directly.
void DrawWorld(DrawList& out);

}  // namespace engine
