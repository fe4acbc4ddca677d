// The automation language of the headless front end: one command per line.
//
//   frames N | wait SECONDS | tap TARGET | tap-if-visible TARGET | drag-to-see TARGET
//   tap-while-visible TARGET SECONDS | tap-when SHOWN TARGET | press-when SHOWN TARGET
//   press TARGET | release TARGET
//   drag X1 Y1 X2 Y2 SECONDS | type TARGET TEXT | tilt X Y Z | key NAME
//   expect-scene NAME | expect-text TEXT | expect-visible TARGET | expect-hidden TARGET
//   expect-store KEY VALUE | expect-log TEXT | screenshot NAME | dump NAME
//   screen-size W H | expect-sharp | expect-contrast | expect-tap-targets
//   target NAME STATUS
//
// TARGET is an object path from the scene root (Canvas/AlertPanel/OkBtn) or text: and a
// visible text; either is written in double quotes when it holds spaces (text:"Play now").
// A last argument named NAME, TEXT or VALUE takes the rest of the line, spaces included
// (surrounding double quotes are removed). A line whose first character other than spaces
// is # is a comment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rubo_app {

struct Target {
    enum class Kind { Path, Text };
    Kind kind = Kind::Path;
    std::string value;
    std::string Describe() const;  // as written, for messages
    bool operator==(const Target&) const = default;
};

struct Command {
    std::string name;  // the command word ("tap", "expect-text", ...)
    int line = 0;      // 1-based
    Target target;
    Target shown;       // SHOWN: the target whose sight decides (tap-when)
    std::string text;   // NAME, TEXT or KEY argument
    std::string value;  // VALUE of expect-store
    std::vector<float> numbers;
};

// What a command takes, in order. Text and Value take the rest of the line; a Text may not be
// empty, a Value may (expect-store of an empty text).
enum class Arg { Int, Number, Seconds, Target, Shown, Word, Text, Value };

// The arguments of a command, or null for an unknown one (from the runner's command table).
const std::vector<Arg>* CommandArgs(std::string_view name);

struct ParsedScript {
    std::vector<Command> commands;
    int errorLine = 0;    // 0 = no error
    std::string error;    // "line N: message"
    std::string message;  // the message alone
    bool ok() const { return errorLine == 0; }
};

ParsedScript ParseScript(std::string_view source);

}  // namespace rubo_app
