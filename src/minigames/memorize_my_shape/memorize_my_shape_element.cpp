/*
 * Holds one shape's identity and picture, and grows it from nothing to full size frame by frame.
 * Set_Me gives the identity, which Save_Element reads when Click_Me passes the shape on.
 */
#include "minigames/memorize_my_shape/memorize_my_shape_element.h"

#include <algorithm>

#include "minigames/memorize_my_shape/memorize_my_shape_game_manager.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace rubo {

using namespace engine;

void Memorize_My_Shape_Element::Awake() {
    // At 3 to 7 units of scale a second, a shape is full size after about 0.14 to 0.33 s, so
    // shapes of one turn finish at different moments.
    randomSpeedScale = Random::Range(3.0f, 7.0f);
    transform()->SetLocalScale({0, 0, 1});
}

void Memorize_My_Shape_Element::Update() {
    const float scale = transform()->localScale().x;
    if (scale >= 1) return;
    // Capped at 1, so a long frame cannot overshoot.
    const float next = std::min(1.0f, scale + randomSpeedScale * Time::deltaTime());
    transform()->SetLocalScale({next, next, 1});
}

void Memorize_My_Shape_Element::Set_Me(Memorize_My_Shape_Game_Manager* manager,
                                       std::shared_ptr<Sprite> sprite, int group, int index) {
    gameOverMan = manager;
    groupIndex = group;
    myIndex = index;
    if (myImg) myImg->sprite = std::move(sprite);
}

void Memorize_My_Shape_Element::Set_Me(Memorize_My_Shape_Game_Manager* manager,
                                       const Memorize_My_Shape_Element& other) {
    Set_Me(manager, other.myImg ? other.myImg->sprite : nullptr, other.groupIndex, other.myIndex);
}

void Memorize_My_Shape_Element::Click_Me() {
    if (gameOverMan) gameOverMan->Save_Element(this);
}

}  // namespace rubo
