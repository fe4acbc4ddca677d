/*
 * Turns one Escape press into one action. Press compares the registered panels that are active by
 * their place in the object tree and runs the close callback of the frontmost; the back callback
 * runs when no panel is open.
 */
#include "minigames/framework/game_back_key.h"

#include <algorithm>
#include <utility>

#include "platform/engine/input.h"
#include "platform/engine/transform.h"

namespace rubo {

namespace {
// The object's place in drawing order: sibling indices from the root down.
std::vector<int> Draw_Order(engine::GameObject* object) {
    std::vector<int> order;
    for (engine::Transform* t = object->transform(); t; t = t->parent())
        order.push_back(static_cast<int>(t->GetSiblingIndex()));
    std::reverse(order.begin(), order.end());
    return order;
}
}  // namespace

void Game_Back_Key::Add_Panel(engine::GameObject* object, std::function<void()> close) {
    if (object) panels.push_back({object, std::move(close)});
}

void Game_Back_Key::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Press();
}

void Game_Back_Key::Press() {
    const Panel* top = nullptr;
    std::vector<int> topOrder;
    for (const Panel& panel : panels) {
        if (!panel.object || !panel.object->activeInHierarchy()) continue;
        std::vector<int> order = Draw_Order(panel.object.get());
        // Vectors compare element by element: {0, 3} beats {0, 2, 5}, and {0, 2, 5} beats its own
        // ancestor {0, 2}, so a panel nested in another closes before it.
        if (!top || order > topOrder) {
            top = &panel;
            topOrder = std::move(order);
        }
    }
    if (top) {
        if (top->close) top->close();
        return;
    }
    if (back) back();
}

Game_Back_Key* Scene_Back_Key() {
    return engine::GameObject::FindObjectOfType<Game_Back_Key>();
}

}  // namespace rubo
