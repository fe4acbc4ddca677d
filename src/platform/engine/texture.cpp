/*
 * Stores a texture as one row-major array of 8-bit colours and builds sprites that share a texture
 * by pointer. Float colours are quantised to 8 bits a channel when written. Writing single pixels
 * leaves the version alone, so the caller calls Apply() after a batch; Resize replaces the whole
 * array and moves the version itself.
 */
#include "platform/engine/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color32 Color32::FromColor(const Color& c) {
    // Clamping first keeps the result within a byte. Rounding is to nearest: 0.5 becomes 127.5 and
    // is stored as 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Texture2D::Texture2D(int width, int height, Color32 fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Texture2D::Resize(int width, int height, Color32 fill) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
    ++version_;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    // Writes outside the texture are dropped, unlike reads, which clamp to the nearest edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, Color32::FromColor(c));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half steps, hence the shift: with width 4, u = 0.5 gives fx = 1.5, an
    // even blend of columns 1 and 2.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        if (wrapMode == TextureWrapMode::Repeat) {
            // % keeps the sign of x, so the second step wraps negatives: -1 with width 4 becomes
            // 3.
            x = ((x % width_) + width_) % width_;
            y = ((y % height_) + height_) % height_;
        }
        return GetPixel(x, y);
    };
    Color a = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    Color b = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // size() divides by this value, so it must stay above zero.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    if (s->texture_) s->name = s->texture_->name;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture,
                                            float pixelsPerUnit) {
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

}  // namespace engine
