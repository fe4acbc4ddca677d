#include "platform/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/render/png_writer.h"
#include "platform/render/sparse_pixels.h"
#include "platform/render/surface_blend.h"
#include "platform/render/text_tint.h"
#include "platform/render/window_renderer_choice.h"

namespace render {

using engine::Color;
using engine::DrawCommand;
using engine::Rect;
using engine::TextAlignment;

namespace {

// Clamps, then rounds to the nearest step: 0.25 gives 64.25 before truncation, so 64; values
// outside 0 to 1 end at 0 or 255.
SDL_Color ToSdl(const Color& c) {
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Where a rasterised text of `size` sits inside `rect` for an alignment (screen, y up).
engine::Vector2 AlignedOrigin(Rect rect, engine::Vector2 size, TextAlignment a) {
    // Alignments count row by row from the top left, so 5 is column 2, row 1: the right edge,
    // centred vertically. In a rect 100 high, a text 20 high starts 80 above the bottom in row 0,
    // 40 in row 1 and 0 in row 2.
    int index = static_cast<int>(a);
    int col = index % 3, row = index / 3;  // row 0 top, 2 bottom
    float x = rect.x + (rect.width - size.x) * (col * 0.5f);
    float y = rect.y + (rect.height - size.y) * (1.0f - row * 0.5f);
    return {x, y};
}

// An axis-aligned quad with one colour and texture coordinates that follow the axes.
struct PlainQuad {
    Rect screen;
    float u0, v0, u1, v1;  // at the bottom-left and top-right corners
    Color color;
};

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-3f;
}

// Two triangles (six vertices) covering an axis-aligned rectangle in one colour, with
// texture coordinates that follow the axes: drawn as one copy.
std::optional<PlainQuad> AsPlainQuad(const engine::DrawVertex* v) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return std::nullopt;
    engine::Vector2 uv[2][2];
    bool seen[2][2] = {};
    int corner[6];
    for (int i = 0; i < 6; ++i) {
        const auto& d = v[i];
        int cx = Near(d.position.x, x0) ? 0 : Near(d.position.x, x1) ? 1 : -1;
        int cy = Near(d.position.y, y0) ? 0 : Near(d.position.y, y1) ? 1 : -1;
        // A vertex away from all four corners means a slanted or bent shape, and a second colour
        // means a gradient; neither can be drawn as one copy.
        if (cx < 0 || cy < 0 || !(d.color == v[0].color)) return std::nullopt;
        if (seen[cx][cy] && !(uv[cx][cy] == d.uv)) return std::nullopt;
        uv[cx][cy] = d.uv;
        seen[cx][cy] = true;
        corner[i] = cx * 2 + cy;
    }
    // A triangle that uses one corner twice has no area and would leave its half unpainted.
    for (int t = 0; t < 6; t += 3)
        if (corner[t] == corner[t + 1] || corner[t] == corner[t + 2] ||
            corner[t + 1] == corner[t + 2])
            return std::nullopt;
    // Two copies of the same triangle reach only three corners.
    if (!(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1])) return std::nullopt;
    // u may change only along x and v only along y. A texture turned by 90 degrees has u differing
    // between the bottom and top of one side and fails here, but a mirrored one passes.
    if (uv[0][0].x != uv[0][1].x || uv[1][0].x != uv[1][1].x || uv[0][0].y != uv[1][0].y ||
        uv[0][1].y != uv[1][1].y)
        return std::nullopt;
    return PlainQuad{
        {x0, y0, x1 - x0, y1 - y0}, uv[0][0].x, uv[0][0].y, uv[1][1].x, uv[1][1].y, v[0].color};
}

// The command as rectangles, when every pair of its triangles is one.
std::optional<std::vector<PlainQuad>> AsPlainQuads(const DrawCommand& cmd) {
    const auto& v = cmd.vertices;
    // All or nothing: one pair that is no rectangle sends the whole command to the triangle path,
    // so its parts keep their order.
    if (v.empty() || v.size() % 6 != 0) return std::nullopt;
    std::vector<PlainQuad> out;
    for (size_t i = 0; i < v.size(); i += 6) {
        auto q = AsPlainQuad(&v[i]);
        if (!q) return std::nullopt;
        out.push_back(*q);
    }
    return out;
}

// An untextured, unclipped command that paints every pixel of a `width` x `height` target
// with one opaque colour.
bool CoversOpaque(const DrawCommand& cmd, int width, int height) {
    if (cmd.kind != DrawCommand::Kind::Triangles || cmd.texture || cmd.clip.width > 0) return false;
    auto quads = AsPlainQuads(cmd);
    if (!quads || quads->size() != 1) return false;
    const PlainQuad& q = quads->front();
    // Opacity is judged after rounding to 8 bits, as SDL will see it: an alpha of 0.999 becomes
    // 255 and counts. Draw leaves out its clear on this answer, so a wrong yes would let the
    // previous frame show through.
    return ToSdl(q.color).a == 255 && q.screen.x <= 0 && q.screen.y <= 0 &&
           q.screen.xMax() >= width && q.screen.yMax() >= height;
}

// The quad on the target (top-left origin), each edge rounded to a whole pixel on its own, so
// that rectangles sharing an edge meet without a gap or an overlap (a software renderer would
// truncate a float position and size apart).
SDL_Rect PixelRect(const PlainQuad& q, int height) {
    // Edges at x 0.4 and 10.6 give left 0 and width 11; a neighbour starting at 10.6 begins at
    // pixel 11. Rounding the width of 10.2 by itself would give 10 and leave a gap.
    const int left = static_cast<int>(std::lround(q.screen.x));
    const int top = static_cast<int>(std::lround(height - q.screen.yMax()));
    return {left, top, static_cast<int>(std::lround(q.screen.xMax())) - left,
            static_cast<int>(std::lround(height - q.screen.y)) - top};
}

// The renderer's clip rectangle, or the whole target.
SDL_Rect ClipOf(SDL_Renderer* renderer, const SDL_Surface* target) {
    SDL_Rect clip{0, 0, target->w, target->h};
    if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
    return clip;
}

// Blends a translucent fill straight into `target` (drawn one pixel a pixel, in a format
// sparse pixels support): SDL's own blended fill runs a pixel at a time.
void BlendFillDirect(SDL_Renderer* renderer, SDL_Surface* target, int height, const PlainQuad& q) {
    const SDL_Color c = ToSdl(q.color);
    if (c.a == 0) return;
    SDL_Rect area = PixelRect(q, height);
    const SDL_Rect clip = ClipOf(renderer, target);
    const SDL_Rect whole{0, 0, target->w, target->h};
    // The surface is written without SDL's own clipping, so the area is cut to the clip and to the
    // surface here; an area left empty ends the call.
    if (!SDL_IntersectRect(&area, &clip, &area) || !SDL_IntersectRect(&area, &whole, &area)) return;
    const SDL_PixelFormat& f = *target->format;
    // The four channels sit at shifts 0, 8, 16 and 24, which add up to 48, so the rest is the
    // alpha byte's shift. With red at 16, green at 8 and blue at 0 it is 24. This works even when
    // the format declares no alpha channel.
    const Uint8 alphaShift = static_cast<Uint8>(48 - f.Rshift - f.Gshift - f.Bshift);
    const Uint32 colour = (Uint32{c.r} << f.Rshift) | (Uint32{c.g} << f.Gshift) |
                          (Uint32{c.b} << f.Bshift) | (0xFFu << alphaShift);
    SDL_RenderFlush(renderer);  // what was drawn before lies beneath
    const bool locked = SDL_MUSTLOCK(target);
    if (locked && SDL_LockSurface(target) != 0) return;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                               static_cast<ptrdiff_t>(y) * target->pitch);
        BlendConstant(colour, c.a, line + area.x, area.w);
    }
    if (locked) SDL_UnlockSurface(target);
}

// `wholePixels`: the rectangle snapped to whole pixels (PixelRect), for software renderers.
// `sourceW` x `sourceH`: the texture's size in pixels.
void CopyPlainQuad(SDL_Renderer* renderer, int height, const PlainQuad& q, SDL_Texture* texture,
                   int sourceW, int sourceH, bool wholePixels) {
    SDL_Color c = ToSdl(q.color);
    SDL_FRect dst{q.screen.x, height - q.screen.yMax(), q.screen.width, q.screen.height};
    if (wholePixels) {
        const SDL_Rect r = PixelRect(q, height);
        dst = {float(r.x), float(r.y), float(r.w), float(r.h)};
    }
    if (!texture) {
        // An opaque fill needs no blending (camera clears cover the whole screen).
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &dst);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    float w = static_cast<float>(sourceW), h = static_cast<float>(sourceH);
    float uMin = std::min(q.u0, q.u1), uMax = std::max(q.u0, q.u1);
    float vMin = std::min(q.v0, q.v1), vMax = std::max(q.v0, q.v1);
    SDL_Rect src{static_cast<int>(std::lround(uMin * w)),
                 static_cast<int>(std::lround((1.0f - vMax) * h)),
                 static_cast<int>(std::lround((uMax - uMin) * w)),
                 static_cast<int>(std::lround((vMax - vMin) * h))};
    int flip = (q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : 0) | (q.v0 > q.v1 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer, texture, &src, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// The side a vector drawing is made at for a quad `drawn` pixels long: rounded up to a
// sixteenth of its power of two (at least 2 pixels), so that a picture scaling in an animation
// is drawn a few times rather than at every frame, and shrunk by at most 6 %.
int VectorSide(int drawn) {
    int power = 1;
    while (power * 2 <= drawn) power *= 2;
    const int step = std::max(2, power / 16);
    return (drawn + step - 1) / step * step;
}

bool WholeRange(float a, float b) {
    return (Near(a, 0) && Near(b, 1)) || (Near(a, 1) && Near(b, 0));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->CreateSurface(width, height);
    if (!r->renderer_) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, int width,
                                                          int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // Set before SetSize, which chooses between the window and the offscreen path by it. The
    // window is borrowed: the destructor frees the renderer but not the window.
    r->window_ = window;
    WindowRendererChoice choice = ChooseWindowRenderer(window);
    r->renderer_ = choice.renderer;
    if (!r->renderer_) {
        engine::Debug::LogError(std::string("cannot create a window renderer: ") + SDL_GetError());
        return nullptr;
    }
    engine::Debug::Log("renderer: " + choice.description);
    r->screenCacheOn_ = true;
    SDL_RendererInfo info{};
    r->software_ =
        SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    r->sparseOn_ = r->software_;
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->SetSize(width, height);
    return r;
}

SdlRenderer::~SdlRenderer() {
    DropScreenCache();
    for (auto& [key, entry] : vectors_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::CreateSurface(int width, int height) {
    for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.texture);
    cache_.clear();
    for (auto& [key, entry] : vectors_) SDL_DestroyTexture(entry.texture);
    vectors_.clear();
    vectorBytes_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        engine::Debug::LogError(std::string("cannot create an offscreen surface: ") +
                                SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        engine::Debug::LogError(std::string("cannot create a software renderer: ") +
                                SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::SetSize(int width, int height) {
    // The frame on show no longer fits the new size, so the next RenderFrame draws even if the
    // list is the same.
    shownInvalid_ = true;
    // Needs the old renderer, so it comes before CreateSurface destroys it.
    DropScreenCache();
    if (window_) {
        width_ = std::max(1, width);
        height_ = std::max(1, height);
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
        return;
    }
    if (width != width_ || height != height_) CreateSurface(width, height);
}

void SdlRenderer::EvictFreed() {
    std::erase_if(patterns_, [](const auto& entry) { return entry.second.source.expired(); });
    for (auto it = vectors_.begin(); it != vectors_.end();) {
        if (it->second.art.expired()) {
            SDL_DestroyTexture(it->second.texture);
            vectorBytes_ -= it->second.bytes;
            it = vectors_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the SDL copy of a texture, uploading it when it is new or its version moved. The cache
// keeps ownership, and the pointer holds until the entry is replaced or evicted. Null means there
// is no texture or that creating one failed.
SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<engine::Texture2D>& tex) {
    if (!tex) return nullptr;
    auto it = cache_.find(tex.get());
    // An expired entry under the same address belongs to a freed texture.
    if (it != cache_.end() && (it->second.source.expired() || it->second.source.lock() != tex)) {
        SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
        it = cache_.end();
    }
    if (it != cache_.end() && it->second.version == tex->version() &&
        it->second.width == tex->width() && it->second.height == tex->height())
        return it->second.texture;

    int w = tex->width(), h = tex->height();
    // An SDL texture cannot change size, so a resized source needs a new one; a changed version
    // alone reuses it.
    if (it != cache_.end() && (it->second.width != w || it->second.height != h)) {
        SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
        it = cache_.end();
    }
    if (it == cache_.end()) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) {
            engine::Debug::LogError(std::string("cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it = cache_.emplace(tex.get(), Cached{tex, t, 0, w, h}).first;
    }
    SDL_SetTextureScaleMode(it->second.texture, tex->filterMode == engine::FilterMode::Point
                                                    ? SDL_ScaleModeNearest
                                                    : SDL_ScaleModeLinear);
    // Texture rows run bottom-up, SDL's top-down.
    std::vector<engine::Color32> flipped(static_cast<size_t>(w) * h);
    const auto& src = tex->pixels();
    // With 4 rows, row 0 here takes source row 3.
    for (int y = 0; y < h; ++y)
        std::copy_n(src.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w, w,
                    flipped.begin() + static_cast<ptrdiff_t>(y) * w);
    SDL_UpdateTexture(it->second.texture, nullptr, flipped.data(), w * 4);
    it->second.version = tex->version();
    ++uploads_;
    return it->second.texture;
}

SDL_Texture* SdlRenderer::VectorDrawingFor(const std::shared_ptr<const engine::VectorArt>& art,
                                           int w, int h, engine::FilterMode filter) {
    const VectorKey key{art.get(), w, h};
    if (auto it = vectors_.find(key); it != vectors_.end()) {
        if (it->second.art.lock() == art) {
            it->second.lastFrame = frame_;
            return it->second.texture;
        }
        // Freed art whose address came back for another.
        SDL_DestroyTexture(it->second.texture);
        vectorBytes_ -= it->second.bytes;
        vectors_.erase(it);
    }
    std::vector<engine::Color32> pixels = art->Draw(w, h);
    if (pixels.size() != static_cast<size_t>(w) * h) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(
        t, filter == engine::FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Rows run bottom-up in the drawing, top-down in SDL: uploaded one row at a time.
    for (int y = 0; y < h; ++y) {
        const SDL_Rect row{0, y, w, 1};
        SDL_UpdateTexture(t, &row, pixels.data() + static_cast<ptrdiff_t>(h - 1 - y) * w, w * 4);
    }
    ++vectorRasterizations_;
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    vectors_[key] = VectorDrawing{art, t, frame_, bytes};
    vectorBytes_ += bytes;
    TrimVectorDrawings();
    return t;
}

// Drops the least recently drawn until the drawings fit the budget; those of this frame stay.
void SdlRenderer::TrimVectorDrawings() {
    while (vectorBytes_ > kVectorBudgetBytes) {
        auto oldest = vectors_.end();
        for (auto it = vectors_.begin(); it != vectors_.end(); ++it)
            if (it->second.lastFrame < frame_ &&
                (oldest == vectors_.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == vectors_.end()) return;
        SDL_DestroyTexture(oldest->second.texture);
        vectorBytes_ -= oldest->second.bytes;
        vectors_.erase(oldest);
    }
}

// The whole of a vector texture on one rectangle, drawn from the art at the rectangle's size
// on the target. False when the texture's own pixels serve (drawn at their size, or a part of
// it, or turned) or the art cannot be drawn.
bool SdlRenderer::DrawVector(const DrawCommand& cmd) {
    const auto& tex = cmd.texture;
    if (!tex || !tex->vectorArt || tex->wrapMode != engine::TextureWrapMode::Clamp) return false;
    auto quads = AsPlainQuads(cmd);
    if (!quads || quads->size() != 1) return false;
    const PlainQuad& q = quads->front();
    if (!WholeRange(q.u0, q.u1) || !WholeRange(q.v0, q.v1)) return false;
    // A window's logical size may be smaller than its pixels: drawn at the pixels' size.
    float sx = 1, sy = 1;
    if (window_) SDL_RenderGetScale(renderer_, &sx, &sy);
    const SDL_Rect on = PixelRect(q, height_);
    const int drawnW = static_cast<int>(std::lround(on.w * sx));
    const int drawnH = static_cast<int>(std::lround(on.h * sy));
    if (drawnW <= 0 || drawnH <= 0) return true;
    if (std::abs(drawnW - tex->width()) <= 1 && std::abs(drawnH - tex->height()) <= 1) return false;
    const int limit = std::min(4096, 2 * std::max(width_, height_));
    const int w = std::min(VectorSide(drawnW), limit), h = std::min(VectorSide(drawnH), limit);
    SDL_Texture* t = VectorDrawingFor(tex->vectorArt, w, h, tex->filterMode);
    if (!t) return false;
    CopyPlainQuad(renderer_, height_, q, t, w, h, software_);
    return true;
}

// Counts a plain picture drawn over more pixels than it has (a quarter more, on either axis).
void SdlRenderer::NoteMagnified(const DrawCommand& cmd) {
    const auto& tex = cmd.texture;
    if (!tex || tex->name.empty() || tex->vectorArt || tex->videoFrame ||
        tex->wrapMode != engine::TextureWrapMode::Clamp || magnified_.contains(tex->name))
        return;
    auto quads = AsPlainQuads(cmd);
    if (!quads) return;
    for (const PlainQuad& q : *quads) {
        const float texelsW = std::fabs(q.u1 - q.u0) * tex->width();
        const float texelsH = std::fabs(q.v1 - q.v0) * tex->height();
        if ((texelsW >= 1 && q.screen.width > 1.25f * texelsW) ||
            (texelsH >= 1 && q.screen.height > 1.25f * texelsH)) {
            magnified_.insert(tex->name);
            return;
        }
    }
}

void SdlRenderer::ApplyClip(const Rect& clip) {
    // An empty clip means unclipped, not hidden.
    if (clip.width <= 0 || clip.height <= 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // On a target 1080 high, a clip at y 100 with height 200 has its top at 1080 - 300 = 780.
    SDL_Rect r{static_cast<int>(clip.x), static_cast<int>(height_ - clip.yMax()),
               static_cast<int>(clip.width + 0.5f), static_cast<int>(clip.height + 0.5f)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawTriangles(const DrawCommand& cmd) {
    if (cmd.vertices.size() < 3) return;
    if (DrawPattern(cmd)) return;
    if (DrawVector(cmd)) return;
    NoteMagnified(cmd);
    SDL_Texture* texture = TextureFor(cmd.texture);
    if (cmd.texture && !texture) return;
    // Rectangles (most sprites, images, text and clears) take the exact and fast copy path;
    // the software renderer's triangle sampler is slower and off by a texel at the edges.
    if (auto quads = AsPlainQuads(cmd)) {
        SDL_Surface* direct = texture ? nullptr : DirectTarget();
        for (const PlainQuad& q : *quads) {
            if (direct && ToSdl(q.color).a < 255)
                BlendFillDirect(renderer_, direct, height_, q);
            else
                CopyPlainQuad(renderer_, height_, q, texture,
                              cmd.texture ? cmd.texture->width() : 1,
                              cmd.texture ? cmd.texture->height() : 1, software_);
        }
        return;
    }
    std::vector<SDL_Vertex> v;
    v.reserve(cmd.vertices.size());
    float h = static_cast<float>(height_);
    for (const auto& d : cmd.vertices)
        v.push_back({{d.position.x, h - d.position.y}, ToSdl(d.color), {d.uv.x, 1.0f - d.uv.y}});
    int count = static_cast<int>(v.size() / 3 * 3);
    SDL_RenderGeometry(renderer_, texture, v.data(), count, nullptr, 0);
}

void SdlRenderer::DrawText(const DrawCommand& cmd) {
    if (!engine::TextService::installed()) {
        ++textSkipped_;
        return;
    }
    TintedText t = TintAtDrawTime(cmd.text, cmd.tint);
    std::shared_ptr<engine::Texture2D> tex = engine::TextService::Rasterize(t.request);
    if (!tex) {
        ++textSkipped_;
        return;
    }
    float scale = cmd.textScale > 0 ? cmd.textScale : 1;
    engine::Vector2 size{tex->width() * scale, tex->height() * scale};
    engine::Vector2 o = AlignedOrigin(cmd.rect, size, cmd.text.alignment);
    engine::Vector2 c[4] = {
        o, {o.x, o.y + size.y}, {o.x + size.x, o.y + size.y}, {o.x + size.x, o.y}};
    // The text becomes a textured quad in a list of its own, so it shares the upload cache and
    // copy path with sprites. The clip DrawRange set for the text command still holds; the clip of
    // this inner command is not read.
    engine::DrawList one;
    one.AddQuad(c, t.tint, tex);
    DrawTriangles(one.commands().front());
}

void SdlRenderer::Draw(const engine::DrawList& list) {
    if (!renderer_) return;
    ++frame_;
    EvictFreed();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A camera clearing the whole target to an opaque colour replaces the clear to black: one
    // pass less over every pixel.
    if (list.size() == 0 || !CoversOpaque(list.commands().front(), width_, height_)) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (!screenCacheOn_) {
        DrawRange(list, 0, list.size());
        return;
    }
    const size_t first = list.FirstAtOrAbove(engine::DrawRegistry::kScreenLayer);
    ScreenRuns::Plan plan = screenRuns_.Next(list.commands(), first);
    DrawRange(list, 0, first);
    size_t next = first;
    if (DrawCachedRun(list, first, plan.head, plan.headChanged, head_))
        next = first + plan.head.end;
    size_t tailStart = plan.tail.empty() ? list.size() : first + plan.tail.begin;
    DrawRange(list, next, tailStart);
    if (!DrawCachedRun(list, first, plan.tail, plan.tailChanged, tail_))
        DrawRange(list, tailStart, list.size());
}

void SdlRenderer::DrawRange(const engine::DrawList& list, size_t begin, size_t end) {
    const auto& commands = list.commands();
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& cmd = commands[i];
        ApplyClip(cmd.clip);
        if (cmd.kind == DrawCommand::Kind::Text)
            DrawText(cmd);
        else
            DrawTriangles(cmd);
    }
    // Otherwise a layer copied next would be cut by the last command's clip.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::SetScreenLayerCache(bool on) {
    screenCacheOn_ = on;
    DropScreenCache();
}

void SdlRenderer::SetSparseDrawing(bool on) {
    sparseOn_ = on;
    // Layers are kept either as a texture or as sparse pixels, depending on this switch, so they
    // are built anew.
    DropScreenCache();
}

void SdlRenderer::DropLayer(ScreenLayer& layer) {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer.texture = nullptr;
    layer.sparse.reset();
}

void SdlRenderer::DropScreenCache() {
    DropLayer(head_);
    DropLayer(tail_);
    // The run tracker starts over as well: a run has to stay unchanged again before it is cached.
    screenRuns_.Reset();
}

// Draws one unchanged run from its layer, building the layer first if there is none. False tells
// the caller to draw the commands itself. run counts from the start of the screen part, hence
// first is added.
bool SdlRenderer::DrawCachedRun(const engine::DrawList& list, size_t first,
                                const ScreenRuns::Run& run, bool changed, ScreenLayer& layer) {
    if (run.empty() || changed) DropLayer(layer);
    if (run.empty()) return false;
    SDL_Surface* direct = DirectTarget();
    if (layer.sparse && !direct) DropLayer(layer);  // kept for a target it cannot reach now
    if (!layer.texture && !layer.sparse) {
        auto pixels = DrawToPixels(list, first + run.begin, first + run.end);
        if (!pixels) return false;
        if (direct)
            layer.sparse = std::make_unique<SparsePixels>(
                SparsePixels::FromRows(pixels->data(), width_, height_, *direct->format));
        else
            layer.texture = LayerTexture(*pixels);
        if (!layer.texture && !layer.sparse) return false;
        ++screenCacheBuilds_;
    }
    if (layer.texture) {
        SDL_RenderCopy(renderer_, layer.texture, nullptr, nullptr);
        return true;
    }
    SDL_RenderFlush(renderer_);  // what was drawn before lies beneath
    const SDL_Rect whole{0, 0, width_, height_};
    if (!layer.sparse->BlendInto(direct, whole, 0, 0, whole, {255, 255, 255, 255})) {
        DropLayer(layer);  // the window's pixel format changed: made again next frame
        return false;
    }
    ++sparseDraws_;
    return true;
}

SDL_Surface* SdlRenderer::DirectTarget() {
    // While DrawToPixels has a texture as render target, drawing must not reach the window or
    // offscreen surface, so there is none to offer.
    if (!sparseOn_ || !renderer_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* target = window_ ? SDL_GetWindowSurface(window_) : surface_;
    if (!target || target->w != width_ || target->h != height_ ||
        !SparsePixels::Supports(target->format))
        return nullptr;
    // Only where one draw-list pixel is one target pixel.
    float sx = 0, sy = 0;
    SDL_Rect viewport{};
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_RenderGetViewport(renderer_, &viewport);
    if (sx != 1.0f || sy != 1.0f || viewport.x != 0 || viewport.y != 0) return nullptr;
    return target;
}

SdlRenderer::Pattern& SdlRenderer::PatternFor(const std::shared_ptr<engine::Texture2D>& texture) {
    Pattern& p = patterns_[texture.get()];
    // Counts visible texels only when the texture or its version changed. A texture of 32 by 32
    // has 1024 texels: 512 visible ones still count as mostly clear, 513 do not. The old tile goes
    // with the old entry.
    if (p.source.lock() != texture || p.version != texture->version()) {
        const auto& px = texture->pixels();
        const size_t visible = static_cast<size_t>(
            std::count_if(px.begin(), px.end(), [](const auto& c) { return c.a != 0; }));
        p = Pattern{texture, texture->version(), visible * 2 <= px.size(), nullptr};
    }
    return p;
}

// A repeating pattern arrives cut into pieces of whole tiles, each a rectangle whose
// coordinates lie inside one tile. Magnified, SDL would resample every piece on every frame;
// here the tile is resampled once at its size on the target and only its visible pixels are
// blended.
bool SdlRenderer::DrawPattern(const DrawCommand& cmd) {
    // Each return of false comes before anything is drawn, so that DrawTriangles can take over.
    // Only repeating, mostly clear and magnified textures are handled, drawn as unflipped
    // rectangles on a target that can be written directly.
    const auto& texture = cmd.texture;
    if (!texture || texture->wrapMode != engine::TextureWrapMode::Repeat || texture->width() < 1 ||
        texture->height() < 1)
        return false;
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    auto quads = AsPlainQuads(cmd);
    if (!quads) return false;
    Pattern& pattern = PatternFor(texture);
    if (!pattern.mostlyClear) return false;
    // One tile's size on the target, measured on the widest and the tallest piece.
    float tileW = 0, tileH = 0, widest = 0, tallest = 0;
    for (const PlainQuad& q : *quads) {
        if (q.u0 >= q.u1 || q.v0 >= q.v1) return false;  // flipped: SDL's copy handles it
        // The largest piece gives the least rounding error. A piece with u from 0 to 0.5 that is
        // 64 pixels wide makes a tile of 128; for a texture 32 wide that is at least double, so it
        // counts as magnified.
        if (q.u1 - q.u0 > widest) widest = q.u1 - q.u0, tileW = q.screen.width / widest;
        if (q.v1 - q.v0 > tallest) tallest = q.v1 - q.v0, tileH = q.screen.height / tallest;
    }
    const int w = static_cast<int>(std::lround(tileW)), h = static_cast<int>(std::lround(tileH));
    const bool magnified = w >= 2 * texture->width() || h >= 2 * texture->height();
    // Pieces under a twentieth of a tile measure too coarsely, and the bound of four targets keeps
    // the tile from taking huge memory.
    if (widest < 0.05f || tallest < 0.05f || !magnified || w > 4 * width_ || h > 4 * height_)
        return false;
    auto& tile = pattern.tile;
    // A size that wavers by one pixel from frame to frame keeps the tile; resampling each time
    // would undo the gain.
    if (!tile || std::abs(tile->width() - w) > 1 || std::abs(tile->height() - h) > 1 ||
        tile->format() != target->format->format)
        tile = std::make_unique<SparsePixels>(
            SparsePixels::Resampled(*texture, w, h, *target->format));

    SDL_RenderFlush(renderer_);  // what was drawn before lies beneath
    const SDL_Rect clip = ClipOf(renderer_, target);
    for (const PlainQuad& q : *quads) {
        const SDL_Rect on = PixelRect(q, height_);
        // With a tile 128 wide, u0 0.5 gives x 64. If the piece rounds to 65 pixels, it would end
        // at 129, so x is pulled back to 63.
        SDL_Rect source{static_cast<int>(std::lround(q.u0 * tile->width())),
                        static_cast<int>(std::lround((1.0f - q.v1) * tile->height())), on.w, on.h};
        // Rounding may ask for a pixel past the tile's edge: the piece starts one earlier.
        source.x = std::max(0, std::min(source.x, tile->width() - source.w));
        source.y = std::max(0, std::min(source.y, tile->height() - source.h));
        tile->BlendInto(target, source, on.x, on.y, clip, ToSdl(q.color));
    }
    ++sparseDraws_;
    return true;
}

// Draws commands once into a transparent target and reads them back. Blending onto
// transparent black leaves premultiplied colour, so it is divided out: the layer is then
// blended as any straight-alpha texture.
std::optional<std::vector<engine::Color32>> SdlRenderer::DrawToPixels(const engine::DrawList& list,
                                                                      size_t begin, size_t end) {
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        if (target) SDL_DestroyTexture(target);
        engine::Debug::LogWarning(std::string("screen layers drawn without a cache: ") +
                                  SDL_GetError());
        screenCacheOn_ = false;  // this renderer cannot draw into textures
        return std::nullopt;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawRange(list, begin, end);
    std::vector<engine::Color32> px(static_cast<size_t>(width_) * height_);
    // Must come before the target is switched back, because SDL reads from the current target.
    bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(),
                                     width_ * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    if (!read) return std::nullopt;
    for (auto& p : px) {
        // Alpha 0 would divide by zero and 255 changes nothing.
        if (p.a == 0 || p.a == 255) continue;
        auto straight = [a = p.a](uint8_t c) {
            // Divides with rounding: colour 64 at alpha 128 gives 16384 / 128 = 128. The limit
            // catches colours that rounding left above alpha: 129 at 128 would give 257.
            return static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a));
        };
        p.r = straight(p.r), p.g = straight(p.g), p.b = straight(p.b);
    }
    return px;
}

// Rows are not flipped as in TextureFor: read-back pixels already run top-down. The caller owns
// the texture, and DropLayer destroys it.
SDL_Texture* SdlRenderer::LayerTexture(const std::vector<engine::Color32>& pixels) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width_, height_);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(t, nullptr, pixels.data(), width_ * 4);
    return t;
}

bool SdlRenderer::RenderFrame() {
    engine::DrawList list;
    engine::DrawRegistry::Collect(list);
    const FrameSignature::Change change =
        shownInvalid_ ? FrameSignature::Change::Full : shown_.Compare(list);
    // Nothing is drawn or presented, so the window keeps the frame it shows. lastChangeAmbient_
    // keeps its value from the last drawn frame.
    if (change == FrameSignature::Change::None) return false;
    lastChangeAmbient_ = change == FrameSignature::Change::Ambient;
    Draw(list);
    Present();
    shown_.Remember(std::move(list));
    shownInvalid_ = false;
    return true;
}

// For when the shown pixels are lost though the draw list stays the same: the next RenderFrame
// then draws regardless of shown_.
void SdlRenderer::Invalidate() {
    shownInvalid_ = true;
}

void SdlRenderer::Present() {
    if (window_) SDL_RenderPresent(renderer_);
}

std::shared_ptr<engine::Texture2D> SdlRenderer::ReadPixels() const {
    if (!renderer_) return nullptr;
    int w = width_, h = height_;
    // In a window the real output may be larger or smaller than the logical size, and reading back
    // yields output pixels.
    if (window_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<engine::Color32> top(static_cast<size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), w * 4) != 0) {
        engine::Debug::LogError(std::string("cannot read back the frame: ") + SDL_GetError());
        return nullptr;
    }
    auto out = std::make_shared<engine::Texture2D>(w, h);
    auto& px = out->mutablePixels();
    for (int y = 0; y < h; ++y)
        std::copy_n(top.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w, w,
                    px.begin() + static_cast<ptrdiff_t>(y) * w);
    out->Apply();
    return out;
}

// Draws a new frame but does not present it, and leaves shown_ alone. Reading has to happen before
// any present, after which SDL no longer promises the back buffer's content.
bool SdlRenderer::SaveScreenshot(const std::string& path) {
    engine::DrawList list;
    engine::DrawRegistry::Collect(list);
    Draw(list);
    auto pixels = ReadPixels();
    return pixels && WritePng(*pixels, path);
}

namespace {

// Captures render offscreen at the screen's size, so a capture looks the same with or
// without a window.
SdlRenderer* CaptureRenderer() {
    // Kept between captures, so textures uploaded for one can serve the next while the size stays
    // the same. After a failed creation r stays null and the next capture tries again.
    static std::unique_ptr<SdlRenderer> r;
    int w = engine::Screen::width(), h = engine::Screen::height();
    if (!r) r = SdlRenderer::CreateOffscreen(w, h);
    if (r) r->SetSize(w, h);
    return r.get();
}

}  // namespace

// Uses its own renderer, so neither the window's frame nor its record of what is shown is touched.
// Null when there is no renderer or the pixels cannot be read.
std::shared_ptr<engine::Texture2D> CaptureScreenshotAsTexture() {
    SdlRenderer* r = CaptureRenderer();
    if (!r) return nullptr;
    engine::DrawList list;
    engine::DrawRegistry::Collect(list);
    r->Draw(list);
    return r->ReadPixels();
}

bool CaptureScreenshot(const std::string& path) {
    auto pixels = CaptureScreenshotAsTexture();
    return pixels && WritePng(*pixels, path);
}

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// WCAG's relative luminance of a colour (components 0 to 1).
double Luminance(double r, double g, double b) {
    auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The mean colour of a screen rectangle (bottom-left origin) of a frame.
engine::Color MeanColour(const engine::Texture2D& frame, const Rect& r) {
    const int x0 = std::clamp(static_cast<int>(r.xMin()), 0, frame.width() - 1);
    const int x1 = std::clamp(static_cast<int>(r.xMax()), x0 + 1, frame.width());
    const int y0 = std::clamp(static_cast<int>(r.yMin()), 0, frame.height() - 1);
    const int y1 = std::clamp(static_cast<int>(r.yMax()), y0 + 1, frame.height());
    double sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 c = frame.GetPixel32(x, y);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        }
    const double n = 255.0 * (x1 - x0) * (y1 - y0);
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
            static_cast<float>(sum[2] / n), 1};
}

}  // namespace

std::vector<TextContrast> LowContrastTextsOnScreen(double minRatio) {
    SdlRenderer* r = CaptureRenderer();
    if (!r) return {};
    engine::DrawList list;
    engine::DrawRegistry::Collect(list);
    const auto& commands = list.commands();
    std::vector<TextContrast> low;
    for (size_t i = 0; i < commands.size(); ++i) {
        const engine::DrawCommand& cmd = commands[i];
        if (cmd.kind != engine::DrawCommand::Kind::Text || cmd.text.text.empty()) continue;
        const engine::Color ink = cmd.text.color * cmd.tint;
        if (ink.a < 0.05f || cmd.rect.width < 1 || cmd.rect.height < 1) continue;
        // What is behind the text: every command drawn before it.
        engine::DrawList behind;
        for (size_t k = 0; k < i; ++k) behind.Add(commands[k]);
        r->Draw(behind);
        auto frame = r->ReadPixels();
        if (!frame) continue;
        // The middle of the rectangle, where the letters stand, as far as it is on screen and
        // inside its clip; a text with nothing of it seen is left out.
        Rect middle{cmd.rect.x + cmd.rect.width * 0.1f, cmd.rect.y + cmd.rect.height * 0.2f,
                    cmd.rect.width * 0.8f, cmd.rect.height * 0.6f};
        middle = Intersect(middle, Rect{0, 0, static_cast<float>(frame->width()),
                                        static_cast<float>(frame->height())});
        if (cmd.clip.width > 0) middle = Intersect(middle, cmd.clip);
        if (middle.width < 1 || middle.height < 1) continue;
        const engine::Color back = MeanColour(*frame, middle);
        auto over = [&](float c, float b) { return c * ink.a + b * (1 - ink.a); };
        const double lText =
            Luminance(over(ink.r, back.r), over(ink.g, back.g), over(ink.b, back.b));
        const double lBack = Luminance(back.r, back.g, back.b);
        const double ratio = (std::max(lText, lBack) + 0.05) / (std::min(lText, lBack) + 0.05);
        if (ratio < minRatio) low.push_back({cmd.source, cmd.text.text, ratio});
    }
    return low;
}

std::set<std::string> MagnifiedPicturesOnScreen() {
    SdlRenderer* r = CaptureRenderer();
    if (!r) return {};
    r->ClearMagnifiedPictures();
    engine::DrawList list;
    engine::DrawRegistry::Collect(list);
    r->Draw(list);
    return r->magnifiedPictures();
}

}  // namespace render
