#include "minigames/framework/game_back_key.h"

#include <utility>

#include "platform/engine/input.h"

namespace rubo {

void Game_Back_Key::Add_Panel(engine::GameObject* object, std::function<void()> close) {
    if (object) panels.push_back({object, std::move(close)});
}

void Game_Back_Key::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Press();
}

void Game_Back_Key::Press() {
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        if (it->object && it->object->activeInHierarchy()) {
            if (it->close) it->close();
            return;
        }
    if (back) back();
}

}  // namespace rubo
