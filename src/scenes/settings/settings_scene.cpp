#include "scenes/settings/settings_scene.h"

#include "platform/engine/application.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/camera.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/scene_basics.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"

namespace rubo::scenes {

using namespace engine;

namespace {

const Color kInk{0.16f, 0.2f, 0.33f, 1};

// Back to the child's main menu: landscape first, then the loading display and the
// held-activation load.
class Settings_Back_Button : public Behaviour {
public:
    Ref<AlertPanel> alertPanel;
    void Back_To_Main_Menu() {
        if (leaving_) return;  // the back key and the button both lead here
        leaving_ = true;
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        if (alertPanel) alertPanel->Loading(true, false);
        StartCoroutine(HeldActivationLoad(Constants::SCENE_MAIN_MENU));
    }

private:
    bool leaving_ = false;
};

}  // namespace

void BuildSettingsScene(Scene&) {
    BeginScene(ScreenOrientation::Portrait, Color{0.55f, 0.8f, 1, 1});

    AlertPanel* alert = BuildAlertPanel({{1080, 1920}, 50});

    Canvas* canvas = ui::MakeCanvas("Canvas", {1080, 1920});
    Image* bg = ui::MakeImage(canvas, "Background", Assets::LoadSprite("bg_sky"), {0, 0},
                              {1080, 1920}, false);
    bg->raycastTarget = false;
    bg->gameObject()->rectTransform()->StretchToParent();

    ui::MakeText(canvas, "Title", "الإعدادات", 84, {0, 760}, {800, 140}, kInk);
    GameObject* card = ui::MakeObject(canvas, "Card", {0, 80}, {940, 900});
    ui::MakeImage(card, "Background", Assets::LoadSprite("panel_white"), {0, 0}, {940, 900}, false)
        ->raycastTarget = false;
    ui::MakeImage(card, "Icon", Assets::LoadSprite("button_settings"), {0, 250}, {240, 240});
    ui::MakeText(card, "Message", "إعدادات الأولياء ستكون متاحة في نسخة قادمة من التطبيق.", 52,
                 {0, -60}, {820, 260}, kInk);
    ui::MakeText(card, "Version", "Version : " + Application::version(), 40, {0, -330}, {800, 80},
                 Color{0.4f, 0.45f, 0.55f, 1});

    GameObject* backGo = GameObject::Create("SettingsBack");
    auto* back = backGo->AddComponent<Settings_Back_Button>();
    back->alertPanel = alert;
    Button* btn = ui::MakeButton(canvas, "BackBtn", Assets::LoadSprite("button_back"), {400, 780},
                                 {150, 150});
    ui::PlaceBackButton(btn->gameObject()->rectTransform());
    btn->onClick.AddPersistentListener(back, &Settings_Back_Button::Back_To_Main_Menu);
    AddBackKey(alert)->onBack.AddPersistentListener(back, &Settings_Back_Button::Back_To_Main_Menu);
}

}  // namespace rubo::scenes
