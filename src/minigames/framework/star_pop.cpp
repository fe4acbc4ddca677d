#include "minigames/framework/star_pop.h"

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
        if (star) star->transform()->SetLocalScale({value, value, initial.z});
        co_await engine::NextFrame();
    }
    while (value > initial.y) {
        value -= 3 * engine::Time::deltaTime();
        if (star) star->transform()->SetLocalScale({value, value, initial.z});
        co_await engine::NextFrame();
    }
    if (star) star->transform()->SetLocalScale(initial);
}

}  // namespace rubo
