/*
 * Turns the command line into an Options value and keeps the one the program runs with.
 * ParseOptions fills the caller's struct and touches no shared state; SetOptions copies a struct
 * into the single static that options() reads. Parsing stops at the first bad argument and leaves
 * the reason in error.
 */
#include "options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace rubo_app {

namespace {

// options() returns a reference to this object, so a later SetOptions shows through references
// already held.
Options& Current() {
    static Options o;
    return o;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The number must fill the whole text: for "12x" from_chars stops at the x, ptr isn't end, and
    // the text is refused.
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* UsageText() {
    return "usage: rubo [--headless] [--data-dir DIR] [--cloud DIR] [--seed N] [--scene NAME]\n"
           "            [--ar-webcam INDEX]\n"
           "            [--frame-time S] [--frames N] [--script FILE] [--out DIR]\n"
           "            [--expect-timeout S]\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as it stands and moves i past it, so the loop doesn't read it as
        // an option.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still fails.
            o.help = true;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (arg == "--cloud") {
            if (!value(o.cloudDir)) return false;
        } else if (arg == "--scene") {
            if (!value(o.scene)) return false;
        } else if (arg == "--script") {
            if (!value(o.script)) return false;
        } else if (arg == "--out") {
            if (!value(o.outDir)) return false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // The comma sets error first; the value returned is the false after it.
            if (!ParseNumber(v, o.seed)) return error = "--seed needs a whole number", false;
        } else if (arg == "--ar-webcam") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.arWebcam) || o.arWebcam < 0 || o.arWebcam > 63)
                return error = "--ar-webcam needs a camera index from 0 to 63", false;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.frames) || o.frames < 0)
                return error = "--frames needs a whole number >= 0", false;
        } else if (arg == "--frame-time") {
            if (!value(v)) return false;
            // The negated range also refuses nan, which from_chars accepts: comparisons with it
            // are false, so the range test fails.
            if (!ParseNumber(v, o.frameTime) || !(o.frameTime > 0 && o.frameTime <= 1))
                return error = "--frame-time needs seconds in (0, 1]", false;
        } else if (arg == "--expect-timeout") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.expectTimeout) ||
                !(o.expectTimeout >= 0 && o.expectTimeout <= 3600))
                return error = "--expect-timeout needs seconds from 0 to 3600", false;
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    return true;
}

const Options& options() {
    return Current();
}
void SetOptions(const Options& o) {
    Current() = o;
}

}  // namespace rubo_app
