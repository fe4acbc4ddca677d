/*
 * Builds a small scene from code: a camera, a light, a turning cube, a drawn face and a canvas
 * with a greeting and a button. RegisterDemoScenes hands BuildDemo to the SceneManager, and
 * BuildDemo leaves the canvas contents to BuildDemoUi, which can also fill a canvas made
 * elsewhere. The button's handler links the parts at run time: its Update turns pointer input into
 * a tap, which changes the greeting, emits confetti and raises the stored tap count.
 */
#include "demo/demo_scene.h"

#include <cmath>

#include "platform/engine/engine_all.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/rendering/text_mesh.h"

using namespace engine;

namespace rubo_app::demo {

namespace {

class Spinner : public Behaviour {
public:
    // Multiplied by the frame's time, so the speed doesn't depend on the frame rate: 45 degrees a
    // second is 0.75 degrees in a 1/60 s frame.
    Vector3 degreesPerSecond{20, 45, 0};
    void Update() override { transform()->Rotate(degreesPerSecond * Time::deltaTime()); }
};

class LandscapeScene : public Behaviour {
public:
    void Awake() override { Screen::SetOrientation(ScreenOrientation::LandscapeLeft); }
};

// A sprite that counts as pressed when a press and its release both land on it.
class DemoButton : public Behaviour {
public:
    // BuildDemoUi assigns both references after adding the component, so Update tests them before
    // use.
    Ref<TextMesh> greeting;
    Ref<ParticleSystem> confetti;

    // Counts the taps of this visit, so runs against a kept data directory repeat.
    void Awake() override { PlayerPrefs::SetInt(kTapsKey, 0); }

    void Update() override {
        // The press is judged before the release, so a click whose down and up arrive in the same
        // frame still counts.
        if (Input::GetMouseButtonDown(0)) pressedHere_ = Hit(Input::mousePosition());
        if (!Input::GetMouseButtonUp(0)) return;
        bool tapped = pressedHere_ && Hit(Input::mousePosition());
        // Cleared on each release, tapped or not, so one press can serve one release at most.
        pressedHere_ = false;
        if (!tapped) return;
        if (greeting) greeting->text = kAfterTap;
        if (confetti) confetti->Emit(40);
        PlayerPrefs::SetInt(kTapsKey, PlayerPrefs::GetInt(kTapsKey) + 1);
        Debug::Log("demo: button tapped");
    }

private:
    // Projects corners 0 and 2 to the screen and tests the point against the upright box they
    // span, edges included. The min and max make the order of the two corners irrelevant. Without
    // a main camera, a sprite or its corners, nothing is hit.
    bool Hit(Vector2 screen) const {
        Camera* cam = Camera::main();
        auto* sprite = GetComponent<SpriteRenderer>();
        Vector3 c[4];
        if (!cam || !sprite || !sprite->WorldCorners(c)) return false;
        Vector3 a = cam->WorldToScreenPoint(c[0]), b = cam->WorldToScreenPoint(c[2]);
        return screen.x >= std::min(a.x, b.x) && screen.x <= std::max(a.x, b.x) &&
               screen.y >= std::min(a.y, b.y) && screen.y <= std::max(a.y, b.y);
    }
    bool pressedHere_ = false;
};

std::shared_ptr<Sprite> FaceSprite() {
    const int n = 128;
    auto tex = std::make_shared<Texture2D>(n, n);
    tex->name = "rubo_face";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres as fractions of the side, measured from the middle: x = 0 gives about
            // -0.496 and x = 127 about 0.496, so the face comes out symmetric.
            float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            // Outside the disc, about 61 pixels in radius, the pixel keeps the texture's initial
            // value.
            if (r > 0.48f) continue;
            Color32 c{255, 200, 40, 255};
            // fabs folds the left half onto the right, so one test draws both eyes, 0.16 to either
            // side.
            bool eye = std::hypot(std::fabs(dx) - 0.16f, dy - 0.1f) < 0.06f;
            // A ring from radius 0.25 to 0.31, cut to the part below dy = -0.05; the eyes have
            // positive dy, so the mouth sits opposite them.
            bool smile = dy < -0.05f && std::fabs(r - 0.28f) < 0.03f;
            if (eye || smile) c = {60, 40, 30, 255};
            tex->SetPixel32(x, y, c);
        }
    tex->Apply();
    auto s = Sprite::FromTexture(tex, 100);
    s->name = "rubo_face";
    return s;
}

std::shared_ptr<Sprite> WhiteSprite() {
    auto tex = std::make_shared<Texture2D>(1, 1, Color32{255, 255, 255, 255});
    tex->name = "white";
    auto s = Sprite::FromTexture(tex, 1);
    s->name = "white";
    return s;
}

void BuildDemo(Scene&) {
    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraGo->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::FromRGBA8(120, 190, 235);
    cameraGo->AddComponent<LandscapeScene>();

    GameObject* light = GameObject::Create("Light");
    light->transform()->SetEulerAngles({40, -30, 0});
    light->AddComponent<Light>()->intensity = 0.9f;

    GameObject* cube = GameObject::Create("Cube");
    cube->transform()->SetPosition({4.5f, 0.5f, 0});
    cube->transform()->SetLocalScale({2, 2, 2});
    cube->transform()->SetEulerAngles({20, 30, 0});
    cube->AddComponent<MeshRenderer>(PrimitiveType::Cube, Color::FromRGBA8(230, 90, 80));
    cube->AddComponent<Spinner>();

    GameObject* rubo = GameObject::Create("Rubo");
    rubo->transform()->SetPosition({-4.5f, 0.5f, 0});
    rubo->transform()->SetLocalScale({1.8f, 1.8f, 1});
    rubo->AddComponent<SpriteRenderer>(FaceSprite());

    GameObject* canvas = GameObject::Create("Canvas");
    BuildDemoUi(canvas->transform());
}

}  // namespace

void BuildDemoUi(Transform* canvas) {
    GameObject* greeting = GameObject::Create("Greeting", canvas);
    greeting->transform()->SetPosition({0, 3, 0});
    auto* text = greeting->AddComponent<TextMesh>(kGreeting);
    text->characterSize = 1.0f;
    text->color = Color::FromRGBA8(30, 40, 90);
    text->bold = true;

    GameObject* button = GameObject::Create("HelloBtn", canvas);
    button->transform()->SetPosition({0, -2.5f, 0});
    button->transform()->SetLocalScale({3.5f, 1.2f, 1});
    // The sprite must sit on the same object as the handler, because Hit fetches it with
    // GetComponent.
    auto* face = button->AddComponent<SpriteRenderer>(WhiteSprite());
    face->color = Color::FromRGBA8(40, 120, 220);
    auto* handler = button->AddComponent<DemoButton>();
    handler->greeting = text;

    GameObject* label = GameObject::Create("Label", button->transform());
    auto* labelText = label->AddComponent<TextMesh>("اضغط هنا");
    labelText->characterSize = 0.5f;
    labelText->color = Color::white();
    labelText->sortingOrder = 1;
    // The label stays upright and unscaled under the stretched button.
    label->transform()->SetLocalScale({1 / 3.5f, 1 / 1.2f, 1});

    GameObject* confetti = GameObject::Create("Confetti", canvas);
    confetti->transform()->SetPosition({0, -1.5f, 0});
    auto* particles = confetti->AddComponent<ParticleSystem>();
    particles->colors = {Color::red(), Color::yellow(), Color::green(), Color::blue()};
    particles->sortingOrder = 2;
    handler->confetti = particles;
}

void RegisterDemoScenes() {
    SceneManager::AddToBuild({kSceneName, "", BuildDemo});
}

}  // namespace rubo_app::demo
