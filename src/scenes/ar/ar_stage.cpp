/*
 * Builds what surrounds the model in an AR scene: a perspective camera tilted at the table, a
 * light, the canvas with its menu, and the hint and button that follow the target. BuildArStage
 * creates these and returns the main ones in an ArStage; the target itself comes from a separate
 * call to MakeTarget. The two are linked by the target's name, which Ar_Target_Controls looks up
 * in ArTracker, so both calls must be given the same string. The information and help panels start
 * inactive at zero scale and appear through clips of the canvas's animator.
 */
#include "scenes/ar/ar_stage.h"

#include "platform/engine/assets/assets.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/kits/ar/ar_camera_view.h"
#include "platform/kits/ar/ar_tracker.h"
#include "scenes/ar/ar_texts.h"
#include "scenes/templates/scene_basics.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo::scenes {

using namespace engine;
using kits::ar::ArTracker;

namespace {

const Color kInk{0.1f, 0.14f, 0.35f, 1};

// The menu's panels: the information panel grows in and shrinks away, the help panel too.
std::shared_ptr<AnimatorController> MenuController() {
    // Clip paths start at the object that holds the Animator, which is the canvas in BuildArStage,
    // so "InfoPanel" and "HelpPanel" must stay the names of its children. Idle has no clip and
    // moves nothing.
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    auto grow = [&](const std::string& state, const std::string& path) {
        auto clip = std::make_shared<AnimationClip>(state, 0.25f);
        // Activation is keyed at time 0 because the panel starts inactive; without it the scale
        // would run from 0 to 1 with nothing on screen.
        clip->Active(path, {{0, true}});
        clip->Scale(path, {{0, 0.0f}, {0.25f, 1.0f}}, Interpolation::EaseInOut);
        c->AddState(state, clip);
    };
    auto shrink = [&](const std::string& state, const std::string& path) {
        auto clip = std::make_shared<AnimationClip>(state, 0.2f);
        clip->Scale(path, {{0, 1.0f}, {0.2f, 0.0f}}, Interpolation::EaseInOut);
        // Switched off at 0.2 s, together with the last scale key; an earlier key would cut the
        // shrinking short.
        clip->Active(path, {{0.2f, false}});
        c->AddState(state, clip);
    };
    grow(MainMenuManager::ANIM_INFORMATION_PANEL_INFO, "InfoPanel");
    shrink(MainMenuManager::ANIM_INFO_PANEL_CLOSE, "InfoPanel");
    grow(MainMenuManager::ANIM_SCALE_HELP_PANEL, "HelpPanel");
    shrink(MainMenuManager::ANIM_SHRINK_HELP_PANEL, "HelpPanel");
    return c;
}

// Makes a panel already in the state the grow clips start from, inactive and with zero width and
// height, so its first opening does not flash at full size.
GameObject* Panel(Transform* canvas, const std::string& name, Vector2 position, Vector2 size) {
    Image* bg =
        ui::MakeImage(canvas, name, Assets::LoadSprite("panel_white"), position, size, false);
    bg->transform()->SetLocalScale({0, 0, 1});
    bg->gameObject()->SetActive(false);
    return bg->gameObject();
}

// A caption that ignores taps, so it cannot block a button it overlaps.
Text* Line(ui::Parent parent, const std::string& name, const std::string& text, float size,
           Vector2 position, Vector2 box) {
    Text* t = ui::MakeText(parent, name, text, size, position, box, kInk);
    t->raycastTarget = false;
    return t;
}

}  // namespace

// Works from the tracker's status at each call and keeps no flag of its own. A name the tracker
// does not know counts as not found, so the hint stays up.
void Ar_Target_Controls::LateUpdate() {
    kits::ar::TrackableBehaviour* target = ArTracker::Find(targetName);
    const bool found = target && kits::ar::IsFound(target->CurrentStatus());
    // The hint must be active exactly when the picture is not found, so equal values mean it is in
    // the wrong state. SetActive is called only then, not on every frame.
    if (placeHint && placeHint->activeSelf() == found) placeHint->SetActive(!found);
    // With a webcam the child moves the real picture; the button is for the drawn table.
    const bool scripted = ArTracker::source() == kits::ar::Source::Scripted;
    if (toggleButton && toggleButton->activeSelf() != scripted) toggleButton->SetActive(scripted);
    if (toggleLabel)
        toggleLabel->text = found ? ar_texts::kTakePictureAway : ar_texts::kShowPicture;
}

// Uses the same IsFound test as LateUpdate, so a press does what the button's caption says. An
// unknown target name is ignored.
void Ar_Target_Controls::Toggle() {
    kits::ar::TrackableBehaviour* target = ArTracker::Find(targetName);
    if (!target) return;
    ArTracker::SetStatus(targetName, kits::ar::IsFound(target->CurrentStatus())
                                         ? kits::ar::Status::NO_POSE
                                         : kits::ar::Status::TRACKED);
}

// Creates a root object with no content; the caller hangs the models under its transform and adds
// the script that reacts to tracking.
kits::ar::TrackableBehaviour* MakeTarget(const std::string& objectName, const std::string& name,
                                         const std::string& picture, float printedSize) {
    GameObject* go = GameObject::Create(objectName);
    auto* target = go->AddComponent<kits::ar::TrackableBehaviour>(name);
    target->pictureName = picture;
    target->printedSize = printedSize;
    return target;
}

ArStage BuildArStage(const std::string& title, const std::string& targetName,
                     const std::string& placeHint) {
    ArStage stage;
    Camera* cam = BeginScene(ScreenOrientation::LandscapeLeft, Color{0.36f, 0.27f, 0.2f, 1});
    // The camera from BeginScene is turned into a perspective one. From its position to the point
    // it looks at it drops 4.7 units over 5.9 forward, a tilt of about 39 degrees.
    cam->orthographic = false;
    cam->fieldOfView = 45;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 100;
    cam->transform()->SetPosition({0, 5.2f, -5.4f});
    cam->transform()->LookAt({0, 0.5f, 0.5f});
    cam->gameObject()->AddComponent<kits::ar::ArCameraView>();
    stage.camera = cam;
    GameObject* lightGo = GameObject::Create("Directional Light");
    lightGo->transform()->SetEulerAngles({50, -30, 0});
    lightGo->AddComponent<Light>()->intensity = 0.9f;
    RenderSettings::ambientLight = Color{0.45f, 0.45f, 0.5f, 1};
    // Where a previewed planet comes to: just in front of the camera.
    GameObject* view = GameObject::Create("PointOfView", cam->transform());
    view->transform()->SetLocalPosition({0, -0.3f, 3.2f});

    stage.manager = GameObject::Create("ArSceneManager")->AddComponent<ar::MainArSceneManager>();

    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080}, 0);
    stage.canvas = canvas;
    Transform* root = canvas->transform();
    // The menu is made before the buttons because their listeners need its pointer, and the
    // animator shares its object so that the panel paths resolve from the canvas.
    auto* menu = canvas->gameObject()->AddComponent<MainMenuManager>();
    menu->myAnim = canvas->gameObject()->AddComponent<Animator>(MenuController());
    menu->pointOfViewPos = view->transform();
    stage.menu = menu;

    Image* titleBox =
        ui::MakeImage(root, "Title", Assets::LoadSprite("chip"), {0, 470}, {700, 110}, false);
    titleBox->raycastTarget = false;
    Line(titleBox, "Text", title, 54, {}, {660, 100});

    Button* back = ui::MakeButton(root, "BackBtn", Assets::LoadSprite("button_back"));
    ui::PlaceBackButton(back->gameObject()->rectTransform());
    back->onClick.AddPersistentListener(menu, &MainMenuManager::BackBtn);

    Button* help =
        ui::MakeButton(root, "HelpBtn", Assets::LoadSprite("ar_help"), {-850, 440}, {120, 120});
    help->onClick.AddPersistentListener(menu, &MainMenuManager::DispalyAndHideHelpPanel, true);

    // The place hint, spoken each time it shows.
    Image* hintBox = ui::MakeImage(root, "PlaceHint", Assets::LoadSprite("panel_white"), {0, -300},
                                   {1100, 120}, false);
    hintBox->raycastTarget = false;
    Line(hintBox, "Text", placeHint, 50, {}, {1060, 110});
    // The clip is looked up by the very text on show, so a reworded hint needs a matching clip.
    hintBox->gameObject()->AddComponent<Spoken_Instruction>()->clip = SpeechFor(placeHint);

    Button* toggle = ui::MakeButton(root, "TargetBtn", ar_texts::kShowPicture, {0, -440},
                                    {620, 110}, Color{1, 0.7f, 0.15f, 1}, 44);
    auto* controls = GameObject::Create("TargetControls")->AddComponent<Ar_Target_Controls>();
    controls->targetName = targetName;
    controls->placeHint = hintBox->gameObject();
    controls->toggleButton = toggle->gameObject();
    // LateUpdate rewrites this caption, so the text given to MakeButton is only the starting one.
    controls->toggleLabel = toggle->gameObject()->GetComponentInChildren<Text>(true);
    toggle->onClick.AddPersistentListener(controls, &Ar_Target_Controls::Toggle);

    // Beside the target, so the content stays in sight while the panel speaks.
    GameObject* info = Panel(root, "InfoPanel", {-600, 60}, {640, 520});
    menu->infoTxt = Line(info, "Text", "", 44, {0, -10}, {560, 440});
    Button* close = ui::MakeButton(info, "CloseBtn", Assets::LoadSprite("button_close"), {280, 220},
                                   {100, 100});
    close->onClick.AddPersistentListener(menu, &MainMenuManager::CloseInfoPanel);

    GameObject* helpPanel = Panel(root, "HelpPanel", {0, 0}, {1300, 420});
    Line(helpPanel, "Text", ar_texts::kHelp, 46, {0, 10}, {1180, 340});
    Button* closeHelp = ui::MakeButton(helpPanel, "CloseBtn", Assets::LoadSprite("button_close"),
                                       {600, 170}, {100, 100});
    // The same method serves both help buttons: true from the help button opens the panel, false
    // from here closes it.
    closeHelp->onClick.AddPersistentListener(menu, &MainMenuManager::DispalyAndHideHelpPanel,
                                             false);
    return stage;
}

}  // namespace rubo::scenes
