// The renderer-neutral picture of a frame.
//
// Everything visible (user-interface widgets, sprites, meshes, lines, 3D text) describes
// itself as DrawCommands in screen pixels (origin bottom-left, y up). A backend (the SDL2
// renderer, or a test) turns the list into pixels. Text is sent as text: the backend shapes
// and rasterises it through the text service below, which caches by content and size.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/texture.h"

namespace engine {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// What to shape and rasterise. `fontFamily` is a fontconfig family name ("Amiri", "Noto Sans",
// "Noto Color Emoji" is used automatically for emoji). Sizes are in pixels.
struct TextRequest {
    std::string text;  // UTF-8; Arabic is shaped and laid out right to left
    std::string fontFamily = "Noto Naskh Arabic";
    float fontSize = 32;
    bool bold = false;
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Center;
    float maxWidth = 0;  // wrap width in pixels; 0 = no wrapping
    float lineSpacing = 1.0f;
    bool rightToLeft = true;  // base direction when the text itself does not decide
    bool operator==(const TextRequest&) const = default;
};

// Shaping service, installed by the text module at start (render/text). Until then the
// fallbacks measure nothing and rasterise nothing, and log once.
class TextService {
public:
    struct Impl {
        // Size in pixels of the laid-out text.
        std::function<Vector2(const TextRequest&)> measure;
        // The text drawn white-on-transparent tinted by request.color (emoji keep colour).
        std::function<std::shared_ptr<Texture2D>(const TextRequest&)> rasterize;
    };
    static void Install(Impl impl);
    static bool installed();
    static Vector2 Measure(const TextRequest& request);
    static std::shared_ptr<Texture2D> Rasterize(const TextRequest& request);
};

struct DrawVertex {
    Vector2 position;  // screen pixels
    Color color = Color::white();
    Vector2 uv;  // texture coordinates, (0,0) bottom-left
    bool operator==(const DrawVertex&) const = default;
};

struct DrawCommand {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;
    // Triangles: every three vertices make a triangle; textured when `texture` is set.
    std::vector<DrawVertex> vertices;
    std::shared_ptr<Texture2D> texture;
    // Text: drawn inside `rect` (screen pixels) by request.alignment, multiplied by `tint`
    // (the widget's alpha and canvas-group alpha).
    TextRequest text;
    Rect rect;
    Color tint = Color::white();
    // Text: the rasterised text is drawn at this multiple of its pixel size (a scale
    // animation over text laid out at its resting size).
    float textScale = 1;
    // Clip rectangle in screen pixels (scroll areas, masks); width 0 = none.
    Rect clip;
    // Who made the command (object path), for tests and dumps.
    std::string source;
    // Made by an ambient motion (a slow idle loop, a drifting background): a window may show
    // frames in which nothing else changed at a lower rate.
    bool ambient = false;
    bool operator==(const DrawCommand&) const = default;
};

class DrawList {
public:
    void Add(DrawCommand c) { commands_.push_back(std::move(c)); }
    // Two triangles over corners bottom-left, top-left, top-right, bottom-right.
    static DrawCommand MakeQuad(const Vector2 corners[4], Color color,
                                std::shared_ptr<Texture2D> texture = nullptr,
                                Rect uv = {0, 0, 1, 1}, std::string source = {});
    // Helpers for the common shapes.
    void AddQuad(const Vector2 corners[4], Color color,
                 std::shared_ptr<Texture2D> texture = nullptr, Rect uv = {0, 0, 1, 1},
                 const std::string& source = {}, Rect clip = {});
    void AddRect(Rect r, Color color, std::shared_ptr<Texture2D> texture = nullptr,
                 Rect uv = {0, 0, 1, 1}, const std::string& source = {}, Rect clip = {});
    void AddText(const TextRequest& text, Rect rect, Color tint = Color::white(),
                 const std::string& source = {}, Rect clip = {});
    // Draws the last added text command at `scale` times its rasterised size.
    void SetLastTextScale(float scale) {
        if (!commands_.empty()) commands_.back().textScale = scale;
    }
    // Marks the commands from index `first` on as ambient motion.
    void MarkAmbientFrom(size_t first) {
        for (size_t i = first; i < commands_.size(); ++i) commands_[i].ambient = true;
    }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    void Clear() {
        commands_.clear();
        layerStarts_.clear();
    }
    size_t size() const { return commands_.size(); }

    // Commands added from now on belong to `layer` (DrawRegistry marks each producer's).
    void BeginLayer(int layer) { layerStarts_.emplace_back(commands_.size(), layer); }
    // The index of the first command on `layer` or above (layers are added in order);
    // size() when there is none.
    size_t FirstAtOrAbove(int layer) const {
        for (auto [start, l] : layerStarts_)
            if (l >= layer) return start;
        return commands_.size();
    }

private:
    std::vector<DrawCommand> commands_;
    std::vector<std::pair<size_t, int>> layerStarts_;
};

// Producers of draw commands register here; the renderer asks each in turn, in `layer` order
// (world cameras first at layer 0, screen-space canvases above at 1000+), every frame.
class DrawRegistry {
public:
    // Screen-space canvases draw at this layer and above, over every world camera.
    static constexpr int kScreenLayer = 1000;
    using Producer = std::function<void(DrawList&)>;
    static int Add(int layer, Producer producer);
    static void Remove(int id);
    // Collects the whole frame.
    static void Collect(DrawList& out);
};

}  // namespace engine
