/*
 * Small builders for pictures, square buttons, hidden panels and result stars, each a thin layer
 * over the engine's UI calls. They keep no state: what they make belongs to the parent passed in.
 */
#include "minigames/framework/game_widgets.h"

#include "platform/engine/assets/assets.h"

namespace rubo {

using namespace engine;

std::shared_ptr<Sprite> Game_Picture(const std::string& name) {
    return Assets::LoadSprite(name);
}

Button* Game_Round_Button(ui::Parent parent, const std::string& name, const std::string& picture,
                          Vector2 pos, float size) {
    return ui::MakeButton(parent, name, Game_Picture(picture), pos, {size, size});
}

GameObject* Game_Panel(ui::Parent parent, const std::string& name, Vector2 size,
                       const std::string& card, const std::string& cardName) {
    Image* dim = ui::MakePanel(parent, name, Color{0, 0, 0, 0.55f});
    Image* c = ui::MakeImage(dim, cardName, Game_Picture(card), {0, 0}, size, false);
    // The card takes taps itself, so they do not reach what lies behind it.
    c->raycastTarget = true;
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

void Add_Result_Stars(Transform* parent, std::vector<Ref<GameObject>>& stars) {
    for (int s = 0; s < 3; ++s) {
        // Gives x = 220, 0 and -220 for s = 0, 1 and 2.
        const Vector2 at{220.0f * static_cast<float>(1 - s), 60};
        ui::MakeImage(parent, "StarFrame" + std::to_string(s), Game_Picture("star_empty"), at,
                      {180, 180})
            ->raycastTarget = false;
        Image* star = ui::MakeImage(parent, "Star" + std::to_string(s), Game_Picture("star_filled"),
                                    at, {180, 180});
        star->raycastTarget = false;
        star->gameObject()->SetActive(false);
        // Appended without clearing, so a second call with the same list would leave six entries.
        stars.push_back(star->gameObject());
    }
}

}  // namespace rubo
