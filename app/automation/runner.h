// Runs a parsed automation script against the live engine: input goes through the engine's
// input queue, frames through a fixed-step driver, checks read the object tree.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/script.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

namespace rubo_app {

class ScriptRunner {
public:
    struct Config {
        std::string scriptName = "script";  // for messages: "<scriptName>:<line>: ..."
        std::string outDir = "out";
        float expectTimeout = 5.0f;  // seconds of frames an expect may wait
    };
    // Log lines are collected from construction on, for expect-log.
    ScriptRunner(engine::FrameDriver& driver, Config config);

    // Runs every command; false at the first failure, with error() naming the line.
    bool Run(const std::vector<Command>& commands);
    const std::string& error() const { return error_; }

    // Target lookup, also used by tests: the object at a path from a root of the active scene
    // (inactive objects included), or the first visible object showing the text.
    static engine::GameObject* Resolve(const Target& target);

    // The command table: adding a command is one entry and its step.
    struct CommandSpec {
        std::string_view name;
        std::vector<Arg> args;
        bool (ScriptRunner::*run)(const Command&);
    };
    static const std::vector<CommandSpec>& Commands();
    static const CommandSpec* FindCommand(std::string_view name);

private:
    bool Execute(const Command& cmd);
    bool RunFrames(const Command& cmd);
    bool RunWait(const Command& cmd);
    bool RunTap(const Command& cmd);
    bool RunTapIfVisible(const Command& cmd);
    bool RunDragToSee(const Command& cmd);
    bool RunTapWhileVisible(const Command& cmd);
    bool RunTapWhen(const Command& cmd);
    bool RunPressWhen(const Command& cmd);
    bool RunPress(const Command& cmd);
    bool RunRelease(const Command& cmd);
    bool RunDrag(const Command& cmd);
    bool RunType(const Command& cmd);
    bool RunTypeFile(const Command& cmd);
    bool TypeText(const Command& cmd, const std::string& text);
    bool RunTilt(const Command& cmd);
    bool RunKey(const Command& cmd);
    bool RunExpectScene(const Command& cmd);
    bool RunExpectText(const Command& cmd);
    bool RunExpectVisible(const Command& cmd);
    bool RunExpectHidden(const Command& cmd);
    bool RunExpectUncovered(const Command& cmd);
    bool RunExpectStore(const Command& cmd);
    bool RunExpectLog(const Command& cmd);
    bool RunScreenshot(const Command& cmd);
    bool RunScreenSize(const Command& cmd);
    bool RunExpectSharp(const Command& cmd);
    bool RunExpectTapTargets(const Command& cmd);
    bool RunExpectContrast(const Command& cmd);
    bool RunDump(const Command& cmd);
    bool RunTarget(const Command& cmd);
    // Pointer down and/or up on the visible target.
    bool Touch(const Command& cmd, bool down, bool up);

    bool Fail(const Command& cmd, const std::string& message);
    // Runs frames until `check` holds or the expect timeout ran out.
    bool Eventually(const std::function<bool()>& check);
    void FrameUntilInputConsumed();
    // The target once it is visible (waiting up to the expect time), else fails the command.
    engine::GameObject* VisibleTarget(const Command& cmd);
    std::optional<engine::Vector2> PointOf(const Command& cmd);
    std::string OutputPath(const std::string& name, const std::string& extension,
                           std::string& error) const;

    engine::FrameDriver& driver_;
    Config config_;
    engine::TestLogSink log_;
    std::string error_;
};

}  // namespace rubo_app
