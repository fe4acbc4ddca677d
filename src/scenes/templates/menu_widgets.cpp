/*
 * Assembles the shared widgets from the generic ui builders and hands back what it made, so
 * callers go on adding children or listeners. The canvas comes as a template for the caller to
 * fill; the others go straight under the given parent.
 */
#include "scenes/templates/menu_widgets.h"

#include "platform/engine/assets/assets.h"

namespace rubo::scenes::menu_widgets {

using namespace engine;

Image* RoundedCard(ui::Parent parent, const std::string& name, Vector2 pos, Vector2 size) {
    // Covers the rounded corner of "panel_white" (a radius of 0.08 of its 384 pixels); drawn
    // at twice the picture's size, as cards are large.
    constexpr float kCorner = 32;
    Image* card = ui::MakeImage(parent, name, Assets::LoadSprite("panel_white"), pos, size, false);
    card->type = Image::Type::Sliced;
    card->sliceBorder = {kCorner, kCorner, kCorner, kCorner};
    // Each 32 pixel border is therefore 64 units on screen, so a card needs at least 128 units
    // each way for its corners to keep their size.
    card->pixelsPerUnitMultiplier = 0.5f;
    return card;
}

Button* ColourButton(ui::Parent parent, const std::string& name, const std::string& label,
                     Vector2 pos, Vector2 size, Color color) {
    Button* b = ui::MakeButton(parent, name, label, pos, size, color, 48);
    // A button without a text child is left as it is.
    if (auto* t = b->gameObject()->GetComponentInChildren<Text>(true)) t->color = Color::white();
    return b;
}

Prefab DimmedCanvas(const std::string& name, int sortingOrder, float dim) {
    Prefab p = Prefab::Create(name, true);
    GameObject* root = p.root();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    ui::MakePanel(root, "Backdrop", Color{0.05f, 0.08f, 0.15f, dim});
    return p;
}

}  // namespace rubo::scenes::menu_widgets
