/*
 * Moves the background in two ways. Update scrolls the texture, turns the light and steps the
 * colour index on a timer, while coroutines pull the camera's background colour towards a target.
 * One fade runs at a time, because StartFade stops the others first. The colour index is static,
 * so it is shared by all instances and carries over from scene to scene.
 */
#include "shell/ui/bg_decorator_manager.h"

#include "platform/engine/time.h"
#include "shell/change_background_color_script.h"
#include "shell/ui/ui_handler.h"

namespace rubo {

void BG_Decorator_Manager::OnAttached() {
    shell_detail::EnsureStaticsReset();
}

engine::Camera* BG_Decorator_Manager::Target() const {
    if (cam) return cam.get();
    return engine::Camera::main();
}

engine::Color BG_Decorator_Manager::PackColor() const {
    if (bgColorsPack.empty()) return Target() ? Target()->backgroundColor : engine::Color::black();
    const size_t n = bgColorsPack.size();
    // The shared index may come from a scene with a longer pack, so it is wrapped again: index 5
    // in a pack of 3 gives colour 2.
    return bgColorsPack[static_cast<size_t>(currentCamIndex) % n];
}

void BG_Decorator_Manager::AdvanceIndex() {
    if (bgColorsPack.empty()) return;
    currentCamIndex = (currentCamIndex + 1) % static_cast<int32_t>(bgColorsPack.size());
}

void BG_Decorator_Manager::Start() {
    // The drift, the turning light and the colour fades are ambient motion.
    if (bg_Cube_Rend) bg_Cube_Rend->ambientMotion = true;
    if (engine::Camera* c = Target()) c->ambientBackground = true;
    startTime_ = engine::Time::time();
    currentTimer = 0;
    targetTime = colorsSwitchingTimer;
    if (!bgColorsPack.empty())
        if (engine::Camera* c = Target()) c->backgroundColor = bgColorsPack[0];
}

void BG_Decorator_Manager::Update() {
    const float dt = engine::Time::deltaTime();
    if (bg_Cube_Rend)
        bg_Cube_Rend->textureOffset.y = -((engine::Time::time() - startTime_) * movingBGSpeed);
    if (directionalLight) directionalLight->transform()->Rotate({dt * siwtchingBGSpeed, 0, 0});
    currentTimer += dt;
    if (currentTimer >= targetTime) {
        // Counts from the last target, not from the current time, so late frames do not add up:
        // with 2 seconds, a switch noticed at 2.03 is followed by one at 4.
        targetTime += colorsSwitchingTimer;
        // The index moves on even when autoSwitchColor is off, so the next Switch_Cam_Col fades to
        // the colour due by then.
        AdvanceIndex();
        if (autoSwitchColor && !bgColorsPack.empty())
            StartFade(FadeTo(PackColor(), siwtchingBGSpeed));
    }
}

void BG_Decorator_Manager::StartFade(engine::Routine fade) {
    // Every routine of this behaviour is a fade, and a fade awaited inside another runs as a
    // routine of its own: stop them all, or an older fade keeps pulling the other way.
    StopAllCoroutines();
    StartCoroutine(std::move(fade));
}

engine::Routine BG_Decorator_Manager::FadeTo(engine::Color target, float speed) {
    // The camera is fetched anew each frame, so the fade ends quietly if it disappears.
    while (engine::Camera* c = Target()) {
        if (MoveColorTowards(c->backgroundColor, target, engine::Time::deltaTime() * speed)) break;
        co_await engine::NextFrame();
    }
}

engine::Routine BG_Decorator_Manager::SwitchThenAdvance() {
    co_await FadeTo(PackColor(), siwtchingBGSpeed);
    // Reached when the fade has run to its end; a fade that replaces this one also cancels the
    // step.
    AdvanceIndex();
}

engine::Routine BG_Decorator_Manager::WrongAnswerFlash() {
    co_await FadeTo(wrongCol, 5);
    co_await engine::WaitForSeconds(1);
    // The colour is chosen after the flash, so index steps made by Update meanwhile are taken into
    // account.
    co_await FadeTo(PackColor(), 5);
}

void BG_Decorator_Manager::Switch_Cam_Col() {
    StartFade(SwitchThenAdvance());
}

void BG_Decorator_Manager::Wrong_Answer_Color_Switch() {
    StartFade(WrongAnswerFlash());
}

}  // namespace rubo
