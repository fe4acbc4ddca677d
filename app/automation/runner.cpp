#include "automation/runner.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "platform/engine/engine_all.h"
#include "platform/engine/rendering/dump_registry.h"
#include "platform/engine/ui_automation/ui_automation.h"
#include "platform/kits/ar/ar_tracker.h"
#include "platform/render/sdl_renderer.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;

namespace rubo_app {

namespace {

// Names joined by ", " for a message.
template <class Names>
std::string Joined(const Names& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// Matches without regard to case. Words are looked up first, then a single letter or digit is
// turned into an offset from KeyCode::A or KeyCode::Alpha0, which relies on those enum values
// being consecutive: "C" becomes "c" and gives A + 2. Anything else yields nullopt, which RunKey
// reports.
std::optional<KeyCode> KeyByName(std::string name) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, KeyCode> named = {
        {"escape", KeyCode::Escape},  {"back", KeyCode::Escape},
        {"return", KeyCode::Return},  {"enter", KeyCode::Return},
        {"space", KeyCode::Space},    {"backspace", KeyCode::Backspace},
        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow},
    };
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    return std::nullopt;
}

// Splits at the first slash only: "Canvas/AlertPanel/OkBtn" looks for a root "Canvas" and hands
// "AlertPanel/OkBtn" to Transform::Find. Roots may share a name, so when one lacks the rest of the
// path the search goes on with the next.
GameObject* FindByPath(const std::string& path) {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (root->destroyed() || root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1)))
            return t->gameObject();
    }
    return nullptr;
}

// The whole text must match, unlike in AnyVisibleTextContains. Hidden objects are passed over, so
// a text target that exists but is hidden comes back as null, and callers report it as missing
// rather than hidden.
GameObject* FindByText(const std::string& text) {
    GameObject* found = nullptr;
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        root->ForEachInTree(
            [&](GameObject* go) {
                // The visitor has no way to end the walk, so once there is a match the remaining
                // visits do nothing. This keeps the first match, also across roots.
                if (found || go->destroyed()) return;
                if (auto t = engine::DumpRegistry::TextOf(*go);
                    t && *t == text && engine::DumpRegistry::IsVisible(*go))
                    found = go;
            },
            false);
    return found;
}

// Substring search for expect-text: "Score" is found in a label reading "Score: 10".
bool AnyVisibleTextContains(const std::string& text) {
    bool found = false;
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        root->ForEachInTree(
            [&](GameObject* go) {
                if (found || go->destroyed()) return;
                if (auto t = engine::DumpRegistry::TextOf(*go);
                    t && t->find(text) != std::string::npos && engine::DumpRegistry::IsVisible(*go))
                    found = true;
            },
            false);
    return found;
}

// Builds the path from the object upwards, putting each parent's name in front, so the result has
// the same form as a path target in a script.
std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const GameObject* p = go.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Accepts a single path component, because OutputPath appends the name to outDir. A separator of
// either kind would lead into another folder, and "." and ".." name folders rather than files.
bool SafeFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != ".." &&
           name.find('\0') == std::string::npos;
}

}  // namespace

// The driver is held by reference and has to outlive the runner; the config is the runner's own
// copy.
ScriptRunner::ScriptRunner(engine::FrameDriver& driver, Config config)
    : driver_(driver), config_(std::move(config)) {}

GameObject* ScriptRunner::Resolve(const Target& target) {
    return target.kind == Target::Kind::Path ? FindByPath(target.value) : FindByText(target.value);
}

// The quit flag is tested before each command, not after, so a script whose last command makes the
// app quit still succeeds, while any command after it fails.
bool ScriptRunner::Run(const std::vector<Command>& commands) {
    for (const Command& cmd : commands) {
        if (engine::Application::quitRequested()) return Fail(cmd, "the app quit");
        if (!Execute(cmd)) return false;
    }
    return true;
}

// Always returns false, so a step can end with "return Fail(...)". The message reads like
// "script:12: tap: no object Canvas/OkBtn". A later call replaces the earlier message, so a step
// must not call it again after a helper has already failed.
bool ScriptRunner::Fail(const Command& cmd, const std::string& message) {
    error_ = config_.scriptName + ":" + std::to_string(cmd.line) + ": " + cmd.name + ": " + message;
    return false;
}

// The timeout in seconds is converted to a number of frames, so the limit is in engine time and
// not on the wall clock. The check runs repeatedly and should tolerate that.
bool ScriptRunner::Eventually(const std::function<bool()>& check) {
    return driver_.Until(check, driver_.FramesFor(config_.expectTimeout));
}

// Runs at least one frame, then stops as soon as the queue is empty. The limit of 8 keeps a queue
// that does not drain from hanging the script; in that case it returns with events still queued
// and reports nothing.
void ScriptRunner::FrameUntilInputConsumed() {
    // The input queue applies one press or release per frame.
    for (int i = 0; i < 8; ++i) {
        driver_.Frame();
        if (!Input::hasQueuedEvents()) return;
    }
}

// On null the error is already set, so callers just return. The outcome of the wait is ignored on
// purpose: the object and its visibility are examined again afterwards to choose between "no
// object" and "is hidden".
GameObject* ScriptRunner::VisibleTarget(const Command& cmd) {
    GameObject* go = nullptr;
    // A target may still be appearing (an animation, the next scene): give it the expect
    // time. A hidden object cannot be touched, so it is waited for too.
    Eventually([&] {
        // Looked up anew on each poll, since a pointer from an earlier frame may belong to an
        // object destroyed since then.
        go = Resolve(cmd.target);
        return go && engine::DumpRegistry::IsVisible(*go);
    });
    if (!go) {
        Fail(cmd, "no object " + cmd.target.Describe());
        return nullptr;
    }
    if (!engine::DumpRegistry::IsVisible(*go)) {
        Fail(cmd, cmd.target.Describe() + " is hidden");
        return nullptr;
    }
    return go;
}

// nullopt means the command has already been failed, either by VisibleTarget or here, so Touch
// adds no message of its own.
std::optional<Vector2> ScriptRunner::PointOf(const Command& cmd) {
    GameObject* go = VisibleTarget(cmd);
    if (!go) return std::nullopt;
    auto p = engine::DumpRegistry::ScreenPointOf(*go);
    if (!p) Fail(cmd, cmd.target.Describe() + " has no position on screen");
    return p;
}

// An empty result signals failure, with the reason in `error`; the callers test for that before
// writing.
std::string ScriptRunner::OutputPath(const std::string& name, const std::string& extension,
                                     std::string& error) const {
    if (!SafeFileName(name)) {
        error = "'" + name + "' is not a plain file name";
        return {};
    }
    std::error_code ec;
    // The error code only keeps create_directories from throwing. A folder that could not be made
    // shows up when the caller fails to write its file.
    fs::create_directories(config_.outDir, ec);
    // The default extension is added only if the name has none: "menu" becomes "menu.png" for a
    // screenshot, and "menu.jpg" stays. Whatever follows the last dot counts, so "v1.2" is left as
    // it is.
    std::string file = fs::path(name).has_extension() ? name : name + extension;
    return (fs::path(config_.outDir) / file).string();
}

// One entry per command: its arguments (read by the script parser) and the step that runs it.
const std::vector<ScriptRunner::CommandSpec>& ScriptRunner::Commands() {
    using A = Arg;
    static const std::vector<CommandSpec> table = {
        {"frames", {A::Int}, &ScriptRunner::RunFrames},
        {"wait", {A::Seconds}, &ScriptRunner::RunWait},
        {"tap", {A::Target}, &ScriptRunner::RunTap},
        {"tap-if-visible", {A::Target}, &ScriptRunner::RunTapIfVisible},
        {"drag-to-see", {A::Target}, &ScriptRunner::RunDragToSee},
        {"tap-while-visible", {A::Target, A::Seconds}, &ScriptRunner::RunTapWhileVisible},
        {"tap-when", {A::Shown, A::Target}, &ScriptRunner::RunTapWhen},
        {"press-when", {A::Shown, A::Target}, &ScriptRunner::RunPressWhen},
        {"press", {A::Target}, &ScriptRunner::RunPress},
        {"release", {A::Target}, &ScriptRunner::RunRelease},
        {"drag", {A::Number, A::Number, A::Number, A::Number, A::Seconds}, &ScriptRunner::RunDrag},
        {"type", {A::Target, A::Text}, &ScriptRunner::RunType},
        {"type-file", {A::Target, A::Text}, &ScriptRunner::RunTypeFile},
        {"tilt", {A::Number, A::Number, A::Number}, &ScriptRunner::RunTilt},
        {"key", {A::Text}, &ScriptRunner::RunKey},
        {"expect-scene", {A::Text}, &ScriptRunner::RunExpectScene},
        {"expect-text", {A::Text}, &ScriptRunner::RunExpectText},
        {"expect-visible", {A::Target}, &ScriptRunner::RunExpectVisible},
        {"expect-hidden", {A::Target}, &ScriptRunner::RunExpectHidden},
        {"expect-uncovered", {A::Target}, &ScriptRunner::RunExpectUncovered},
        {"expect-store", {A::Word, A::Value}, &ScriptRunner::RunExpectStore},
        {"expect-log", {A::Text}, &ScriptRunner::RunExpectLog},
        {"screenshot", {A::Text}, &ScriptRunner::RunScreenshot},
        {"screen-size", {A::Int, A::Int}, &ScriptRunner::RunScreenSize},
        {"expect-sharp", {}, &ScriptRunner::RunExpectSharp},
        {"expect-tap-targets", {}, &ScriptRunner::RunExpectTapTargets},
        {"expect-contrast", {}, &ScriptRunner::RunExpectContrast},
        {"dump", {A::Text}, &ScriptRunner::RunDump},
        {"target", {A::Word, A::Value}, &ScriptRunner::RunTarget},
    };
    return table;
}

const ScriptRunner::CommandSpec* ScriptRunner::FindCommand(std::string_view name) {
    for (const CommandSpec& spec : Commands())
        if (spec.name == name) return &spec;
    return nullptr;
}

// Lets the parser check arguments without knowing the runner. Since both sides use one table, a
// name that parses also has a step. The pointer refers into the table and must not be freed.
const std::vector<Arg>* CommandArgs(std::string_view name) {
    const ScriptRunner::CommandSpec* spec = ScriptRunner::FindCommand(name);
    return spec ? &spec->args : nullptr;
}

// A command from ParseScript has a name from the same table, so "not supported" can only come up
// for commands built by other means.
bool ScriptRunner::Execute(const Command& cmd) {
    const CommandSpec* spec = FindCommand(cmd.name);
    if (!spec) return Fail(cmd, "not supported");
    return (this->*spec->run)(cmd);
}

// The cast loses nothing for parsed commands, because the parser admits only whole numbers from 0
// to 1000000.
bool ScriptRunner::RunFrames(const Command& cmd) {
    driver_.Frames(static_cast<int>(cmd.numbers[0]));
    return true;
}

// A wait of 0 runs no frame at all.
bool ScriptRunner::RunWait(const Command& cmd) {
    if (cmd.numbers[0] > 0) driver_.Seconds(cmd.numbers[0]);
    return true;
}

// The point is computed once, so a tap releases where it pressed even if the target moves in
// between. A press and a later release are separate commands and each finds its own target, so a
// script can press one object and release over another.
bool ScriptRunner::Touch(const Command& cmd, bool down, bool up) {
    auto p = PointOf(cmd);
    if (!p) return false;
    if (down) {
        // The move comes first so that the pointer is at the target when the press arrives. The
        // queue is drained before a release is added, which gives the press frames of its own.
        Input::QueuePointerMove(*p);
        Input::QueuePointerDown(*p);
        FrameUntilInputConsumed();
    }
    if (up) {
        Input::QueuePointerUp(*p);
        FrameUntilInputConsumed();
    }
    return true;
}

bool ScriptRunner::RunTap(const Command& cmd) {
    return Touch(cmd, true, true);
}

// A panel that may or may not have come up (a reward after a level): tapped when it shows now,
// passed over without waiting otherwise.
bool ScriptRunner::RunTapIfVisible(const Command& cmd) {
    GameObject* go = Resolve(cmd.target);
    if (!go || !engine::DumpRegistry::IsVisible(*go)) return true;
    return Touch(cmd, true, true);
}

// A target a player taps again and again while it shows (the ring over the next letter to
// eat): one tap every `SECONDS`, until it hides. Ten minutes of taps at most.
bool ScriptRunner::RunTapWhileVisible(const Command& cmd) {
    const float every = std::max(cmd.numbers[0], 0.05f);
    for (float spent = 0; spent < 600; spent += every) {
        GameObject* go = Resolve(cmd.target);
        if (!go || !engine::DumpRegistry::IsVisible(*go)) return true;
        if (!Touch(cmd, true, true)) return false;
        driver_.Seconds(every);
    }
    return Fail(cmd, cmd.target.Describe() + " still shows after ten minutes of taps");
}

// A choice that depends on how a round went: the target is tapped when the object SHOWN (a
// path) is visible now (the retry button of a lost level, shown with its "try again" text).
bool ScriptRunner::RunTapWhen(const Command& cmd) {
    GameObject* shown = Resolve(cmd.shown);
    if (!shown || !engine::DumpRegistry::IsVisible(*shown)) return true;
    return Touch(cmd, true, true);
}

// A target off the side of a scrolled view (a node of the level map): the finger drags the
// view across the screen toward it, as often as it takes to bring it into sight.
bool ScriptRunner::RunDragToSee(const Command& cmd) {
    constexpr int kMaxDrags = 24;
    const float width = static_cast<float>(engine::Screen::width());
    const float y = static_cast<float>(engine::Screen::height()) / 2;
    for (int drag = 0; drag <= kMaxDrags; ++drag) {
        GameObject* go = Resolve(cmd.target);
        if (!go) return Fail(cmd, "no object " + cmd.target.Describe());
        if (engine::DumpRegistry::IsVisible(*go)) return true;
        auto p = engine::DumpRegistry::ScreenPointOf(*go);
        if (!p) return Fail(cmd, cmd.target.Describe() + " has no position on screen");
        // The view follows the finger: to see what lies to the left, drag to the right.
        const float from = p->x < width / 2 ? width * 0.3f : width * 0.7f;
        const float to = p->x < width / 2 ? width * 0.7f : width * 0.3f;
        Command stroke = cmd;
        stroke.numbers = {from, y, to, y, 0.3f};
        RunDrag(stroke);
        driver_.Seconds(0.5f);
    }
    return Fail(cmd,
                cmd.target.Describe() + " is hidden after " + std::to_string(kMaxDrags) + " drags");
}

// The start of a drag that depends on what shows (the piece that fits the picture's holes):
// the target is pressed when both the object SHOWN (a path) and the target are visible now,
// and passed over otherwise; a release ends the drag.
bool ScriptRunner::RunPressWhen(const Command& cmd) {
    GameObject* shown = Resolve(cmd.shown);
    GameObject* target = Resolve(cmd.target);
    if (!shown || !engine::DumpRegistry::IsVisible(*shown) || !target ||
        !engine::DumpRegistry::IsVisible(*target))
        return true;
    return Touch(cmd, true, false);
}

bool ScriptRunner::RunPress(const Command& cmd) {
    return Touch(cmd, true, false);
}

bool ScriptRunner::RunRelease(const Command& cmd) {
    return Touch(cmd, false, true);
}

// Works on raw screen points and looks up no object, so it neither waits for anything to appear
// nor fails if nothing is there.
bool ScriptRunner::RunDrag(const Command& cmd) {
    const auto& num = cmd.numbers;
    Vector2 a{num[0], num[1]}, b{num[2], num[3]};
    Input::QueuePointerMove(a);
    Input::QueuePointerDown(a);
    FrameUntilInputConsumed();
    // At least one step, so a drag of 0 seconds jumps to the end in a single frame instead of
    // dividing by zero or skipping the move.
    int steps = std::max(1, driver_.FramesFor(num[4]));
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 to `steps` makes the last move land on b. With 4 steps from x = 0 to x =
        // 100 the pointer goes to 25, 50, 75 and 100, one frame each; the start was already set by
        // the press.
        Input::QueuePointerMove(Vector2::Lerp(a, b, static_cast<float>(i) / steps));
        driver_.Frame();
    }
    Input::QueuePointerUp(b);
    FrameUntilInputConsumed();
    return true;
}

namespace {
// The first line of a file that another process may still be writing: true once the file
// holds a whole line (at most 4 KB are read).
bool FirstLineOf(const std::string& file, std::string& line) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    // Reading a file shorter than the buffer sets the stream's fail state, so the number of bytes
    // is taken from gcount rather than from the stream's condition.
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    // Without a newline the writer may not be done, so the text is not used yet. A file that
    // begins with a newline also counts as not ready, as does a first line that does not end
    // within the 4096 bytes.
    size_t end = head.find('\n');
    if (end == std::string::npos || end == 0) return false;
    line = head.substr(0, end);
    // Binary mode keeps the carriage return of a CRLF file: "hello\r\n" is cut to "hello\r" and
    // then to "hello".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}
}  // namespace

bool ScriptRunner::RunType(const Command& cmd) {
    return TypeText(cmd, cmd.text);
}

// The target is looked up only after the text has arrived and then gets a wait of its own, so the
// command can take up to two expect timeouts.
bool ScriptRunner::RunTypeFile(const Command& cmd) {
    std::string line;
    // The file comes from outside the app, on the wall clock: while it is missing, each frame
    // of the wait also lasts its time in real time, so a headless run (which runs frames as
    // fast as it can) does not use the whole wait up before the writer could act.
    const auto frame = std::chrono::duration<float>(driver_.frameSeconds());
    if (!Eventually([&] {
            if (FirstLineOf(cmd.text, line)) return true;
            std::this_thread::sleep_for(frame);
            return false;
        }))
        return Fail(cmd, "no text in " + cmd.text);
    return TypeText(cmd, line);
}

bool ScriptRunner::TypeText(const Command& cmd, const std::string& text) {
    // Like a tap, typing needs a field the child can see.
    GameObject* go = VisibleTarget(cmd);
    if (!go) return false;
    if (!engine::DumpRegistry::TypeInto(*go, text)) {
        // Asked only after typing failed, to choose the message. An object whose description has
        // no "interactable" entry counts as interactable and is reported as taking no text.
        bool disabled = engine::DumpRegistry::Describe(*go).value("interactable", true) == false;
        return Fail(cmd,
                    cmd.target.Describe() + (disabled ? " is not interactable" : " takes no text"));
    }
    driver_.Frame();
    return true;
}

// Acceleration is set directly and not through the queue, so a single frame is enough and there is
// nothing to drain.
bool ScriptRunner::RunTilt(const Command& cmd) {
    Input::SetAcceleration({cmd.numbers[0], cmd.numbers[1], cmd.numbers[2]});
    driver_.Frame();
    return true;
}

// The press is drained before the release is queued, as in a tap, so the key is held for at least
// one frame.
bool ScriptRunner::RunKey(const Command& cmd) {
    auto key = KeyByName(cmd.text);
    if (!key) return Fail(cmd, "unknown key '" + cmd.text + "'");
    Input::QueueKey(*key, true);
    FrameUntilInputConsumed();
    Input::QueueKey(*key, false);
    FrameUntilInputConsumed();
    return true;
}

// `target NAME STATUS`: the AR tracker reports the picture target NAME with STATUS (a status
// name such as TRACKED or NO_POSE, or its number 0 to 4), as a camera that found or lost it.
bool ScriptRunner::RunTarget(const Command& cmd) {
    const std::string& name = cmd.text;
    // The status is parsed before the wait, so a misspelt one fails at once instead of after the
    // whole timeout.
    auto status = kits::ar::ParseStatus(cmd.value);
    if (!status)
        return Fail(cmd, "unknown status '" + cmd.value +
                             "' (NO_POSE, LIMITED, DETECTED, TRACKED, EXTENDED_TRACKED or 0 to 4)");
    // The target may belong to a scene that is still loading. If it does not turn up, the message
    // lists the names the tracker knows, which helps to spot a typing error.
    if (!Eventually([&] { return kits::ar::ArTracker::Find(name) != nullptr; })) {
        const std::string names = kits::ar::ArTracker::TargetNames();
        return Fail(cmd, "no AR target '" + name + "' in the scene" +
                             (names.empty() ? "" : " (targets: " + names + ")"));
    }
    kits::ar::ArTracker::SetStatus(name, *status);
    driver_.Frame();
    return true;
}

bool ScriptRunner::RunExpectScene(const Command& cmd) {
    if (!Eventually([&] { return engine::SceneManager::GetActiveScene().name() == cmd.text; }))
        return Fail(cmd,
                    "the active scene is '" + engine::SceneManager::GetActiveScene().name() + "'");
    return true;
}

bool ScriptRunner::RunExpectText(const Command& cmd) {
    if (!Eventually([&] { return AnyVisibleTextContains(cmd.text); }))
        return Fail(cmd, "no visible text \"" + cmd.text + "\"");
    return true;
}

// `found` keeps what the last poll saw, which tells a hidden object from a missing one once the
// time is up.
bool ScriptRunner::RunExpectVisible(const Command& cmd) {
    bool found = false;
    bool ok = Eventually([&] {
        GameObject* go = Resolve(cmd.target);
        found = go != nullptr;
        return go && engine::DumpRegistry::IsVisible(*go);
    });
    if (!ok)
        return Fail(cmd, found ? cmd.target.Describe() + " is hidden"
                               : "no object " + cmd.target.Describe());
    return true;
}

// Passes at the first poll that does not see the target; it does not check that the target stays
// hidden. With a text target, another visible object with the same text keeps it waiting.
bool ScriptRunner::RunExpectHidden(const Command& cmd) {
    // A missing object counts as hidden: it may have been destroyed.
    if (!Eventually([&] {
            GameObject* go = Resolve(cmd.target);
            return !go || !engine::DumpRegistry::IsVisible(*go);
        }))
        return Fail(cmd, cmd.target.Describe() + " is visible");
    return true;
}

// `problem` is both the result and the message: empty means uncovered. Each poll works it out
// afresh, so on a timeout the message describes the last state seen.
bool ScriptRunner::RunExpectUncovered(const Command& cmd) {
    std::string problem;
    bool ok = Eventually([&] {
        GameObject* go = Resolve(cmd.target);
        if (!go || !engine::DumpRegistry::IsVisible(*go)) {
            problem =
                go ? cmd.target.Describe() + " is hidden" : "no object " + cmd.target.Describe();
            return false;
        }
        // Removes the text left by an earlier poll, which would otherwise make the visitor below
        // skip every object.
        problem.clear();
        go->ForEachInTree(
            [&](GameObject* t) {
                // Keeps the first covered object; later ones would overwrite it.
                if (!problem.empty()) return;
                if (GameObject* cover = engine::ui_automation::CoveringObject(*t))
                    problem = PathOf(*t) + " is covered by " + PathOf(*cover);
            },
            false);
        return problem.empty();
    });
    if (!ok) return Fail(cmd, problem);
    return true;
}

// A key that is not set differs from one that holds an empty text: expecting "" passes only if the
// key exists. The last value read is kept for the message.
bool ScriptRunner::RunExpectStore(const Command& cmd) {
    std::optional<std::string> actual;
    if (!Eventually([&] {
            actual = engine::PlayerPrefs::GetAsText(cmd.text);
            return actual && *actual == cmd.value;
        }))
        return Fail(cmd, "'" + cmd.text + "' is " + (actual ? "\"" + *actual + "\"" : "not set"));
    return true;
}

// Searches what has been collected since the runner was constructed, so a line logged before this
// command also satisfies it.
bool ScriptRunner::RunExpectLog(const Command& cmd) {
    if (!Eventually([&] { return log_.Contains(cmd.text); }))
        return Fail(cmd, "no log line with \"" + cmd.text + "\"");
    return true;
}

// No frame is run before the capture, so the picture shows the state the previous command left.
bool ScriptRunner::RunScreenshot(const Command& cmd) {
    std::string error;
    std::string path = OutputPath(cmd.text, ".png", error);
    if (path.empty()) return Fail(cmd, error);
    if (!render::CaptureScreenshot(path)) return Fail(cmd, "cannot write " + path);
    return true;
}

bool ScriptRunner::RunScreenSize(const Command& cmd) {
    const int w = static_cast<int>(cmd.numbers[0]), h = static_cast<int>(cmd.numbers[1]);
    if (w < 320 || h < 320 || w > 4096 || h > 4096)
        return Fail(cmd, "a screen side must be from 320 to 4096 pixels");
    engine::Screen::SetSize(w, h);
    driver_.Frame();
    return true;
}

bool ScriptRunner::RunExpectSharp(const Command& cmd) {
    const std::set<std::string> blurry = render::MagnifiedPicturesOnScreen();
    if (blurry.empty()) return true;
    return Fail(cmd, "pictures drawn larger than their pixels: " + Joined(blurry));
}

bool ScriptRunner::RunExpectTapTargets(const Command& cmd) {
    // A child's finger needs this much on a side.
    constexpr float kMinTapSide = 48;
    const std::vector<std::string> small = engine::ui_automation::SmallTapTargets(kMinTapSide);
    if (small.empty()) return true;
    return Fail(cmd, "controls under 48 pixels on a side: " + Joined(small));
}

bool ScriptRunner::RunExpectContrast(const Command& cmd) {
    // What a text needs against what is behind it to be read by a child.
    constexpr double kMinContrast = 4.5;
    const auto low = render::LowContrastTextsOnScreen(kMinContrast);
    if (low.empty()) return true;
    std::vector<std::string> names;
    for (const render::TextContrast& t : low) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.1f", t.ratio);
        names.push_back(t.source + " \"" + t.text + "\" " + ratio + ":1");
    }
    return Fail(cmd, "texts under 4.5:1 against what is behind them: " + Joined(names));
}

bool ScriptRunner::RunDump(const Command& cmd) {
    std::string error;
    std::string path = OutputPath(cmd.text, ".json", error);
    if (path.empty()) return Fail(cmd, error);
    // The scene dump is extended with screen size, orientation and frame number, so a reader can
    // interpret positions without other sources.
    nlohmann::json j = engine::DumpRegistry::DumpScene(engine::SceneManager::GetActiveScene());
    j["screen"] = {{"width", engine::Screen::width()},
                   {"height", engine::Screen::height()},
                   {"orientation", engine::ScreenOrientationName(engine::Screen::orientation())}};
    j["frame"] = engine::Time::frameCount();
    std::ofstream f(path, std::ios::trunc);
    f << j.dump(2) << '\n';
    // If the file could not be opened the stream is already in a failed state and the output above
    // does nothing, so this one test also covers opening.
    if (!f) return Fail(cmd, "cannot write " + path);
    return true;
}

}  // namespace rubo_app
