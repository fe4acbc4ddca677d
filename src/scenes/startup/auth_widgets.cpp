/*
 * Implements the small set of builders that give the sign-in pages one look, adding shared
 * colours, tap behaviour and text direction to the plain engine widgets. Pages and overlays are
 * returned hidden, and the caller switches them on.
 */
#include "scenes/startup/auth_widgets.h"

#include "platform/engine/assets/assets.h"

namespace rubo::scenes::auth {

using namespace engine;

GameObject* MakePage(ui::Parent parent, const std::string& name) {
    // Shifting the page down by 130 puts its top edge at 780 - 130 = 650, which leaves the upper
    // part of a 1920 high canvas for the scene's logo.
    GameObject* page = ui::MakeObject(parent, name, {0, -130}, kPageSize);
    // The card takes taps itself, so they do not fall through to objects behind the page.
    ui::MakeImage(page, "Card", Color{1, 1, 1, 0.96f}, {0, 0}, kPageSize)->raycastTarget = true;
    page->SetActive(false);
    return page;
}

GameObject* MakeOverlay(ui::Parent parent, const std::string& name, Vector2 cardSize,
                        GameObject** overlay) {
    // The backdrop is written through `overlay` without a check, so callers must pass a valid
    // pointer. Only the backdrop is deactivated; the card stays active inside it and appears along
    // with it.
    Image* backdrop = ui::MakePanel(parent, name, kDim);
    *overlay = backdrop->gameObject();
    Image* card =
        ui::MakeImage(*overlay, "Card", Assets::LoadSprite("panel_white"), {0, 0}, cardSize, false);
    (*overlay)->SetActive(false);
    return card->gameObject();
}

Text* Label(ui::Parent parent, const std::string& name, const std::string& text, float size,
            Vector2 pos, Vector2 box) {
    Text* t = ui::MakeText(parent, name, text, size, pos, box, kInk);
    t->raycastTarget = false;
    return t;
}

Button* WideButton(ui::Parent parent, const std::string& name, const std::string& label,
                   Vector2 pos, Color color, Vector2 size) {
    Button* b = ui::MakeButton(parent, name, label, pos, size, color, 46);
    // The search includes inactive children, so the label is found even when the button is built
    // hidden.
    if (auto* t = b->gameObject()->GetComponentInChildren<Text>(true)) t->color = Color::white();
    return b;
}

Button* ProviderButton(ui::Parent parent, const std::string& name, const std::string& picture,
                       const std::string& label, Vector2 pos, Color color) {
    Button* b = WideButton(parent, name, label, pos, color, {760, 110});
    // Centred on 320 and 90 wide, the picture ends at 365, inside the button's right edge at 380.
    ui::MakeImage(b->gameObject(), "Icon", Assets::LoadSprite(picture), {320, 0}, {90, 90})
        ->raycastTarget = false;
    return b;
}

InputField* Field(ui::Parent parent, const std::string& name, const std::string& placeholder,
                  Vector2 pos, Vector2 size) {
    InputField* field = ui::MakeInputField(parent, name, placeholder, pos, size, 46);
    if (auto* bg = field->GetComponent<Image>()) bg->color = kSoft;
    return field;
}

}  // namespace rubo::scenes::auth

namespace rubo::scenes::auth {

void LeftToRight(engine::InputField* field) {
    // Only the typed text changes direction; the placeholder keeps its Arabic order.
    if (field->textComponent) field->textComponent->rightToLeft = false;
}

}  // namespace rubo::scenes::auth
