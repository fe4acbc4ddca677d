/*
 * Runs a two-phase cycle on a camera background: Update counts CurrentTime down and sets
 * CanChange, then calls MoveColorTowards each frame until it reports arrival and CurrentColor
 * advances. The countdown stands still during a glide, so a full period is the wait plus the
 * glide.
 */
#include "shell/change_background_color_script.h"

#include <cmath>

#include "platform/engine/time.h"

namespace rubo {

bool MoveColorTowards(engine::Color& current, engine::Color target, float t) {
    const float alpha = current.a;
    current = engine::Color::Lerp(current, target, t);
    current.a = alpha;
    // Within a step of the 8-bit colour the screen shows, the glide is over.
    constexpr float kClose = 0.5f / 255.0f;
    if (std::fabs(current.r - target.r) <= kClose && std::fabs(current.g - target.g) <= kClose &&
        std::fabs(current.b - target.b) <= kClose) {
        current.r = target.r;
        current.g = target.g;
        current.b = target.b;
        return true;
    }
    return false;
}

engine::Camera* ChangeBackgroundColorScript::Target() const {
    if (cam) return cam.get();
    return engine::Camera::main();
}

void ChangeBackgroundColorScript::Start() {
    engine::Camera* c = Target();
    if (c && !ColorsArray.empty()) c->backgroundColor = ColorsArray[0];
    CurrentColor = 0;
    CurrentTime = TimeToChangeColors;
}

void ChangeBackgroundColorScript::Update() {
    engine::Camera* c = Target();
    if (!c || ColorsArray.empty()) return;
    const float dt = engine::Time::deltaTime();
    if (CanChange) {
        // Wraps after the last colour: with 3 colours, index 2 gives (2 + 1) % 3 = 0. The empty
        // check above keeps the divisor from being zero.
        const int next = (CurrentColor + 1) % static_cast<int>(ColorsArray.size());
        if (MoveColorTowards(c->backgroundColor, ColorsArray[static_cast<size_t>(next)],
                             dt * TransitionSpeed)) {
            CanChange = false;
            CurrentColor = next;
        }
        return;
    }
    if (CanCountDown) {
        CurrentTime -= dt;
        if (CurrentTime <= 0) {
            CurrentTime = TimeToChangeColors;
            CanChange = true;
        }
    }
}

// CurrentColor and the countdown stay as they are, so the next glide starts from this colour
// towards the list's next one.
void ChangeBackgroundColorScript::ChangeColor(engine::Color color) {
    if (engine::Camera* c = Target()) c->backgroundColor = color;
}

}  // namespace rubo
