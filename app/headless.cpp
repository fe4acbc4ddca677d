/*
 * Runs the app without a window: parses the script if one is given, starts the app, runs the
 * commands, then ticks the extra frames. A failure at any of the first three steps returns 1.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include "automation/runner.h"
#include "automation/script.h"
#include "front_end.h"
#include "platform/engine/engine_all.h"

namespace rubo_app {

int RunHeadless(const Options& o) {
    std::vector<Command> commands;
    // Parsed before StartApp, so an unreadable or malformed script ends the run before the app
    // opens its data directory.
    if (!o.script.empty()) {
        std::ifstream f(o.script, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "rubo: cannot read script %s\n", o.script.c_str());
            return 1;
        }
        std::stringstream text;
        text << f.rdbuf();
        ParsedScript parsed = ParseScript(text.str());
        if (!parsed.ok()) {
            std::fprintf(stderr, "rubo: %s:%d: %s\n", o.script.c_str(), parsed.errorLine,
                         parsed.message.c_str());
            return 1;
        }
        commands = std::move(parsed.commands);
    }
    engine::FrameDriver driver(o.frameTime, o.seed);
    ScriptRunner runner(driver,
                        {o.script.empty() ? "script" : o.script, o.outDir, o.expectTimeout});
    if (!StartApp(o)) return 1;
    driver.Frame();  // activates the first scene
    if (!commands.empty() && !runner.Run(commands)) {
        std::fprintf(stderr, "rubo: %s\n", runner.error().c_str());
        return 1;
    }
    // These frames come on top of the activating one and those the script used: with no script,
    // --frames 10 makes 11 calls of Frame. A quit request ends them early.
    for (int i = 0; i < o.frames && !engine::Application::quitRequested(); ++i) driver.Frame();
    std::printf("rubo: headless run done after %lld frames\n",
                static_cast<long long>(driver.framesRun()));
    return 0;
}

}  // namespace rubo_app
