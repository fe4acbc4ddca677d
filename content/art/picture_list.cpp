/*
 * Reads the picture list format into PictureSpec values. The text is split into lines, each line
 * into five fields, and each field goes to its own parser, which fills part of the spec or gives a
 * reason for refusing it. The first reason ends that line only: the list keeps the good pictures
 * and collects numbered errors beside them. The helpers work on views into the caller's text, and
 * strings are copied only where they are kept or need a terminating null.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <set>

#include "content/art/picture.h"

namespace art {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Keeps empty parts, and running i up to s.size() closes the last one: "a | b|" gives "a", "b" and
// "", and an empty input gives one empty part. The field count and the piece loop below depend on
// this.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            parts.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        }
    return parts;
}

// First word and the trimmed rest.
std::pair<std::string_view, std::string_view> Head(std::string_view s) {
    size_t space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), Trim(s.substr(space))};
}

bool ValidPose(std::string_view pose) {
    for (std::string_view known : kPoses)
        if (pose == known) return true;
    return false;
}

// Alpha stays 255 unless a fourth pair is given. Seven characters give three pairs and nine give
// four, so #FF704380 becomes 255, 112, 67, 128. `out` is untouched on failure.
bool ParseColor(std::string_view s, engine::Color32& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        auto r = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v[i], 16);
        // from_chars stops quietly at the first character that is no hex digit, so a pair such as
        // "1G" is caught only by checking where it stopped.
        if (r.ec != std::errc() || r.ptr != s.data() + 3 + i * 2) return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Both numbers must fill their half completely, so "640 x 360" with spaces is refused, as are zero
// and sides above kMaxPictureSide. w and h may have been written even when this returns false.
bool ParseSize(std::string_view s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() &&
           b.ptr == s.data() + s.size() && w > 0 && h > 0 && w <= kMaxPictureSide &&
           h <= kMaxPictureSide;
}

bool ParseBackground(std::string_view s, PictureSpec& p, std::string& error) {
    auto [kind, rest] = Head(s);
    auto args = Split(rest, ' ');
    // Splitting at single spaces leaves an empty part for each extra space; these must go before
    // the values are counted.
    std::erase_if(args, [](std::string_view a) { return a.empty(); });
    struct Kind {
        std::string_view name;
        Background value;
        size_t minArgs, maxArgs;
    };
    static const Kind kinds[] = {
        {"none", Background::None, 0, 0},           {"rect", Background::Rect, 1, 1},
        {"roundrect", Background::RoundRect, 1, 2}, {"circle", Background::Circle, 1, 1},
        {"star", Background::Star, 1, 1},           {"star-outline", Background::StarOutline, 1, 1},
        {"gradient", Background::Gradient, 2, 2}};
    for (const Kind& k : kinds) {
        if (k.name != kind) continue;
        // Also guards the indexing below: a gradient that gets past here has args[1].
        if (args.size() < k.minArgs || args.size() > k.maxArgs) {
            error = "wrong number of values for background " + std::string(kind);
            return false;
        }
        p.background = k.value;
        if (args.empty()) return true;
        if (!ParseColor(args[0], p.fill)) {
            error = "bad colour " + std::string(args[0]);
            return false;
        }
        if (k.value == Background::Gradient && !ParseColor(args[1], p.fill2)) {
            error = "bad colour " + std::string(args[1]);
            return false;
        }
        if (k.value == Background::RoundRect && args.size() == 2) {
            std::string r(args[1]);
            char* end = nullptr;
            p.radius = std::strtof(r.c_str(), &end);
            // Written as a negated range so that "nan", which strtof accepts, is refused too. The
            // limit 0.5 is half the shorter side, where the corners meet.
            if (*end || !(p.radius >= 0 && p.radius <= 0.5f)) {
                error = "bad radius " + r;
                return false;
            }
        }
        return true;
    }
    error = "unknown background " + std::string(kind);
    return false;
}

// The range includes both ends, and NaN fails it. strtof needs a terminated string, which a view
// doesn't promise, hence the copy. `out` is overwritten even on failure.
bool ParseFraction(std::string_view s, float lo, float hi, float& out) {
    std::string text(s);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && !*end && out >= lo && out <= hi;
}

// [fill | SIZE [X Y]] after an svg file or a pose.
bool ParsePlacement(std::vector<std::string_view> args, Placement& out, std::string& error) {
    out = {};
    // The style word comes off the end first, so what remains is just the position; a style word
    // alone keeps the default size and centre.
    if (!args.empty() && (args.back() == "gray" || args.back() == "outline")) {
        (args.back() == "gray" ? out.gray : out.outline) = true;
        args.pop_back();
    }
    if (args.empty()) return true;
    if (args.size() == 1 && args[0] == "fill") {
        out.fill = true;
        return true;
    }
    // Two numbers are refused, as X without Y has no meaning. "0.5 0.25 0.75 outline" gives size
    // 0.5 centred at 0.25, 0.75. Centres from -1 to 2 and sizes up to 4 let art run past the
    // picture's edges.
    if ((args.size() == 1 || args.size() == 3) && ParseFraction(args[0], 0.05f, 4, out.size) &&
        (args.size() == 1 ||
         (ParseFraction(args[1], -1, 2, out.x) && ParseFraction(args[2], -1, 2, out.y))))
        return true;
    error = "bad placement (fill, or SIZE [X Y], then maybe gray or outline)";
    return false;
}

// Accepts only names ending in .svg, without "..", made of letters, digits, "_", "-", "." and "/".
// A leading "/" passes, which is what lets a list name an absolute path.
bool SafeArtFile(std::string_view file) {
    if (file.empty() || !file.ends_with(".svg") || file.find("..") != std::string_view::npos)
        return false;
    return std::all_of(file.begin(), file.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
               c == '/';
    });
}

bool ParseContent(std::string_view s, PictureSpec& p, std::string& error) {
    auto [kind, rest] = Head(s);
    if (kind == "none") {
        p.content = Content::None;
        return true;
    }
    if (kind == "svg" || kind == "robot") {
        const bool svg = kind == "svg";
        p.content = svg ? Content::Svg : Content::Robot;
        p.pieces.clear();
        // An empty rest still gives one empty part, so the body runs once: svg then reports the
        // missing file, and robot falls back to the greeting pose with a default placement. A
        // trailing "+" after svg fails the same way as no file.
        for (std::string_view part : Split(rest, '+')) {
            auto args = Split(part, ' ');
            std::erase_if(args, [](std::string_view a) { return a.empty(); });
            ArtPiece piece;
            if (svg) {
                if (args.empty()) {
                    error = "svg needs a file";
                    return false;
                }
                piece.file = std::string(args[0]);
                if (!SafeArtFile(piece.file)) {
                    error = "bad svg file name " + piece.file;
                    return false;
                }
                args.erase(args.begin());
            } else {
                // A pose is a word; a placement starts with a digit or is "fill".
                std::string pose = "greeting";
                // Reading args[0][0] relies on the empty parts having been erased above.
                if (!args.empty() && args[0] != "fill" &&
                    !std::isdigit(static_cast<unsigned char>(args[0][0]))) {
                    pose = std::string(args[0]);
                    args.erase(args.begin());
                }
                if (!ValidPose(pose)) {
                    error = "unknown pose " + pose;
                    return false;
                }
                piece.file = "rubo/" + pose + ".svg";
            }
            if (!ParsePlacement(args, piece.placement, error)) return false;
            p.pieces.push_back(std::move(piece));
            if (!svg) break;
        }
        // The loop stops after the first pose, so further parts joined by "+" would otherwise be
        // dropped without a word.
        if (!svg && Split(rest, '+').size() > 1) {
            error = "robot takes one pose (use svg rubo/POSE.svg for scenes)";
            return false;
        }
        return true;
    }
    if (kind == "text" || kind == "letter" || kind == "target") {
        if (rest.empty()) {
            error = std::string(kind) + " needs a value";
            return false;
        }
        p.content = kind == "text"     ? Content::Text
                    : kind == "letter" ? Content::Letter
                                       : Content::Target;
        p.text = std::string(rest);
        return true;
    }
    error = "unknown content " + std::string(kind);
    return false;
}

bool ValidName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

std::optional<PictureSpec> ParsePictureLine(std::string_view line, std::string* error) {
    std::string why;
    auto fail = [&](std::string message) -> std::optional<PictureSpec> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (error) error->clear();
    line = Trim(line);
    // An empty result with an empty error means nothing to read here, not a failure;
    // ParsePictureList tells the two apart by the error text alone.
    if (line.empty() || line.front() == '#') return std::nullopt;
    auto fields = Split(line, '|');
    // The separator can't be escaped, so a "|" inside TEXT makes a sixth field and the line is
    // refused.
    if (fields.size() != 5) return fail("expected 5 fields separated by |");
    PictureSpec p;
    p.name = std::string(fields[0]);
    if (!ValidName(p.name)) return fail("bad picture name '" + p.name + "'");
    if (!ParseSize(fields[1], p.width, p.height)) return fail("bad size " + std::string(fields[1]));
    if (!ParseBackground(fields[2], p, why) || !ParseContent(fields[3], p, why)) return fail(why);
    if (fields[4] != "-" && !ParseColor(fields[4], p.foreground))
        return fail("bad colour " + std::string(fields[4]));
    // Keeps an explicit white apart from "-": both leave the foreground white, but only a named
    // colour replaces the art's own.
    p.foregroundGiven = fields[4] != "-";
    return p;
}

PictureList ParsePictureList(std::string_view text) {
    PictureList list;
    std::set<std::string> names;
    int number = 0;
    // Blank and comment lines are counted too, so the numbers in errors match the file. Splitting
    // also trims, which removes the "\r" of Windows line ends.
    for (std::string_view line : Split(text, '\n')) {
        ++number;
        std::string error;
        auto p = ParsePictureLine(line, &error);
        // Only names from well-formed lines are remembered, so a bad line doesn't block a later
        // good one of the same name. Of two good ones the first stays. The name is copied into the
        // set before the picture is moved out.
        if (p && !names.insert(p->name).second)
            error = "picture '" + p->name + "' listed twice";
        else if (p)
            list.pictures.push_back(std::move(*p));
        if (!error.empty()) list.errors.push_back("line " + std::to_string(number) + ": " + error);
    }
    return list;
}

}  // namespace art
