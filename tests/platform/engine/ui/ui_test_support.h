// Shared set-up of the user-interface tests: a 1:1 canvas on the default 1280x720 screen
// (canvas units are screen pixels, centre at 640, 360) and pointer gestures.
#pragma once

#include <functional>

#include "platform/engine/ui/ui_all.h"
#include "support/engine_fixture.h"

namespace ui_test {

class UiTest : public rubo_test::EngineTest {
protected:
    // Loads a scene holding one canvas; `build` fills it.
    void Build(const std::function<void(engine::Canvas*)>& build) {
        rubo_test::LoadTestScene(driver, "UiTest", [build, this](engine::Scene&) {
            canvas = engine::ui::MakeCanvas("Canvas", {1280, 720});
            // The cases are written left to right; the right-to-left rule has tests of its own.
            canvas->layoutDirection = engine::LayoutDirection::LeftToRight;
            build(canvas);
        });
    }
    // Screen point of a canvas position (offset from the centre).
    static engine::Vector2 At(engine::Vector2 fromCentre) {
        return engine::Vector2{640, 360} + fromCentre;
    }
    void Tap(engine::Vector2 screen) {
        engine::Input::QueuePointerDown(screen);
        engine::Input::QueuePointerUp(screen);
        driver.Frames(2);
    }
    void Press(engine::Vector2 screen) {
        engine::Input::QueuePointerDown(screen);
        driver.Frame();
    }
    void Release(engine::Vector2 screen) {
        engine::Input::QueuePointerUp(screen);
        driver.Frame();
    }
    // Moves the held pointer to `to` in `steps` frames.
    void MoveTo(engine::Vector2 from, engine::Vector2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            engine::Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            driver.Frame();
        }
    }
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5) {
        Press(from);
        MoveTo(from, to, steps);
        Release(to);
    }

    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
