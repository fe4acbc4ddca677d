#include "scenes/templates/tutorial_template.h"

#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/templates/menu_widgets.h"
#include "shell/constants.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo::scenes {

using namespace engine;
using menu_widgets::Label;

namespace {

const Color kWhite = Color::white();

// The idle bob of the mascot: a slow rise and fall with a little breathing.
std::shared_ptr<AnimatorController> MascotIdle(Vector2 at) {
    auto idle = std::make_shared<AnimationClip>("Rubo_Idle", 2.4f, true);
    // The track writes the absolute height, not an offset, so `at` has to be the position the
    // picture was placed at. For -60 it goes to -34 and back to -60, and equal ends let the loop
    // repeat without a jump.
    idle->Track("", AnimProperty::AnchoredPositionY, {{0, at.y}, {1.2f, at.y + 26}, {2.4f, at.y}},
                Interpolation::EaseInOut);
    // The tilt keeps time with the rise, from -3 degrees at the bottom to 3 at the top.
    idle->Track("", AnimProperty::LocalRotationZ, {{0, -3}, {1.2f, 3}, {2.4f, -3}},
                Interpolation::EaseInOut);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle);
    c->AddParameter(Constants::ANIM_COUNT_RUBO_MAIN_MENU_TUTORIAL,
                    AnimatorController::ParameterType::Int);
    return c;
}

}  // namespace

Tutorial_Handler* BuildTutorial(AudioSource* music, const std::vector<TutorialPage>& pages) {
    Canvas* canvas = ui::MakeCanvas("TutorialCanvas", {1920, 1080}, 40);
    // Dark enough that the menu behind does not read through, and the mascot stands beside
    // the bubble rather than over the menu's cards.
    Image* dim = ui::MakePanel(canvas, "Backdrop", Color{0.05f, 0.08f, 0.15f, 0.97f});
    GameObject* root = dim->gameObject();
    // While a page names an object on the screen, these frame it in place of the backdrop's
    // own colour.
    std::vector<Ref<RectTransform>> shades;
    for (const char* side : {"ShadeLeft", "ShadeRight", "ShadeBelow", "ShadeAbove"}) {
        Image* shade = ui::MakeImage(root, side, dim->color);
        shade->raycastTarget = false;
        shade->gameObject()->SetActive(false);
        shades.emplace_back(shade->rectTransform());
    }

    // The mascot stands beside the bubble, or beside the object a page names, pointing at it;
    // the holder takes that place and turn, the picture bobs inside it.
    GameObject* rubo = ui::MakeObject(root, "Rubo", {-660, -60}, {420, 420});
    Image* pose = ui::MakeImage(rubo, "Pose", Pic("rubo_pointing"), {}, {420, 420});
    pose->raycastTarget = false;
    pose->ambientMotion = true;
    auto* ruboAnim = pose->gameObject()->AddComponent<Animator>(MascotIdle({0, 0}));

    Image* bubble = menu_widgets::RoundedCard(root, "Bubble", {260, 40}, {1080, 560});
    bubble->raycastTarget = false;

    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    controller->AddParameter(Constants::ANIM_CANVAS_TUTO_INDEX,
                             AnimatorController::ParameterType::Int);
    auto* canvasAnim = root->AddComponent<Animator>(controller);

    GameObject* handlerGo = GameObject::Create("TutorialHandler");
    auto* tutorial = handlerGo->AddComponent<Tutorial_Handler>();
    for (size_t i = 0; i < pages.size(); ++i) {
        GameObject* page =
            ui::MakeObject(bubble, "Panel" + std::to_string(i), {0, 40}, {1000, 440});
        ui::MakeImage(page, "Picture", Pic(pages[i].picture), {0, 120}, {170, 170})->raycastTarget =
            false;
        Label(page, "Text", pages[i].text, 54, {0, -70}, {960, 200});
        page->AddComponent<Spoken_Instruction>()->clip = LoadSound(pages[i].voice);
        page->SetActive(false);
        tutorial->tutorialsPanel.push_back(page);
        tutorial->panelTargets.emplace_back(pages[i].target ? pages[i].target : "");
    }
    Button* next = ui::MakeButton(bubble, "NextBtn", "التالي", {0, -215}, {320, 100},
                                  Color{0.08f, 0.4f, 0.75f, 1}, 46);
    if (auto* t = next->gameObject()->GetComponentInChildren<Text>(true)) t->color = kWhite;
    next->onClick.AddPersistentListener(tutorial, &Tutorial_Handler::Next_Btn);

    tutorial->canvasTutorial = canvas->gameObject();
    tutorial->rubo = rubo;
    tutorial->backdrop = dim;
    tutorial->shades = shades;
    tutorial->bubble = bubble->rectTransform();
    tutorial->ruboAnim = ruboAnim;
    tutorial->canvasTutorialAnim = canvasAnim;
    tutorial->musicPlayer = music;
    canvas->gameObject()->SetActive(false);
    return tutorial;
}

}  // namespace rubo::scenes
