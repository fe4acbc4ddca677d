// The SDL2 backend: turns each frame's DrawList into pixels, in a window or offscreen.
//
// Offscreen rendering uses SDL's software renderer on a memory surface, so it needs neither a
// display nor a GPU (headless runs, tests, screenshots). Textures are uploaded once and kept
// by Texture2D identity; a texture whose version moved (Apply) is uploaded again, and the
// copy of a freed texture is dropped at the next frame. Text commands are shaped and
// rasterised through TextService; without an installed service they are skipped.
//
// A texture drawn from vector art (Texture2D::vectorArt) is drawn afresh at the size it takes
// on the target, once per size: the drawings are kept while used, within a byte budget, and the
// least recently used go first. Plain pictures drawn larger than their pixels are counted by
// name (magnifiedPictures; not a video's frames), so a screen audit finds every stretched bitmap.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/engine/texture.h"
#include "platform/render/frame_signature.h"
#include "platform/render/screen_runs.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace render {

class SparsePixels;

class SdlRenderer {
public:
    // A renderer drawing into memory; `width` x `height` pixels.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    // A renderer for a window (accelerated on a GPU, else software into the window surface;
    // see window_renderer_choice.h). Draw-list pixels map onto the window through a logical
    // size set with SetSize.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, int width, int height);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to black and draws every command.
    void Draw(const engine::DrawList& list);
    // Collects the frame from DrawRegistry and, when it differs from the frame drawn last (or
    // that one was invalidated), draws it and, for a window, shows it. Returns whether it drew.
    bool RenderFrame();
    // How the frame last drawn by RenderFrame differed from the one before it: only by
    // ambient motion (which a window may show at a lower rate), or otherwise.
    bool lastChangeAmbient() const { return lastChangeAmbient_; }
    // The pixels shown are lost (window exposed or resized): the next RenderFrame draws.
    void Invalidate();
    void Present();

    // The drawn pixels, (0, 0) bottom-left.
    std::shared_ptr<engine::Texture2D> ReadPixels() const;
    // Renders the current frame and writes it as PNG.
    bool SaveScreenshot(const std::string& path);

    // Resizes the target (offscreen) or the logical size (window).
    void SetSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Keep the screen-space layers (canvases) drawn in textures while they show the same: the
    // commands before the first that moves and after the last one are then drawn with one copy
    // each. On for windows.
    void SetScreenLayerCache(bool on);
    uint64_t screenCacheBuilds() const { return screenCacheBuilds_; }

    // Draw magnified repeating patterns that are mostly transparent, and the cached screen
    // layers, from their visible pixels only, straight into the target surface, where the
    // renderer draws in software one target pixel a pixel (see sparse_pixels.h). On for
    // windows drawn in software.
    void SetSparseDrawing(bool on);
    uint64_t sparseDraws() const { return sparseDraws_; }

    // Bytes the drawings of vector art may hold on the target together.
    static constexpr size_t kVectorBudgetBytes = size_t{24} << 20;
    size_t vectorDrawingCount() const { return vectors_.size(); }
    size_t vectorDrawingBytes() const { return vectorBytes_; }
    uint64_t vectorRasterizations() const { return vectorRasterizations_; }
    // Names of plain (not vector) pictures drawn at more than 1.25 times their pixel size,
    // since the renderer was made or the last ClearMagnifiedPictures.
    const std::set<std::string>& magnifiedPictures() const { return magnified_; }
    void ClearMagnifiedPictures() { magnified_.clear(); }

    size_t cachedTextureCount() const { return cache_.size(); }
    uint64_t textureUploads() const { return uploads_; }
    uint64_t textCommandsSkipped() const { return textSkipped_; }

private:
    SdlRenderer() = default;
    struct Cached {
        std::weak_ptr<engine::Texture2D> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    // A repeating texture and, while it is mostly transparent, its pixels at the size one
    // whole tile last took on the target.
    struct Pattern {
        std::weak_ptr<engine::Texture2D> source;
        uint64_t version = 0;
        bool mostlyClear = false;
        std::unique_ptr<SparsePixels> tile;
    };
    // A run of screen commands drawn once: as a texture, or as visible pixels.
    struct ScreenLayer {
        SDL_Texture* texture = nullptr;
        std::unique_ptr<SparsePixels> sparse;
    };
    // Vector art drawn at one size on the target.
    struct VectorDrawing {
        std::weak_ptr<const engine::VectorArt> art;
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
        size_t bytes = 0;
    };
    using VectorKey = std::tuple<const engine::VectorArt*, int, int>;
    SDL_Texture* TextureFor(const std::shared_ptr<engine::Texture2D>& texture);
    bool DrawVector(const engine::DrawCommand& cmd);
    SDL_Texture* VectorDrawingFor(const std::shared_ptr<const engine::VectorArt>& art, int w, int h,
                                  engine::FilterMode filter);
    void TrimVectorDrawings();
    void NoteMagnified(const engine::DrawCommand& cmd);
    void EvictFreed();
    void DrawRange(const engine::DrawList& list, size_t begin, size_t end);
    bool DrawCachedRun(const engine::DrawList& list, size_t first, const ScreenRuns::Run& run,
                       bool changed, ScreenLayer& layer);
    std::optional<std::vector<engine::Color32>> DrawToPixels(const engine::DrawList& list,
                                                             size_t begin, size_t end);
    SDL_Texture* LayerTexture(const std::vector<engine::Color32>& pixels);
    static void DropLayer(ScreenLayer& layer);
    void DropScreenCache();
    // The surface sparse pixels may be blended into now, or nullptr.
    SDL_Surface* DirectTarget();
    Pattern& PatternFor(const std::shared_ptr<engine::Texture2D>& texture);
    bool DrawPattern(const engine::DrawCommand& cmd);
    void DrawTriangles(const engine::DrawCommand& cmd);
    void DrawText(const engine::DrawCommand& cmd);
    void ApplyClip(const engine::Rect& clip);
    void CreateSurface(int width, int height);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0;
    std::unordered_map<const engine::Texture2D*, Cached> cache_;
    uint64_t uploads_ = 0;
    uint64_t textSkipped_ = 0;
    FrameSignature shown_;
    bool shownInvalid_ = true;
    bool lastChangeAmbient_ = false;
    ScreenRuns screenRuns_;
    ScreenLayer head_;  // the screen commands before the first that moves
    ScreenLayer tail_;  // and after the last one
    bool screenCacheOn_ = false;
    uint64_t screenCacheBuilds_ = 0;
    std::unordered_map<const engine::Texture2D*, Pattern> patterns_;
    bool sparseOn_ = false;
    bool software_ = true;  // draws on the CPU (offscreen always)
    uint64_t sparseDraws_ = 0;
    std::map<VectorKey, VectorDrawing> vectors_;
    size_t vectorBytes_ = 0;
    uint64_t vectorRasterizations_ = 0;
    uint64_t frame_ = 0;
    std::set<std::string> magnified_;
};

// Screen capture for app code: the current frame, drawn offscreen at the screen's size.
std::shared_ptr<engine::Texture2D> CaptureScreenshotAsTexture();
bool CaptureScreenshot(const std::string& path);
// The names of the plain pictures the current frame draws larger than their pixels (drawn
// offscreen at the screen's size, like a capture): a screen audit's list of blurry bitmaps.
std::set<std::string> MagnifiedPicturesOnScreen();

// A text of the current frame and the contrast of its colour with what is drawn behind it (the
// mean colour of its rectangle with everything drawn before it, WCAG's ratio, 1 to 21).
struct TextContrast {
    std::string source;  // the text's object path
    std::string text;
    double ratio = 21;
};
// The texts of the current frame whose contrast is under `minRatio` (invisible ones left out).
std::vector<TextContrast> LowContrastTextsOnScreen(double minRatio);

}  // namespace render
