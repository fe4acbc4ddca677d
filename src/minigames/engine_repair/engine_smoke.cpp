/*
 * Moves each puff through a repeating phase t from 0 to 1 that sets its height, sway, size and
 * opacity together; the puffs are supplied from outside.
 */
#include "minigames/engine_repair/engine_smoke.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace rubo {

using namespace engine;

void Engine_Smoke::Update() {
    time_ += Time::deltaTime();
    const float count = static_cast<float>(puffs.size());
    for (size_t i = 0; i < puffs.size(); ++i) {
        Image* puff = puffs[i].get();
        if (!puff) continue;
        // Each puff is its share of a period behind the one before it.
        const float t =
            std::fmod(time_ / period + static_cast<float>(i) / std::max(count, 1.0f), 1.0f);
        auto* rt = puff->rectTransform();
        // With 4 puffs and a period of 2.4 s, neighbours are 0.6 s apart. At t = 1 the alpha
        // reaches 0, which hides the jump back to the bottom.
        rt->anchoredPosition = {std::sin(t * 6.2832f + static_cast<float>(i)) * 30, t * rise};
        const float scale = 0.6f + 0.8f * t;
        puff->transform()->SetLocalScale({scale, scale, 1});
        Color c = puff->color;
        c.a = 0.85f * (1 - t);
        puff->color = c;
    }
}

}  // namespace rubo
