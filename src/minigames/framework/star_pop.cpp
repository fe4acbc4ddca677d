/*
 * Runs the star animation as nested coroutines. Pop_Stars_In_Turn polls isStarScaled at the end of
 * each frame and starts Pop_One, which lowers the flag, waits for Pop_Star_Scale and raises it
 * again. The flag must therefore be true at the start, and the referenced fields and star list
 * must outlive the sequence.
 */
#include "minigames/framework/star_pop.h"

#include <utility>

#include "platform/engine/time.h"

namespace rubo {

engine::Routine Pop_Star_Scale(engine::Ref<engine::GameObject> star) {
    if (!star) co_return;
    const engine::Vector3 initial = star->transform()->localScale();
    star->SetActive(true);
    const float target = initial.y * 2;
    float value = initial.y;
    while (value < target) {
        value += 3 * engine::Time::deltaTime();
        // The star is checked again after each wait, since it may be destroyed between frames.
        // From scale 1 it grows to 2 in about a third of a second.
        if (star) star->transform()->SetLocalScale({value, value, initial.z});
        co_await engine::NextFrame();
    }
    while (value > initial.y) {
        value -= 3 * engine::Time::deltaTime();
        if (star) star->transform()->SetLocalScale({value, value, initial.z});
        co_await engine::NextFrame();
    }
    // The last step usually lands a little below the start scale, so the exact value is put back.
    if (star) star->transform()->SetLocalScale(initial);
}

namespace {

engine::Routine Pop_One(engine::Behaviour& owner, engine::Ref<engine::GameObject> star,
                        bool& isStarScaled, uint8_t& starsScaledCount,
                        std::function<void(size_t)> onPop) {
    isStarScaled = false;
    if (!star) co_return;
    if (onPop) onPop(starsScaledCount);
    co_await owner.StartCoroutine(Pop_Star_Scale(star));
    isStarScaled = true;
    ++starsScaledCount;
}

}  // namespace

engine::Routine Pop_Stars_In_Turn(engine::Behaviour& owner, std::function<bool()> panelOpened,
                                  const std::vector<engine::Ref<engine::GameObject>>& stars,
                                  int starsCount, bool& isStarScaled, uint8_t& starsScaledCount,
                                  std::function<void(size_t)> onPop) {
    engine::WaitUntil opened(std::move(panelOpened));
    co_await opened;
    co_await engine::WaitForEndOfFrame();
    int started = 0;
    while (started < starsCount && started < static_cast<int>(stars.size())) {
        if (isStarScaled) {
            owner.StartCoroutine(
                Pop_One(owner, stars[starsScaledCount], isStarScaled, starsScaledCount, onPop));
            ++started;
        }
        co_await engine::WaitForEndOfFrame();
    }
}

}  // namespace rubo
