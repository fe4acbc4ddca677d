// Pictures in memory: Texture2D (RGBA8 pixels, and optionally the vector art they were drawn
// from) and Sprite (a rectangle of a texture with a pivot). Assets, not scene objects: shared by
// pointer, never destroyed with a scene. Decoding from PNG/JPEG bytes and PNG encoding live in the
// image codec module.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
    Color ToColor() const { return Color::FromRGBA8(r, g, b, a); }
    static Color32 FromColor(const Color& c);
};

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// Art that draws itself at any size (an SVG document, render/svg). A texture drawn from it keeps
// it: renderers draw the art afresh at the size the texture takes on their target, so it stays
// sharp at any size; everything that reads pixels reads the texture's own.
class VectorArt {
public:
    virtual ~VectorArt() = default;
    // The art over `width` x `height` pixels, bottom row first, straight alpha; empty when it
    // cannot be drawn.
    virtual std::vector<Color32> Draw(int width, int height) const = 0;
};

class Texture2D {
public:
    Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    // What the pixels were drawn from, for drawing at other sizes; null for plain pictures.
    std::shared_ptr<const VectorArt> vectorArt;
    // The frames of a playing video: shown at the size the screen gives them whatever the
    // stream's resolution, so a screen audit does not count them as stretched pictures.
    bool videoFrame = false;

    int width() const { return width_; }
    int height() const { return height_; }
    // (0, 0) is the bottom-left pixel. Out-of-range coordinates are clamped.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void SetPixel32(int x, int y, Color32 c);
    // Bilinear sample at normalised coordinates (u, v in 0..1).
    Color GetPixelBilinear(float u, float v) const;
    const std::vector<Color32>& pixels() const { return pixels_; }
    std::vector<Color32>& mutablePixels() { return pixels_; }
    void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});
    // Marks the pixels changed; renderers re-upload textures whose version moved. Changed
    // pixels are no longer a drawing of the vector art, which is dropped.
    void Apply() {
        ++version_;
        vectorArt = nullptr;
    }
    uint64_t version() const { return version_; }

private:
    int width_, height_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
};

class Sprite {
public:
    // `rect` in texture pixels; `pivot` normalised within the rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // The whole texture, centred pivot.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture,
                                               float pixelsPerUnit = 100.0f);

    std::string name;
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
