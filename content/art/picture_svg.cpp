// Pictures as SVG documents: the background shapes written as SVG, the art file nested in it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/picture.h"
#include "platform/engine/file.h"
#include "platform/render/svg/svg_picture.h"

namespace art {

namespace {

using engine::Color32;

std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Eight bytes hold "#", six digits and the terminating null. Alpha is dropped here; callers write
// it as a separate opacity.
std::string Hex(Color32 c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

// fill="#RRGGBB" (and its opacity when not opaque) for attribute `what` (fill, stroke, ...).
std::string Paint(const char* what, Color32 c) {
    // The leading space lets the result be appended straight after another attribute. An alpha of
    // 128 is written as opacity 0.502.
    std::string s = std::string(" ") + what + "=\"" + Hex(c) + "\"";
    if (c.a != 255) s += std::string(" ") + what + "-opacity=\"" + Num(c.a / 255.0) + "\"";
    return s;
}

// f must lie between 0 and 1, as a larger result may not fit the byte. Fractions are cut off: at
// 0.75, 255 becomes 191. Alpha is kept, so the rim is as transparent as its fill.
Color32 Darker(Color32 c, float f) {
    auto d = [f](uint8_t v) { return static_cast<uint8_t>(v * f); };
    return {d(c.r), d(c.g), d(c.b), c.a};
}

// Ten corners, 36 degrees apart, alternate between the tips and the notches at 0.45 of the radius.
// The first is straight up, since y grows downward. With outer 100 the list starts at cx, cy -
// 100, then cx + 26.45, cy - 36.406.
std::string StarPoints(double cx, double cy, double outer) {
    const double inner = outer * 0.45;
    std::string points;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
        points +=
            (i ? " " : "") + Num(cx + r * std::cos(angle)) + "," + Num(cy + r * std::sin(angle));
    }
    return points;
}

// The background shape; shapes but the plain rectangle and the gradient get a darker rim, which
// gives buttons and panels an edge on any backdrop.
std::string BackgroundMarkup(const PictureSpec& p) {
    const double w = p.width, h = p.height, side = std::min(w, h);
    // SVG strokes are centred on the outline, so half of this width falls outside the shape. The
    // shapes below are drawn smaller to keep the whole rim inside the picture.
    const double line = std::max(2.0, side * 0.06);
    const std::string rim = Paint("stroke", Darker(p.fill, 0.75f)) + " stroke-width=\"" +
                            Num(line) + "\" stroke-linejoin=\"round\"";
    switch (p.background) {
        case Background::None:
            return {};
        case Background::Rect:
            return "<rect width=\"" + Num(w) + "\" height=\"" + Num(h) + "\"" +
                   Paint("fill", p.fill) + "/>";
        case Background::RoundRect: {
            // The radius can't exceed half of the box left after the rim. For 200x100 the rim is
            // 6; a radius of 0.5 asks for 50 and is cut to 47.
            const double r = std::min({double(p.radius) * side, (w - line) / 2, (h - line) / 2});
            return "<rect x=\"" + Num(line / 2) + "\" y=\"" + Num(line / 2) + "\" width=\"" +
                   Num(w - line) + "\" height=\"" + Num(h - line) + "\" rx=\"" + Num(r) + "\"" +
                   Paint("fill", p.fill) + rim + "/>";
        }
        case Background::Circle:
            return "<circle cx=\"" + Num(w / 2) + "\" cy=\"" + Num(h / 2) + "\" r=\"" +
                   Num(side / 2 - line / 2) + "\"" + Paint("fill", p.fill) + rim + "/>";
        case Background::Star:
        case Background::StarOutline:
            // A star's lower tips reach only about 0.81 of its radius, so the centre is moved down
            // 4% to balance it. At 100x100 the rim is 6 and the radius 44: the centre sits at y
            // 54, the top tip at 10 and the lower tips near 89.6.
            return "<polygon points=\"" + StarPoints(w / 2, h / 2 + side * 0.04, side / 2 - line) +
                   "\"" +
                   (p.background == Background::Star ? Paint("fill", p.fill)
                                                     : std::string(" fill=\"none\"")) +
                   rim + "/>";
        case Background::Gradient:
            // This id can't clash with the renamed ids of the art, which begin with "p" and the
            // piece's number.
            return "<defs><linearGradient id=\"rubo-background\" x1=\"0\" y1=\"0\" x2=\"0\" "
                   "y2=\"1\"><stop offset=\"0\" stop-color=\"" +
                   Hex(p.fill) + "\" stop-opacity=\"" + Num(p.fill.a / 255.0) +
                   "\"/><stop offset=\"1\" stop-color=\"" + Hex(p.fill2) + "\" stop-opacity=\"" +
                   Num(p.fill2.a / 255.0) + "\"/></linearGradient></defs><rect width=\"" + Num(w) +
                   "\" height=\"" + Num(h) + "\" fill=\"url(#rubo-background)\"/>";
    }
    return {};
}

std::string ArtPath(const ArtPiece& piece) {
    std::filesystem::path path(piece.file);
    return path.is_absolute() ? piece.file : (std::filesystem::path(ArtFolder()) / path).string();
}

// The value of attribute `name` in a start tag, or empty.
std::string Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The name must follow white space, so a search for "color" passes over "stop-color" and
        // goes on to the next match.
        const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (!wordStart || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return {};
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return {};
        return std::string(tag.substr(i + 1, end - i - 1));
    }
    return {};
}

// The art's ids (and what refers to them) renamed with `prefix`, so that pieces of one picture
// that use the same id for different gradients or clips each keep their own.
std::string ScopedIds(std::string body, const std::string& prefix) {
    // Ids are collected before anything is replaced, because the replacements change the body's
    // length and would upset the search.
    std::vector<std::string> ids;
    for (size_t at = body.find("id=\""); at != std::string::npos; at = body.find("id=\"", at + 4)) {
        if (at > 0 && !std::isspace(static_cast<unsigned char>(body[at - 1]))) continue;
        const size_t end = body.find('"', at + 4);
        if (end == std::string::npos) break;
        ids.push_back(body.substr(at + 4, end - at - 4));
    }
    auto replaceAll = [&body](const std::string& from, const std::string& to) {
        // The search goes on after the inserted text. The patterns include the closing quote or
        // bracket, so renaming "a" leaves "ab" alone. With prefix "p1-", "grad" becomes "p1-grad"
        // in its definition and in url(#p1-grad).
        for (size_t at = body.find(from); at != std::string::npos;
             at = body.find(from, at + to.size()))
            body.replace(at, from.size(), to);
    };
    for (const std::string& id : ids) {
        replaceAll(" id=\"" + id + "\"", " id=\"" + prefix + id + "\"");
        replaceAll("url(#" + id + ")", "url(#" + prefix + id + ")");
        replaceAll("href=\"#" + id + "\"", "href=\"#" + prefix + id + "\"");
    }
    return body;
}

// The art file's root element as a nested <svg> placed in the picture. The file must be a
// readable SVG document whose root has a view box.
std::string NestedArt(const PictureSpec& p, const ArtPiece& piece, size_t index,
                      std::string* error) {
    const std::string path = ArtPath(piece);
    // An empty string is the failure signal to PictureSvgDocument; a successful result holds at
    // least the <svg> tags.
    auto fail = [&](const std::string& why) {
        if (error) *error = "svg " + path + ": " + why;
        return std::string();
    };
    if (!engine::File::Exists(path)) return fail("no such file");
    auto bytes = engine::File::ReadAllBytes(path);
    if (!bytes) return fail("cannot read");
    std::string why;
    // The parsed picture is thrown away. Parsing first rejects files the renderer can't read,
    // because the plain text search below doesn't check that the markup is well formed.
    if (!render::SvgPicture::FromBytes(bytes->data(), bytes->size(), &why)) return fail(why);
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const size_t open = text.find("<svg");
    const size_t openEnd = open == std::string_view::npos ? open : text.find('>', open);
    // Searching from the end finds the root's closing tag even when the art has <svg> elements
    // nested inside it.
    const size_t close = text.rfind("</svg>");
    // A missing "<svg" is covered too, as openEnd is then npos. The npos tests must come before
    // the tag's last character is read; a "/" there means a root closed on itself, with nothing to
    // nest.
    if (openEnd == std::string_view::npos || close == std::string_view::npos || close < openEnd ||
        text[openEnd - 1] == '/')
        return fail("no <svg> root with content");
    const std::string_view tag = text.substr(open, openEnd - open);
    const std::string viewBox = Attribute(tag, "viewBox");
    // Without a view box the nested element would not scale the art to its new width and height.
    if (viewBox.empty()) return fail("the root has no viewBox");
    const double w = p.width, h = p.height, side = std::min(w, h);
    std::string box;
    const Placement& place = piece.placement;
    // The prefix comes from the piece's position, not its file, so the same file used twice in a
    // scene still gets separate ids.
    const std::string prefix = "p" + std::to_string(index) + "-";
    if (place.fill) {
        box = "x=\"0\" y=\"0\" width=\"" + Num(w) + "\" height=\"" + Num(h) +
              "\" preserveAspectRatio=\"none\"";
    } else {
        // The art keeps its proportions inside this square, SVG's default. In a 640x360 picture,
        // size 0.8 at 0.5, 0.5 gives a 288 square with its corner at 320 - 144 = 176 and 180 - 144
        // = 36.
        const double s = side * place.size;
        box = "x=\"" + Num(place.x * w - s / 2) + "\" y=\"" + Num(place.y * h - s / 2) +
              "\" width=\"" + Num(s) + "\" height=\"" + Num(s) + "\"";
    }
    // The file's own colour for `currentColor` unless the line gives one.
    std::string color;
    // The root's start tag is not copied, so a colour set on it has to be carried over for
    // `currentColor` inside the art to find it.
    if (const std::string own = Attribute(tag, "color"); !own.empty() && !p.foregroundGiven)
        color = " color=\"" + own + "\"";
    // A translucent foreground fades the whole piece, not just the parts painted with
    // `currentColor`.
    if (p.foregroundGiven)
        color = " color=\"" + Hex(p.foreground) + "\"" +
                (p.foreground.a != 255 ? " opacity=\"" + Num(p.foreground.a / 255.0) + "\""
                                       : std::string());
    // Only what lies between the root's tags is taken, which leaves out an XML declaration before
    // the root; one inside another document would be malformed.
    std::string nested =
        "<svg " + box + " viewBox=\"" + viewBox + "\"" + color + ">" +
        ScopedIds(std::string(text.substr(openEnd + 1, close - openEnd - 1)), prefix) + "</svg>";
    if (place.gray)
        nested = "<filter id=\"" + prefix +
                 "gray\"><feColorMatrix type=\"saturate\" values=\"0\"/>"
                 "</filter><g filter=\"url(#" +
                 prefix + "gray)\" opacity=\"0.75\">" + nested + "</g>";
    if (place.outline) {
        // The art's grey lightened toward white, under a ring around its shape: its alpha
        // widened, less the alpha itself, painted black.
        const std::string edge = Num(std::max(1.0, side * 0.012));
        // The three weights add up to 0.45 and the offset is 0.55, so black turns into 0.55 and
        // white stays 1. The last matrix row leaves alpha as it is. The region is 5% larger on
        // each side to give the ring room outside the art.
        nested = "<filter id=\"" + prefix +
                 "outline\" x=\"-5%\" y=\"-5%\" width=\"110%\" height=\"110%\">"
                 "<feColorMatrix in=\"SourceGraphic\" type=\"matrix\" values=\""
                 "0.096 0.322 0.032 0 0.55 0.096 0.322 0.032 0 0.55 0.096 0.322 0.032 0 0.55 "
                 "0 0 0 1 0\" result=\"pale\"/>"
                 "<feMorphology in=\"SourceAlpha\" operator=\"dilate\" radius=\"" +
                 edge +
                 "\" result=\"wide\"/>"
                 "<feComposite in=\"wide\" in2=\"SourceAlpha\" operator=\"out\" "
                 "result=\"ring\"/>"
                 "<feMerge><feMergeNode in=\"pale\"/><feMergeNode in=\"ring\"/></feMerge>"
                 "</filter><g filter=\"url(#" +
                 prefix + "outline)\">" + nested + "</g>";
    }
    return nested;
}

}  // namespace

std::string ArtFolder() {
#ifdef RUBO_ART_SOURCE_DIR
    // A build that defines the macro fixes the folder; otherwise the path is relative to the
    // working directory.
    return RUBO_ART_SOURCE_DIR;
#else
    return "content/art/svg";
#endif
}

bool IsVectorPicture(const PictureSpec& spec) {
    return spec.content == Content::None || spec.content == Content::Svg ||
           spec.content == Content::Robot;
}

std::string PictureSvgDocument(const PictureSpec& spec, std::string* error) {
    if (error) error->clear();
    if (!IsVectorPicture(spec)) {
        if (error) *error = "not a vector picture";
        return {};
    }
    std::string art;
    for (size_t i = 0; i < spec.pieces.size(); ++i) {
        // The first piece that fails drops the whole picture, and `error` already names its file.
        // i becomes the piece's id prefix.
        std::string nested = NestedArt(spec, spec.pieces[i], i, error);
        if (nested.empty()) return {};
        art += nested;
    }
    if (spec.content != Content::None && spec.pieces.empty()) {
        if (error) *error = "no svg file";
        return {};
    }
    // The view box equals the width and height, so one unit is one pixel at the picture's own
    // size. The background comes before the art because SVG paints in document order.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(spec.width) +
           "\" height=\"" + std::to_string(spec.height) + "\" viewBox=\"0 0 " +
           std::to_string(spec.width) + " " + std::to_string(spec.height) + "\">" +
           BackgroundMarkup(spec) + art + "</svg>\n";
}

// The background alone, for pictures whose content is drawn with Cairo over it.
std::string BackgroundSvgDocument(const PictureSpec& spec) {
    PictureSpec background = spec;
    // PictureSvgDocument refuses text and target contents, so the copy is marked as having none.
    background.content = Content::None;
    return PictureSvgDocument(background);
}

}  // namespace art
