/*
 * Turns SVG bytes into a picture object and rasterises it at the size asked for. FromBytes runs
 * cheap checks on size, opening bytes and colour before librsvg parses anything, then fixes the
 * document's size in width_ and height_. SvgTexture calls Draw, which has DrawInto paint onto a
 * temporary Cairo surface and converts the result to texture pixels. DrawInto divides by the
 * stored size, so it relies on FromBytes refusing documents less than one pixel wide or high.
 */
#include "platform/render/svg/svg_picture.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/render/text/cairo_texture.h"

namespace render {

namespace {

// The result is always false, so a bool function can return the call directly; functions returning
// a pointer write `Fail(...), nullptr`, where the comma discards the false.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Colours are written into a style sheet, so only the characters of a CSS colour pass.
bool PlainColor(std::string_view color) {
    // Without spaces, semicolons or braces the value cannot end its declaration and start another
    // rule. "#1E88E5" and "red" pass; "rgb(1,2,3)" is refused for its brackets and commas.
    return !color.empty() && color.size() <= 32 &&
           std::all_of(color.begin(), color.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '#';
           });
}

}  // namespace

bool LooksLikeSvg(const uint8_t* data, size_t size) {
    // Only the first 512 bytes count, so a document with a longer run of leading whitespace is not
    // recognised.
    std::string_view s(reinterpret_cast<const char*>(data), std::min<size_t>(size, 512));
    if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    return s.starts_with("<?xml") || s.starts_with("<svg") || s.starts_with("<!--");
}

std::shared_ptr<SvgPicture> SvgPicture::FromBytes(const uint8_t* data, size_t size,
                                                  std::string* error, std::string_view color) {
    if (error) error->clear();
    if (!data || size == 0) return Fail(error, "empty file"), nullptr;
    if (size > SvgLimits::maxBytes) return Fail(error, "larger than 2 MiB"), nullptr;
    if (!LooksLikeSvg(data, size)) return Fail(error, "not an SVG document"), nullptr;
    if (!color.empty() && !PlainColor(color))
        return Fail(error, "bad colour " + std::string(color)), nullptr;
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(data, size, &gerror);
    if (!handle) {
        std::string why = gerror && gerror->message ? gerror->message : "unreadable SVG";
        if (gerror) g_error_free(gerror);
        return Fail(error, why), nullptr;
    }
    std::shared_ptr<SvgPicture> picture(new SvgPicture());
    // The picture owns the handle from here on, so each later failure return releases it through
    // the destructor.
    picture->handle_ = handle;
    if (!color.empty()) {
        const std::string css = "svg { color: " + std::string(color) + "; }";
        if (!rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(css.data()),
                                        css.size(), &gerror)) {
            if (gerror) g_error_free(gerror);
            return Fail(error, "bad colour " + std::string(color)), nullptr;
        }
    }
    // This fails when the size cannot be resolved to pixels, as with percentages; the view box
    // then gives it, so "0 0 24 24" makes a 24 x 24 picture.
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        gboolean hasViewBox = false;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr,
                                             &hasViewBox, &viewBox);
        if (hasViewBox) w = viewBox.width, h = viewBox.height;
    }
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!(w >= 1 && h >= 1)) return Fail(error, "the document has no size"), nullptr;
    if (w > SvgLimits::maxSide || h > SvgLimits::maxSide)
        return Fail(error, "larger than 4096 pixels on a side"), nullptr;
    picture->width_ = w;
    picture->height_ = h;
    return picture;
}

SvgPicture::~SvgPicture() {
    if (handle_) g_object_unref(handle_);
}

bool SvgPicture::DrawInto(cairo_t* cr, double x, double y, double w, double h) const {
    // An empty rectangle counts as drawn, since there is nothing to paint.
    if (!(w > 0 && h > 0)) return true;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The viewport stays in document units and the scale does the stretching: a 24 x 24 document
    // drawn at 96 x 48 is scaled by 4 and 2. Translating first keeps x and y unscaled.
    cairo_scale(cr, w / width_, h / height_);
    const RsvgRectangle viewport{0, 0, width_, height_};
    GError* gerror = nullptr;
    const bool drawn = rsvg_handle_render_document(handle_, cr, &viewport, &gerror);
    if (gerror) g_error_free(gerror);
    cairo_restore(cr);
    return drawn;
}

std::vector<engine::Color32> SvgPicture::Draw(int w, int h) const {
    w = std::clamp(w, 1, SvgLimits::maxSide);
    h = std::clamp(h, 1, SvgLimits::maxSide);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_t* cr = cairo_create(surface);
    const bool drawn = DrawInto(cr, 0, 0, w, h);
    cairo_destroy(cr);
    std::vector<engine::Color32> pixels;
    if (drawn) pixels = engine::PixelsFromCairoSurface(surface);
    cairo_surface_destroy(surface);
    return pixels;
}

std::shared_ptr<engine::Texture2D> SvgTexture(std::shared_ptr<const SvgPicture> picture,
                                              const std::string& name, int width, int height) {
    if (!picture) return nullptr;
    if (width <= 0) width = static_cast<int>(std::lround(picture->width()));
    if (height <= 0) height = static_cast<int>(std::lround(picture->height()));
    // The same clamp as in Draw, so the texture's dimensions match the number of pixels Draw
    // returns.
    width = std::clamp(width, 1, SvgLimits::maxSide);
    height = std::clamp(height, 1, SvgLimits::maxSide);
    auto pixels = picture->Draw(width, height);
    if (pixels.empty()) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->mutablePixels() = std::move(pixels);
    texture->name = name;
    texture->vectorArt = std::move(picture);
    return texture;
}

}  // namespace render
