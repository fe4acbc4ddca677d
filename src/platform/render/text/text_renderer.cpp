/*
 * Turns a text request into a size or a texture and remembers both. A public call cleans up the
 * request, looks it up in one process-wide cache and, on a miss, lays the text out with a shared
 * Pango context. Pixels are drawn only when a texture is asked for, so an entry that was merely
 * measured can gain its texture later. Entries sit in a list ordered by use with a hash index of
 * iterators into it, and the byte total has to follow each change to that list.
 */
#include "platform/render/text/text_renderer.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <functional>
#include <list>
#include <unordered_map>

#include "platform/render/text/cairo_texture.h"

namespace engine {

namespace {

// Equal requests must hash alike, so a field that equality ignores must not be mixed in here.
struct RequestHash {
    size_t operator()(const TextRequest& r) const {
        size_t h = std::hash<std::string>()(r.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<std::string>()(r.fontFamily));
        for (float f :
             {r.fontSize, r.color.r, r.color.g, r.color.b, r.color.a, r.maxWidth, r.lineSpacing})
            mix(std::hash<float>()(f));
        // Alignment and the two flags take separate bits: alignment value 2, bold, not right to
        // left gives 2 * 4 + 2 + 0 = 10.
        mix(static_cast<size_t>(r.alignment) * 4 + r.bold * 2 + r.rightToLeft);
        return h;
    }
};

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Requests are keyed after clamping, so out-of-range or NaN values cannot defeat the cache.
TextRequest Sanitized(const TextRequest& in) {
    TextRequest r = in;
    // With an explicit length, a zero byte inside the text counts as invalid too and is replaced.
    // BaseDirection relies on this, since it walks to the terminating zero and steps by lead
    // bytes.
    if (!g_utf8_validate(r.text.data(), static_cast<gssize>(r.text.size()), nullptr)) {
        gchar* valid = g_utf8_make_valid(r.text.data(), static_cast<gssize>(r.text.size()));
        r.text = valid;
        g_free(valid);
    }
    // Non-finite values are replaced before clamping because NaN compares false with both bounds
    // and would pass through. An infinite size therefore becomes 32, not the maximum.
    r.fontSize = std::clamp(Finite(r.fontSize, 32), 1.0f, TextRenderer::maxFontSize);
    r.maxWidth =
        std::clamp(Finite(r.maxWidth, 0), 0.0f, static_cast<float>(TextRenderer::maxTextureSide));
    r.lineSpacing = std::clamp(Finite(r.lineSpacing, 1), 0.1f, 10.0f);
    for (float* c : {&r.color.r, &r.color.g, &r.color.b, &r.color.a})
        *c = Mathf::Clamp01(Finite(*c, 1));
    return r;
}

bool IsRightToLeftLetter(gunichar c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
}

// The direction of the first strong letter, or the request's default.
PangoDirection BaseDirection(const TextRequest& r) {
    for (const char* p = r.text.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        // This test comes first because g_unichar_isalpha is also true for Arabic and Hebrew
        // letters. In "12 abc" the digits and the space match neither test, and the "a" decides
        // for left to right.
        if (IsRightToLeftLetter(c)) return PANGO_DIRECTION_RTL;
        if (g_unichar_isalpha(c)) return PANGO_DIRECTION_LTR;
    }
    return r.rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR;
}

// Only the horizontal part of the alignment counts here; values not listed are centred.
PangoAlignment HorizontalAlignment(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::Left:
        case TextAlignment::BottomLeft:
            return PANGO_ALIGN_LEFT;
        case TextAlignment::TopRight:
        case TextAlignment::Right:
        case TextAlignment::BottomRight:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_CENTER;
    }
}

// Holds the one Pango context that measuring and drawing share, so both see the same fonts and
// options. LayOut fills a Layout with the shaped text and its box, and Draw needs both.
class Shaper {
public:
    Shaper() {
        // A context needs a Cairo target to be created from; this single pixel serves for that and
        // is not drawn on.
        measureSurface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        measureCr_ = cairo_create(measureSurface_);
        context_ = pango_cairo_create_context(measureCr_);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
    }
    ~Shaper() {
        g_object_unref(context_);
        cairo_destroy(measureCr_);
        cairo_surface_destroy(measureSurface_);
    }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    // Owns one reference to the Pango layout and drops it when destroyed. Pass it by reference, as
    // a copy would drop the same reference twice.
    struct Layout {
        PangoLayout* layout = nullptr;
        PangoRectangle box{};  // pixels, in layout coordinates
        ~Layout() {
            if (layout) g_object_unref(layout);
        }
    };

    void LayOut(const TextRequest& r, Layout& out) {
        // The context is shared, so the direction has to be set for every request. With automatic
        // direction off below, the layout takes it from the context instead of working one out for
        // each paragraph.
        pango_context_set_base_dir(context_, BaseDirection(r));
        out.layout = pango_layout_new(context_);
        PangoLayout* layout = out.layout;
        pango_layout_set_auto_dir(layout, FALSE);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, r.fontFamily.c_str());
        // An absolute size is in device units, not points, and is scaled by PANGO_SCALE (1024): 32
        // pixels is passed as 32768.
        pango_font_description_set_absolute_size(font, r.fontSize * PANGO_SCALE);
        pango_font_description_set_weight(font, r.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_alignment(layout, HorizontalAlignment(r.alignment));
        // A width of 0 means no wrapping. Otherwise lines break between words, and inside a word
        // only when it does not fit on a line by itself.
        if (r.maxWidth > 0) {
            pango_layout_set_width(layout, static_cast<int>(r.maxWidth * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
        if (r.lineSpacing != 1.0f) pango_layout_set_line_spacing(layout, r.lineSpacing);
        pango_layout_set_text(layout, r.text.data(), static_cast<int>(r.text.size()));

        // The logical box covers the advances, the ink box the marks. With ink from -3 to 47 and
        // logical from 0 to 45, x0 is -3, x1 is 47 and the width 50. Text without ink, such as
        // spaces, starts at the logical edge.
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // Glyphs may reach past the advance box sideways (swashes, italics): keep them.
        int x0 = std::min(ink.width > 0 ? ink.x : logical.x, logical.x);
        int x1 = std::max(ink.x + ink.width, logical.x + logical.width);
        out.box = {x0, logical.y, std::min(x1 - x0, TextRenderer::maxTextureSide),
                   std::min(logical.height, TextRenderer::maxTextureSide)};
    }

    std::shared_ptr<Texture2D> Draw(const TextRequest& r, const Layout& l) {
        // Text with an empty box still gets a surface of one pixel.
        const int w = std::max(1, l.box.width), h = std::max(1, l.box.height);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        // Moves the corner of the box to the surface origin: a box starting at x = -3 shifts the
        // text 3 pixels right, so the overhang is not cut off.
        cairo_translate(cr, -l.box.x, -l.box.y);
        cairo_set_source_rgba(cr, r.color.r, r.color.g, r.color.b, r.color.a);
        pango_cairo_show_layout(cr, l.layout);
        cairo_destroy(cr);
        auto texture = TextureFromCairoSurface(surface);
        texture->name = "text";
        cairo_surface_destroy(surface);
        return texture;
    }

private:
    cairo_surface_t* measureSurface_ = nullptr;
    cairo_t* measureCr_ = nullptr;
    PangoContext* context_ = nullptr;
};

// One cached result; a null `texture` means the text has only been measured. `bytes` is this
// entry's share of Cache::bytes, so whatever is added to one must be added to the other, or Trim
// subtracts the wrong amount.
struct Entry {
    TextRequest request;
    Vector2 size;
    std::shared_ptr<Texture2D> texture;
    size_t bytes = 0;
};

// A flat charge per entry, so that measured entries without pixels also count towards the budget.
constexpr size_t kEntryOverhead = 256;
constexpr size_t kMaxEntries = 2048;

// Each key in `index` points at one node of `lru`, and the two must change together. List
// iterators survive splices and insertions, so reordering needs no change to the index.
class Cache {
public:
    size_t budget = size_t{16} << 20;
    size_t bytes = 0;
    std::list<Entry> lru;  // most recent first
    std::unordered_map<TextRequest, std::list<Entry>::iterator, RequestHash> index;

    // The entry for `r`, laid out, and rasterised too when `withTexture` is set.
    Entry& Get(const TextRequest& r, bool withTexture) {
        Entry* e = nullptr;
        if (auto it = index.find(r); it != index.end()) {
            lru.splice(lru.begin(), lru, it->second);
            e = &*it->second;
            if (!withTexture || e->texture) return *e;
        }
        // Reached on a miss, or when a measured entry still lacks its texture. Layouts are not
        // kept, so in the second case the text is laid out again, while the entry keeps its size
        // and place in the index.
        Shaper::Layout layout;
        shaper().LayOut(r, layout);
        if (!e) {
            e = &lru.emplace_front();
            e->request = r;
            e->size = {static_cast<float>(layout.box.width), static_cast<float>(layout.box.height)};
            e->bytes = kEntryOverhead + r.text.size();
            bytes += e->bytes;
            index.emplace(r, lru.begin());
        }
        if (withTexture) {
            e->texture = shaper().Draw(r, layout);
            // A 100 by 20 texture adds 2000 pixels of 4 bytes, 8000 bytes, to the overhead and
            // text length already charged.
            size_t pixelBytes = e->texture->pixels().size() * sizeof(Color32);
            e->bytes += pixelBytes;
            bytes += pixelBytes;
        }
        // The entry in use is at the front, and Trim leaves at least one, so the returned
        // reference holds until a later call evicts or clears it.
        Trim();
        return *e;
    }

    // Callers that still hold a texture keep it alive through their own shared pointer.
    void Clear() {
        index.clear();
        lru.clear();
        bytes = 0;
    }

private:
    // Drops least recently used entries until within budget; the newest always stays.
    void Trim() {
        while ((bytes > budget || lru.size() > kMaxEntries) && lru.size() > 1) {
            auto last = std::prev(lru.end());
            bytes -= last->bytes;
            // The index goes first, because the key used for the lookup lives in the node erased
            // next.
            index.erase(last->request);
            lru.erase(last);
        }
    }
    static Shaper& shaper() {
        // Never destroyed: fonts stay loaded for the whole run, and nothing of Pango or
        // fontconfig is torn down while other static destructors may still draw.
        static Shaper* s = new Shaper;
        return *s;
    }
};

Cache& C() {
    static Cache c;
    return c;
}

}  // namespace

// Empty text is not turned away here as it is in Rasterize, but laid out like any other.
Vector2 TextRenderer::Measure(const TextRequest& request) {
    return C().Get(Sanitized(request), false).size;
}

std::shared_ptr<Texture2D> TextRenderer::Rasterize(const TextRequest& request) {
    if (request.text.empty()) return nullptr;
    return C().Get(Sanitized(request), true).texture;
}

// Only stores the limit. A lower one takes effect at the next Get that has to lay text out, as a
// plain hit returns before Trim.
void TextRenderer::SetCacheBudget(size_t bytes) {
    C().budget = bytes;
}
size_t TextRenderer::cacheBytes() {
    return C().bytes;
}
size_t TextRenderer::cacheEntries() {
    return C().lru.size();
}
void TextRenderer::ClearCache() {
    C().Clear();
}

void InstallTextService() {
    TextService::Install({&TextRenderer::Measure, &TextRenderer::Rasterize});
}

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// fontconfig (through Pango) drops references to some cached patterns; those are
// fontconfig's own and not for the leak checker to report in every program that draws text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
