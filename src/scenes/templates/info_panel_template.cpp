/*
 * Builds a paged information card under a given parent and connects its arrows and confirm button
 * to one InfoPanel component. Titles and contents are left empty for that component to fill, and
 * the only animation is the one that shrinks the whole panel away.
 */
#include "scenes/templates/info_panel_template.h"

#include "platform/engine/assets/assets.h"
#include "platform/engine/ui/ui_all.h"

namespace rubo::scenes {

using namespace engine;

InfoPanel* BuildInfoPanel(Transform* parent) {
    const Color ink{0.16f, 0.2f, 0.33f, 1};
    const Color accent{0.08f, 0.4f, 0.75f, 1};
    GameObject* root = ui::MakeObject(parent, "InfoPanel", {0, 0}, {1000, 700});
    ui::MakeImage(root, "Card", Assets::LoadSprite("panel_white"), {0, 0}, {1000, 700}, false);
    auto* panel = root->AddComponent<InfoPanel>();
    panel->titleTxt = ui::MakeText(root, "Title", "", 58, {0, 260}, {900, 110}, ink);
    panel->contentTxt = ui::MakeText(root, "Content", "", 44, {0, 20}, {760, 340}, ink);
    // Takes the same centre as the content text, so it starts hidden; showing both would draw one
    // over the other.
    panel->inputField = ui::MakeInputField(root, "Input", "اكتب هنا", {0, 20}, {760, 110}, 44);
    panel->inputField->gameObject()->SetActive(false);
    // Next is on the left and previous on the right, following the right-to-left reading of the
    // Arabic text.
    Button* next =
        ui::MakeButton(root, "NextBtn", Assets::LoadSprite("button_next"), {-420, 20}, {120, 120});
    next->onClick.AddPersistentListener(panel, &InfoPanel::nextBtn);
    Button* prev = ui::MakeButton(root, "PreviousBtn", Assets::LoadSprite("button_back"), {420, 20},
                                  {120, 120});
    prev->onClick.AddPersistentListener(panel, &InfoPanel::previousBtn);
    panel->nextBtnGO = next->gameObject();
    panel->previousBtnGO = prev->gameObject();
    ui::MakeButton(root, "ConfirmBtn", "حسنا", {0, -270}, {300, 110}, accent, 44)
        ->onClick.AddPersistentListener(panel, &InfoPanel::confirmBtn);
    auto hide = std::make_shared<AnimationClip>("panelHide", 0.3f);
    // The empty path addresses the animated object itself, so the card, texts and buttons shrink
    // together.
    hide->Scale("", {{0, 1.0f}, {0.3f, 0.0f}}, Interpolation::EaseInOut);
    auto controller = std::make_shared<AnimatorController>();
    // Has no clip, so the panel rests at full size until the hide state is played.
    controller->AddState("Shown");
    controller->AddState(InfoPanel::ANIM_PANEL_HIDE, hide);
    panel->myAnim = root->AddComponent<Animator>(controller);
    return panel;
}

}  // namespace rubo::scenes
