/*
 * Turns the text of an automation script into Command values, one per line that is neither blank
 * nor a comment, and stops at the first error. ParseScript walks the lines with a Cursor and looks
 * up the command's argument kinds in the runner's table through CommandArgs. ParseArg then reads
 * the arguments in table order, the cursor moving on past what was read. A parsed line gets a last
 * check by CheckArgs before its command is kept. Helpers return false and fill an error text, to
 * which ParseScript adds the command name and line number.
 */
#include "automation/script.h"

#include <charconv>
#include <cmath>

namespace rubo_app {

namespace {

// Carriage return counts as space, so a script with CRLF line ends parses the same; newline is
// left out because ParseScript has already split on it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A read position in one line. It views the script text without owning it, so the source must
// outlive the cursor; Word, Quoted and Rest hand out copies. The position stays at or below
// s.size(), which substr needs in order not to throw.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    void SkipSpace() {
        while (i < s.size() && IsSpace(s[i])) ++i;
    }
    // Moves past spaces as a side effect: when this returns false, s[i] is the first character of
    // the next argument.
    bool AtEnd() {
        SkipSpace();
        return i >= s.size();
    }
    // A bare word up to the next space.
    std::string Word() {
        SkipSpace();
        size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        return std::string(s.substr(start, i - start));
    }
    // A double-quoted string with \" and \\ escapes; the cursor is on the opening quote.
    bool Quoted(std::string& out, std::string& error) {
        ++i;
        out.clear();
        while (i < s.size()) {
            char c = s[i++];
            if (c == '"') {
                // A closing quote must end the argument, so "Play"now is refused instead of being
                // split in two.
                if (i < s.size() && !IsSpace(s[i])) {
                    error = "text after a closing quote";
                    return false;
                }
                return true;
            }
            // A backslash before any other character is kept as it is: "a\"b" gives a"b, while
            // "a\b" stays a\b.
            if (c == '\\' && i < s.size() && (s[i] == '"' || s[i] == '\\')) c = s[i++];
            out.push_back(c);
        }
        error = "unterminated quote";
        return false;
    }
    // Takes everything to the end of the line, so an argument read this way has to come last in
    // its table entry. One outer pair of quotes is dropped and escapes are not decoded: "say "hi""
    // gives say "hi".
    std::string Rest() {
        SkipSpace();
        std::string_view r = s.substr(i);
        i = s.size();
        while (!r.empty() && IsSpace(r.back())) r.remove_suffix(1);
        if (r.size() >= 2 && r.front() == '"' && r.back() == '"') r = r.substr(1, r.size() - 2);
        return std::string(r);
    }
};

bool ParseTarget(Cursor& c, Target& t, std::string& error) {
    c.SkipSpace();
    static constexpr std::string_view kText = "text:";
    // The prefix is tested before the quote, so text:"Play now" looks for a shown text, while
    // "text:Play" in quotes is a path.
    if (c.s.substr(c.i, kText.size()) == kText) {
        t.kind = Target::Kind::Text;
        c.i += kText.size();
        if (c.i < c.s.size() && c.s[c.i] == '"') return c.Quoted(t.value, error);
        t.value = c.Word();
    } else if (c.i < c.s.size() && c.s[c.i] == '"') {
        t.kind = Target::Kind::Path;
        if (!c.Quoted(t.value, error)) return false;
    } else {
        t.kind = Target::Kind::Path;
        t.value = c.Word();
    }
    if (t.value.empty()) {
        error = "empty target";
        return false;
    }
    return true;
}

bool ParseNumber(const std::string& w, float& out) {
    const char* end = w.data() + w.size();
    auto [ptr, ec] = std::from_chars(w.data(), end, out);
    // The whole word must be used up, which refuses 12px; from_chars also accepts inf and nan,
    // hence the finite check.
    return !w.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

struct NumberRange {
    float min, max;
    const char* what;  // for the message
};

// The bounds of a command's numeric argument: the runner turns them into frame counts and
// screen points, which must fit their types and a run of sensible length.
NumberRange RangeOf(Arg a, std::string_view command) {
    static constexpr NumberRange kFrames{0, 1e6f, "a whole number >= 0 and at most 1000000"};
    static constexpr NumberRange kSeconds{0, 3600, "seconds must be >= 0 and at most 3600"};
    static constexpr NumberRange kPixels{-1e5f, 1e5f, "screen pixels from -100000 to 100000"};
    static constexpr NumberRange kGravity{-100, 100, "units of gravity from -100 to 100"};
    if (a == Arg::Int) return kFrames;
    if (a == Arg::Seconds) return kSeconds;
    return command == "tilt" ? kGravity : kPixels;
}

// A number within its command's range; whole for Arg::Int.
bool ParseNumberArg(Cursor& c, Arg a, Command& cmd, std::string& error) {
    std::string w = c.Word();
    float v = 0;
    if (!ParseNumber(w, v)) {
        error = "'" + w + "' is not a number";
        return false;
    }
    const NumberRange range = RangeOf(a, cmd.name);
    // For frames, 2.5 stops here, while -1 is whole and is refused by the range check below.
    if (a == Arg::Int && v != std::floor(v)) {
        error = "'" + w + "' is not " + range.what;
        return false;
    }
    if (v < range.min || v > range.max) {
        error = "'" + w + "' is out of range (" + range.what + ")";
        return false;
    }
    // Values are stored in argument order and the runner reads them by index: for drag, 0 to 3 are
    // the two points and 4 is the seconds.
    cmd.numbers.push_back(v);
    return true;
}

bool ParseArg(Cursor& c, Arg a, Command& cmd, std::string& error) {
    switch (a) {
        case Arg::Int:
        case Arg::Number:
        case Arg::Seconds:
            return ParseNumberArg(c, a, cmd, error);
        case Arg::Target:
            return ParseTarget(c, cmd.target, error);
        case Arg::Shown:
            return ParseTarget(c, cmd.shown, error);
        // Word and Text both fill cmd.text, so one command cannot use both; a Word is paired with
        // a Value, which has its own field.
        case Arg::Word:
            cmd.text = c.Word();
            return true;
        case Arg::Text:
            cmd.text = c.Rest();
            return true;
        case Arg::Value:
            cmd.value = c.Rest();
            return true;
    }
    return false;
}

// Checks of a whole line once every argument is read.
bool CheckArgs(const std::vector<Arg>& args, const Command& cmd, std::string& error) {
    // Counts only numeric arguments, to match positions in cmd.numbers: in tap-while-visible the
    // seconds come second on the line but are numbers[0].
    size_t number = 0;
    for (Arg a : args) {
        if (a == Arg::Int || a == Arg::Number || a == Arg::Seconds) ++number;
        if (a == Arg::Seconds && cmd.numbers[number - 1] < 0) {
            error = "seconds must be >= 0";
            return false;
        }
    }
    // An empty quoted VALUE checks for an empty stored text; a TEXT needs content.
    if (!args.empty() && args.back() == Arg::Text && cmd.text.empty()) {
        error = "missing argument";
        return false;
    }
    return true;
}

}  // namespace

// Writes the target much as a script would, for messages: a value with a space is quoted, as in
// text:"Play now".
std::string Target::Describe() const {
    bool quote = value.find(' ') != std::string::npos;
    std::string v = quote ? "\"" + value + "\"" : value;
    return kind == Kind::Text ? "text:" + v : v;
}

ParsedScript ParseScript(std::string_view source) {
    ParsedScript out;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= source.size()) {
        size_t nl = source.find('\n', pos);
        std::string_view line =
            source.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Going one past the end is what stops the loop, since pos == source.size() still reads a
        // last, empty line after a final newline.
        pos = nl == std::string_view::npos ? source.size() + 1 : nl + 1;
        ++lineNo;
        Cursor c{line};
        // AtEnd must run first: it skips the indent and ensures that line[c.i] exists. A # starts
        // a comment only as the first character after the indent.
        if (c.AtEnd() || line[c.i] == '#') continue;
        auto fail = [&](std::string message) {
            out.errorLine = lineNo;
            out.error = "line " + std::to_string(lineNo) + ": " + message;
            out.message = std::move(message);
            // Drops the commands already parsed, so a script with an error yields none to run.
            out.commands.clear();
            return out;
        };
        Command cmd;
        cmd.line = lineNo;
        cmd.name = c.Word();
        const std::vector<Arg>* args = CommandArgs(cmd.name);
        if (!args) return fail("unknown command '" + cmd.name + "'");
        for (Arg a : *args) {
            if (c.AtEnd()) return fail(cmd.name + ": missing argument");
            std::string error;
            if (!ParseArg(c, a, cmd, error)) return fail(cmd.name + ": " + error);
        }
        // Catches unquoted spaces: tap Play now reads Play as the target and reports 'now' here.
        if (!c.AtEnd())
            return fail(cmd.name + ": unexpected '" + std::string(line.substr(c.i)) +
                        "' (quote arguments that hold spaces)");
        if (std::string error; !CheckArgs(*args, cmd, error)) return fail(cmd.name + ": " + error);
        out.commands.push_back(std::move(cmd));
    }
    return out;
}

}  // namespace rubo_app
