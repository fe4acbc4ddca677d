/*
 * Builds the demo scene entirely in code. BuildDemo creates the camera, light, cube and sprite,
 * then hands the cube's Spinner to BuildDemoUi, which builds the canvas and attaches a DemoUi
 * component to it. Widget events arrive at DemoUi as persistent listeners, and it passes them on
 * to the greeting, confetti, panel animator or spinner through references filled in while
 * building. DemoWorld and DemoUi read the screen orientation every frame, so a rotation needs no
 * message between them.
 */
#include "demos/demo_scene.h"

#include <cmath>

#include "demos/physics_demo_scene.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/ui/ui_all.h"

using namespace engine;

namespace rubo::demos {

void Spinner::Update() {
    // Scaling by the frame time makes the turn rate independent of the frame rate. With the
    // default 45 degrees a second about y, speed 1 and a 0.02 s frame, the step is 0.9 degrees;
    // speed 0 stops the object.
    transform()->Rotate(degreesPerSecond * (speed * Time::deltaTime()));
}

namespace {

constexpr Vector2 kReference{1920, 1080};

// Keeps the world objects on screen in either orientation (the canvas scales itself).
class DemoWorld : public Behaviour {
public:
    Ref<Camera> camera;
    Ref<Transform> cube;
    Ref<Transform> rubo;
    void Awake() override { Screen::SetOrientation(ScreenOrientation::LandscapeLeft); }
    // Runs every frame and overwrites both positions, so moving the cube or the sprite from
    // elsewhere has no lasting effect; their rotation and scale are left alone. The sprite mirrors
    // the cube across x = 0, so in portrait they stand at 2.6 and -2.6.
    void LateUpdate() override {
        bool portrait = Screen::IsPortrait();
        if (camera) camera->orthographicSize = portrait ? 9.0f : 5.0f;
        Vector3 at = portrait ? Vector3{2.6f, -3.5f, 0} : Vector3{4.5f, 0.5f, 0};
        if (cube) cube->SetPosition(at);
        if (rubo) rubo->SetPosition({-at.x, at.y, 0});
    }
};

class DemoUi : public Behaviour {
public:
    Ref<CanvasScaler> scaler;
    Ref<Text> greeting;
    Ref<Animator> panel;
    Ref<Text> nameEcho;
    Ref<Spinner> spinner;
    Ref<ParticleSystem> confetti;

    // Counts the taps of this visit, so runs against a kept data directory repeat.
    void Awake() override { PlayerPrefs::SetInt(kTapsKey, 0); }

    // Landscape screens fit the reference height, portrait ones its width.
    void Update() override {
        if (scaler) scaler->matchWidthOrHeight = Screen::IsPortrait() ? 0.0f : 1.0f;
    }

    void OnHello() {
        if (greeting) greeting->text = kAfterTap;
        if (confetti) confetti->Emit(40);
        // The count lives only in the preferences, so each tap reads it back and stores one more:
        // after Awake's reset, the third tap stores 3.
        PlayerPrefs::SetInt(kTapsKey, PlayerPrefs::GetInt(kTapsKey) + 1);
        Debug::Log("demo: button tapped");
    }
    void TogglePanel() {
        // The animator's own bool is the only record of whether the panel is open, so this button
        // stays in step when ClosePanel has cleared it.
        if (panel) panel->SetBool("open", !panel->GetBool("open"));
    }
    void ClosePanel() {
        if (panel) panel->SetBool("open", false);
    }
    void OnNameEntered(const std::string& name) {
        // An empty name clears the echo rather than showing a greeting with nobody in it.
        if (nameEcho) nameEcho->text = name.empty() ? std::string{} : kNameGreeting + name;
    }
    void OnSpeed(float v) {
        if (spinner) spinner->speed = v;
    }
    void Rotate() {
        // Only the orientation changes here; DemoWorld and DemoUi notice it in their next update
        // and lay things out again.
        Screen::SetOrientation(Screen::IsPortrait() ? ScreenOrientation::LandscapeLeft
                                                    : ScreenOrientation::Portrait);
    }
};

std::shared_ptr<Sprite> FaceSprite() {
    const int n = 128;
    auto tex = std::make_shared<Texture2D>(n, n);
    tex->name = "rubo_face";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Takes the pixel's centre and maps it to about -0.5..0.5 around the middle of the
            // texture: x = 0 gives -0.496 and x = 127 gives 0.496, so the face is symmetric.
            float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the disc are skipped, not painted, which leaves the corners as the
            // texture started.
            if (r > 0.48f) continue;
            Color32 c{255, 200, 40, 255};
            // Taking the absolute value of dx folds the left half onto the right, so one test
            // draws both eyes, centred at dx = -0.16 and 0.16.
            bool eye = std::hypot(std::fabs(dx) - 0.16f, dy - 0.1f) < 0.06f;
            // The mouth is the part of a ring between radii 0.25 and 0.31 that lies below dy =
            // -0.05; without that limit it would be a full circle.
            bool smile = dy < -0.05f && std::fabs(r - 0.28f) < 0.03f;
            if (eye || smile) c = {60, 40, 30, 255};
            tex->SetPixel32(x, y, c);
        }
    tex->Apply();
    auto s = Sprite::FromTexture(tex, 100);
    s->name = "rubo_face";
    return s;
}

// The panel grows from nothing when "open" turns on and shrinks back when it turns off.
std::shared_ptr<AnimatorController> PanelController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "DemoPanel";
    // Hidden holds the scale at 0 without moving. Starting in Closed instead would play its shrink
    // from full size before the panel had ever been opened.
    auto hidden = std::make_shared<AnimationClip>("Hidden", 0.1f);
    hidden->Scale("", {{0, 0}}, Interpolation::Constant);
    auto open = std::make_shared<AnimationClip>("Open", 0.35f);
    open->Scale("", {{0, 0}, {0.35f, 1}}, Interpolation::EaseInOut);
    auto closed = std::make_shared<AnimationClip>("Closed", 0.25f);
    closed->Scale("", {{0, 1}, {0.25f, 0}}, Interpolation::EaseInOut);
    c->AddState("Hidden", hidden);
    c->AddState("Open", open);
    c->AddState("Closed", closed);
    c->AddParameter("open", AnimatorController::ParameterType::Bool);
    using Mode = AnimatorCondition::Mode;
    c->AddTransition("Hidden", "Open", {{"open", Mode::If}});
    // Closed leads straight back to Open, and no transition returns to Hidden, so that state is
    // used only until the first opening.
    c->AddTransition("Closed", "Open", {{"open", Mode::If}});
    c->AddTransition("Open", "Closed", {{"open", Mode::IfNot}});
    return c;
}

void Anchor(Component* c, Vector2 anchor) {
    RectTransform* rt = c->gameObject()->rectTransform();
    // Giving both anchors the same point pins the widget to that spot of its parent without
    // stretching it. With {1, 0} an offset of {-300, 150} is measured from the bottom right
    // corner.
    rt->anchorMin = rt->anchorMax = anchor;
}

Button* LabelledButton(ui::Parent parent, const std::string& name, const std::string& label,
                       Vector2 position, Vector2 size, Color background) {
    Button* b = ui::MakeButton(parent, name, label, position, size, background, 56);
    // The label child is looked up as "Text" and then renamed, because scripts reach it as
    // "Label". The pointer t stays valid after the rename, while a second search for "Text" would
    // find nothing.
    if (Transform* t = b->transform()->Find("Text")) {
        t->gameObject()->SetName("Label");
        t->GetComponent<Text>()->color = Color::white();
        t->GetComponent<Text>()->bold = true;
    }
    return b;
}

void BuildPanel(Transform* canvas, DemoUi* ui, Spinner* spinner) {
    Image* bg = ui::MakeImage(canvas, "Panel", Assets::LoadSprite("panel_blue"), {0, 10},
                              {960, 600}, false);
    // Starts at zero scale, like the Hidden clip, so the panel and its children do not show at
    // full size before the animator has run.
    bg->transform()->SetLocalScale({0, 0, 1});
    auto* animator = bg->gameObject()->AddComponent<Animator>(PanelController());
    ui->panel = animator;

    Text* title = ui::MakeText(bg, "Title", kPanelTitle, 64, {0, 210}, {700, 110},
                               Color::FromRGBA8(30, 40, 90));
    title->bold = true;

    InputField* field = ui::MakeInputField(bg, "NameField", kNamePlaceholder, {0, 90}, {640, 100});
    field->characterLimit = 20;
    field->onEndEdit.AddPersistentListener(ui, &DemoUi::OnNameEntered);
    ui->nameEcho =
        ui::MakeText(bg, "NameEcho", "", 52, {0, -15}, {800, 90}, Color::FromRGBA8(20, 110, 60));

    ui::MakeText(bg, "SpeedLabel", kSpeedLabel, 40, {0, -115}, {600, 70});
    // The handle starts at the spinner's present speed, or 1 without a spinner, so the slider
    // agrees with the cube before it is touched. The range 0 to 3 goes from standing still to
    // three times the normal rate.
    Slider* slider =
        ui::MakeSlider(bg, "SpeedSlider", 0, 3, spinner ? spinner->speed : 1, {0, -190}, {600, 44});
    slider->onValueChanged.AddPersistentListener(ui, &DemoUi::OnSpeed);

    // The offset counts from the panel's centre: the right edge is at 410 + 48 = 458 and the top
    // at 230 + 48 = 278, inside the panel's half size of 480 by 300.
    Button* close =
        ui::MakeButton(bg, "CloseBtn", Assets::LoadSprite("button_close"), {410, 230}, {96, 96});
    close->onClick.AddPersistentListener(ui, &DemoUi::ClosePanel);
}

void BuildDemo(Scene&) {
    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraGo->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::FromRGBA8(120, 190, 235);
    // The references are filled in after the component is added, so DemoWorld's Awake uses none of
    // them and LateUpdate checks each one.
    auto* world = cameraGo->AddComponent<DemoWorld>();
    world->camera = camera;

    GameObject* light = GameObject::Create("Light");
    light->transform()->SetEulerAngles({40, -30, 0});
    light->AddComponent<Light>()->intensity = 0.9f;

    GameObject* cube = GameObject::Create("Cube");
    // Matches the landscape position in DemoWorld, which takes over from the first LateUpdate;
    // change the two together.
    cube->transform()->SetPosition({4.5f, 0.5f, 0});
    cube->transform()->SetLocalScale({2, 2, 2});
    cube->transform()->SetEulerAngles({20, 30, 0});
    cube->AddComponent<MeshRenderer>(PrimitiveType::Cube, Color::FromRGBA8(230, 90, 80));
    auto* spinner = cube->AddComponent<Spinner>();
    world->cube = cube->transform();

    GameObject* rubo = GameObject::Create("Rubo");
    rubo->transform()->SetPosition({-4.5f, 0.5f, 0});
    auto sprite = Assets::LoadSprite("rubo_happy", 128);
    // The loaded picture and the drawn face get different scales, so this choice must follow the
    // same test as the sprite choice below.
    rubo->transform()->SetLocalScale(sprite ? Vector3{1.3f, 1.3f, 1} : Vector3{1.8f, 1.8f, 1});
    rubo->AddComponent<SpriteRenderer>(sprite ? sprite : FaceSprite());
    world->rubo = rubo->transform();

    BuildDemoUi(spinner);
}

}  // namespace

// Needs no demo world around it: a null spinner only leaves the slider without an effect. The
// returned canvas also carries the DemoUi component that the listeners call.
Canvas* BuildDemoUi(Spinner* spinner) {
    Canvas* canvas = ui::MakeCanvas("Canvas", kReference, 0, 1.0f);
    Transform* root = canvas->transform();
    auto* ui = canvas->gameObject()->AddComponent<DemoUi>();
    ui->scaler = canvas->GetComponent<CanvasScaler>();
    ui->spinner = spinner;

    Text* greeting = ui::MakeText(root, "Greeting", kGreeting, 96, {0, -120}, {1400, 160},
                                  Color::FromRGBA8(30, 40, 90));
    greeting->bold = true;
    Anchor(greeting, {0.5f, 1});
    ui->greeting = greeting;

    GameObject* pictures = ui::MakeObject(root, "Pictures", {0, -300}, {800, 160});
    Anchor(pictures->transform(), {0.5f, 1});
    const char* names[] = {"rubo_emoji", "star_emoji", "animal_cat", "fruit_apple"};
    // The x offsets come out as -300, -100, 100 and 300; at 160 wide each, the pictures have gaps
    // of 40 between them.
    for (int i = 0; i < 4; ++i)
        ui::MakeImage(pictures, names[i], Assets::LoadSprite(names[i]), {-300 + 200.0f * i, 0},
                      {160, 160});

    Button* hello = LabelledButton(root, "HelloBtn", kHelloLabel, {0, 150}, {520, 150},
                                   Color::FromRGBA8(40, 120, 220));
    Anchor(hello, {0.5f, 0});
    hello->onClick.AddPersistentListener(ui, &DemoUi::OnHello);

    Button* open = LabelledButton(root, "PanelBtn", kPanelLabel, {-300, 150}, {460, 130},
                                  Color::FromRGBA8(67, 160, 71));
    Anchor(open, {1, 0});
    open->onClick.AddPersistentListener(ui, &DemoUi::TogglePanel);

    Button* rotate = ui::MakeButton(root, "RotateBtn", Assets::LoadSprite("button_retry"),
                                    {110, -110}, {130, 130});
    Anchor(rotate, {0, 1});
    rotate->onClick.AddPersistentListener(ui, &DemoUi::Rotate);

    BuildPanel(root, ui, spinner);

    // The confetti is a world object, not a child of the canvas, so its position is in world
    // units. It is given to DemoUi, which emits 40 particles on each tap of the hello button.
    GameObject* confetti = GameObject::Create("Confetti");
    confetti->transform()->SetPosition({0, -1.5f, 0});
    auto* particles = confetti->AddComponent<ParticleSystem>();
    particles->colors = {Color::red(), Color::yellow(), Color::green(), Color::blue()};
    particles->sortingOrder = 2;
    ui->confetti = particles;
    return canvas;
}

void RegisterDemoScenes() {
    // The builders are passed as functions and not called here, so registering creates no objects.
    SceneManager::AddToBuild(
        {kPhysicsDemoScene, "Assets/Scenes/PhysicsDemo.unity", BuildPhysicsDemoScene});
    SceneManager::AddToBuild({kSceneName, "", BuildDemo});
}

}  // namespace rubo::demos
