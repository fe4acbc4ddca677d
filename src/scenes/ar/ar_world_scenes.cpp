/*
 * Builds the four picture-target worlds: farm, fridge, planets and robot. Each builder makes the
 * shared stage first, because labels and scripts need its camera or menu, then creates a target
 * and hangs the world's models under it. The name given to the stage must equal the name given to
 * the target, since the stage's place hint and button work on the target of that name. The food
 * and planet tables drive the loops that fill two of the worlds.
 */
#include <array>
#include <cmath>

#include "ar/farm.h"
#include "ar/fridge.h"
#include "ar/label_spacing.h"
#include "ar/labels.h"
#include "ar/planets.h"
#include "ar/robot.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/rendering/line_renderer.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/kits/ar/trackable_content.h"
#include "scenes/ar/ar_models.h"
#include "scenes/ar/ar_scenes.h"
#include "scenes/ar/ar_stage.h"
#include "scenes/ar/ar_texts.h"

namespace rubo::scenes {

using namespace engine;
using namespace ar_models;

namespace {

constexpr float kCardSize = 4.0f;

struct Food {
    const char* name;
    const char* picture;
};
const std::array<Food, 6> kFoods = {{{"تفاحة", "ar_food_apple"},
                                     {"جبن", "ar_food_cheese"},
                                     {"حليب", "ar_food_milk"},
                                     {"جزر", "ar_food_carrot"},
                                     {"كعكة", "ar_food_cake"},
                                     {"موز", "ar_food_banana"}}};

// `object` names the scene objects and is also compared with "Earth" and "Saturn" to choose their
// special looks, so a renamed entry loses its texture or rings. `info` feeds both the tap text and
// the label's unfolding text. The stripe colours stay empty for the Earth, whose texture takes
// none.
struct PlanetSpec {
    const char* object;
    const char* title;
    const char* info;
    Color a, b;
    float radius, orbit;
};
const std::array<PlanetSpec, 6> kPlanets = {{
    {"Mercury",
     "عطارد",
     "عطارد أصغر الكواكب وأقربها إلى الشمس.",
     {0.6f, 0.58f, 0.55f, 1},
     {0.45f, 0.42f, 0.4f, 1},
     0.13f,
     0.7f},
    {"Venus",
     "الزهرة",
     "الزهرة أشد الكواكب حرارة، وتلمع في السماء كنجمة.",
     {0.95f, 0.8f, 0.5f, 1},
     {0.85f, 0.65f, 0.35f, 1},
     0.18f,
     0.95f},
    {"Earth", "الأرض", "الأرض كوكبنا الأزرق، فيها الماء والهواء والحياة.", {}, {}, 0.2f, 1.25f},
    {"Mars",
     "المريخ",
     "المريخ هو الكوكب الأحمر، وفيه جبال عالية.",
     {0.85f, 0.35f, 0.2f, 1},
     {0.65f, 0.25f, 0.15f, 1},
     0.16f,
     1.55f},
    {"Jupiter",
     "المشتري",
     "المشتري أكبر الكواكب، وفيه عاصفة حمراء كبيرة.",
     {0.9f, 0.75f, 0.6f, 1},
     {0.7f, 0.5f, 0.35f, 1},
     0.3f,
     1.95f},
    {"Saturn",
     "زحل",
     "زحل كوكب تحيط به حلقات جميلة.",
     {0.95f, 0.87f, 0.65f, 1},
     {0.8f, 0.7f, 0.5f, 1},
     0.26f,
     2.4f},
}};

// A flat square floor centred on `parent`. The quad stands upright by default, so it is turned 90
// degrees about x to lie down, and it is raised 0.02 to keep it off the plane of the picture.
GameObject* Ground(Transform* parent, Color color, float side) {
    GameObject* go = Part(parent, "Ground", PrimitiveType::Quad, color, {0, 0.02f, 0},
                          {side, side, 1}, {90, 0, 0});
    go->GetComponent<MeshRenderer>()->sortingOrder = -5;
    return go;
}

}  // namespace

void BuildArFarmScene(Scene&) {
    ArStage stage = BuildArStage(ar_texts::kFarm, "farm", ar_texts::kFarmPlace);
    kits::ar::TrackableBehaviour* target =
        MakeTarget("FarmTarget", "farm", "ar_target_farm", kCardSize);
    Transform* camera = stage.camera->transform();
    GameObject* farm = GameObject::Create("Farm", target->transform());
    FencedGround(farm->transform(), 3.7f);
    Barn(farm->transform(), {1.05f, 0, 1.05f});
    Tree(farm->transform(), "Tree", {-1.2f, 0, 1.15f});
    GameObject* animals = GameObject::Create("Animals", farm->transform());
    for (const AnimalLook& look : FarmAnimals()) Animal(animals->transform(), look, camera);
    // Added where the other three builders add Default_Trackable_Event_Handler. It is handed the
    // container that holds just the animals, which is why they are kept apart from the fence, barn
    // and tree.
    auto* script = target->gameObject()->AddComponent<ar::FarmTrackingScript>();
    script->animals = animals->transform();
    // The content starts switched off. The call comes last, when the whole farm already hangs
    // under the target; keep new parts above it.
    kits::ar::SetContentEnabled(target->gameObject(), false);
}

void BuildArFridgeScene(Scene&) {
    ArStage stage = BuildArStage(ar_texts::kFridge, "fridge", ar_texts::kFridgePlace);
    kits::ar::TrackableBehaviour* target =
        MakeTarget("FridgeTarget", "fridge", "ar_target_fridge", kCardSize);
    target->gameObject()->AddComponent<kits::ar::Default_Trackable_Event_Handler>();
    Transform* t = target->transform();
    Ground(t, Color{0.85f, 0.9f, 0.95f, 1}, 3.0f);
    GameObject* fridge = Fridge(t, {0, 0, 0.3f});
    GameObject* foods = GameObject::Create("Foods", t);
    // Height 1.4, and 1.2 along z from the fridge's origin at 0.3. The six foods are all created
    // at this container's own origin.
    foods->transform()->SetLocalPosition({0, 1.4f, -0.9f});
    for (const Food& f : kFoods) {
        GameObject* food = GameObject::Create(f.name, foods->transform());
        auto sprite = Assets::LoadSprite(f.picture);
        auto* sr = food->AddComponent<SpriteRenderer>(sprite);
        sr->sortingOrder = 5;
        // Divides by the sprite's own width so that each picture comes out 1.1 wide: a sprite 2.2
        // wide gets a scale of 0.5. The label is a child and scales along. Without a sprite the
        // scale stays 1 and the food still gets its label.
        if (sprite) food->transform()->SetLocalScale(Vector3::one() * (1.1f / sprite->size().x));
        food->AddComponent<ar::Rotate>();
        Label(food->transform(), "Label", f.name, "", "", {0, 1.0f, 0}, stage.camera->transform());
    }
    // The script goes on the object that Fridge returns, the one holding the box collider, so that
    // a tap on the fridge can reach it.
    auto* click = fridge->AddComponent<ar::ClickMeFood>();
    click->foodTransform = foods->transform();
    click->mainMenMan = stage.menu;
    Label(t, "FridgeLabel", ar_texts::kFridge, "", "", {-1.35f, 2.2f, 0},
          stage.camera->transform());
}

void BuildArPlanetsScene(Scene&) {
    ArStage stage = BuildArStage(ar_texts::kPlanets, "planets", ar_texts::kPlanetsPlace);
    kits::ar::TrackableBehaviour* target =
        MakeTarget("PlanetsTarget", "planets", "ar_target_planets", kCardSize);
    target->gameObject()->AddComponent<kits::ar::Default_Trackable_Event_Handler>();
    Transform* camera = stage.camera->transform();
    Transform* t = target->transform();
    GameObject* system = GameObject::Create("SolarSystem", t);
    system->transform()->SetLocalPosition({0, 0.9f, 0});
    GameObject* sun = Part(system->transform(), ar::SetInfoObject::SUN_NAME, PrimitiveType::Sphere,
                           Color::white(), {}, Vector3::one() * 0.8f);
    auto* sunRend = sun->GetComponent<MeshRenderer>();
    sunRend->texture =
        PlanetTexture("ar_sun", Color{1, 0.85f, 0.2f, 1}, Color{1, 0.55f, 0.1f, 1}, 5);
    sunRend->shading = Shading::Unlit;
    sun->AddComponent<SphereCollider>();
    sun->AddComponent<ar::Rotate>();
    auto* sunInfo = sun->AddComponent<ar::SetInfoObject>();
    sunInfo->info = ar_texts::kSunInfo;
    sunInfo->firstDisplayedInfo = ar_texts::kSunFirst;
    sunInfo->mainMenMan = stage.menu;
    // The planets' labels pass in front of each other as the orbits turn.
    auto* spacing = system->AddComponent<ar::LabelSpacing>();
    spacing->camera = stage.camera;
    int orbitIndex = 0;
    for (const PlanetSpec& p : kPlanets) {
        // The axis is a pivot at the Sun's centre with the planet set off along its x, so turning
        // the pivot carries the planet round. Pivots start 137.5 degrees apart: 0, 137.5, 275,
        // then 412.5, which is 52.5 past a full turn, so no two planets start in line.
        GameObject* axis =
            GameObject::Create(std::string("Orbit_") + p.object, system->transform());
        // The planets start spread around the Sun.
        axis->transform()->SetLocalEulerAngles({0, 137.5f * orbitIndex++, 0});
        auto* axe = axis->AddComponent<ar::PlanetAxe>();
        axe->mainMenyManager = stage.menu;
        // The orbit's ring on the plane of the system.
        auto* ring = GameObject::Create("Ring", axis->transform())->AddComponent<LineRenderer>();
        ring->useWorldSpace = false;
        ring->loop = true;
        ring->SetWidth(0.02f);
        ring->SetColor(Color{1, 1, 1, 0.35f});
        // The 48 points stand 7.5 degrees apart and the last is at 352.5, so `loop` has to close
        // the ring. Point 0 is {orbit, 0, 0}, exactly where the planet is placed.
        for (int i = 0; i < 48; ++i) {
            const float a = i * 6.2831853f / 48;
            ring->positions.push_back({std::cos(a) * p.orbit, 0, std::sin(a) * p.orbit});
        }
        GameObject* planet = Part(axis->transform(), p.object, PrimitiveType::Sphere,
                                  Color::white(), {p.orbit, 0, 0}, Vector3::one() * (p.radius * 2));
        planet->GetComponent<MeshRenderer>()->texture =
            std::string(p.object) == "Earth"
                ? EarthTexture()
                : PlanetTexture(std::string("ar_") + p.object, p.a, p.b, 4);
        planet->AddComponent<SphereCollider>();
        // The pivot and the planet both carry this script; the flag, changed just here, sets the
        // planet's copy apart from the pivot's.
        auto* spin = planet->AddComponent<ar::PlanetAxe>();
        spin->isPlanetAxeRelatedToRealAxe = false;
        spin->mainMenyManager = stage.menu;
        auto* info = planet->AddComponent<ar::SetInfoObject>();
        info->info = p.info;
        info->mainMenMan = stage.menu;
        info->previewOnTap = true;
        auto* trail = planet->AddComponent<TrailRenderer>();
        trail->time = 3;
        trail->startWidth = p.radius * 0.6f;
        trail->startColor = Color{1, 1, 1, 0.5f};
        // The rings are a flattened cylinder under the planet and inherit its scale: 1.9 times
        // Saturn's 0.52 gives a width of about 0.99.
        if (std::string(p.object) == "Saturn")
            Part(planet->transform(), "Rings", PrimitiveType::Cylinder,
                 Color{0.9f, 0.82f, 0.6f, 0.85f}, {}, {1.9f, 0.01f, 1.9f}, {20, 0, 0});
        // Hung from the pivot and not the planet, so it follows the orbit without taking the
        // planet's scale. Its height is 0.25 above the surface: 0.55 for Jupiter.
        GameObject* label = Label(axis->transform(), std::string(p.object) + "Label", p.title, "",
                                  p.info, {p.orbit, p.radius + 0.25f, 0}, camera);
        label->transform()->SetLocalScale(Vector3::one() * 0.55f);
        spacing->labels.emplace_back(label->transform());
    }
    kits::ar::SetContentEnabled(target->gameObject(), false);
}

void BuildArRobotScene(Scene&) {
    ArStage stage = BuildArStage(ar_texts::kRobot, "robot", ar_texts::kRobotPlace);
    kits::ar::TrackableBehaviour* target =
        MakeTarget("RobotTarget", "robot", "ar_target_robot", kCardSize);
    target->gameObject()->AddComponent<kits::ar::Default_Trackable_Event_Handler>();
    GameObject* robot = Robot(target->transform(), {0, 0, 0.4f});
    robot->transform()->SetLocalScale(Vector3::one() * 0.7f);
    // In both clips each track begins and ends on the same value, so the loop has no jump. Track
    // paths are child names below the animated object and must match the pivots made by Robot; an
    // empty path is the robot itself.
    auto wave = std::make_shared<AnimationClip>(ar::RobotPlayer::ANIM_IDLE, 2.0f, true);
    wave->Track("RightArm", AnimProperty::LocalRotationZ,
                {{0, 0}, {0.5f, 140}, {0.9f, 110}, {1.3f, 140}, {2.0f, 0}},
                Interpolation::EaseInOut);
    auto dance = std::make_shared<AnimationClip>(ar::RobotPlayer::ANIM_ZIGZAG_DANCE, 3.0f, true);
    // The x track swings around 0 in the target's space, which fits because the robot is placed at
    // x 0; placed elsewhere, it would jump back when the dance starts. No track touches z, so it
    // stays 0.4.
    dance->Track("", AnimProperty::LocalPositionX,
                 {{0, 0},
                  {0.5f, -0.8f},
                  {1.0f, 0.8f},
                  {1.5f, -0.8f},
                  {2.0f, 0.8f},
                  {2.5f, -0.4f},
                  {3.0f, 0}});
    dance->Track("", AnimProperty::LocalRotationZ,
                 {{0, 0}, {0.5f, 12}, {1.0f, -12}, {1.5f, 12}, {2.0f, -12}, {3.0f, 0}},
                 Interpolation::EaseInOut);
    dance->Track("LeftArm", AnimProperty::LocalRotationZ,
                 {{0, 0}, {0.5f, -150}, {2.5f, -150}, {3.0f, 0}}, Interpolation::EaseInOut);
    dance->Track("RightArm", AnimProperty::LocalRotationZ,
                 {{0, 0}, {0.5f, 150}, {2.5f, 150}, {3.0f, 0}}, Interpolation::EaseInOut);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(ar::RobotPlayer::ANIM_IDLE, wave);
    controller->AddState(ar::RobotPlayer::ANIM_ZIGZAG_DANCE, dance);
    auto* player = robot->AddComponent<ar::RobotPlayer>();
    player->myAnim = robot->AddComponent<Animator>(controller);
    // Attached to the target and not to the robot, so the label stays still while the robot
    // dances.
    Label(target->transform(), "RobotLabel", ar_texts::kRoboName, "rubo_emoji",
          ar_texts::kRoboAbout, {1.6f, 2.2f, 0.4f}, stage.camera->transform());

    // The buttons hang from the stage's canvas, outside the target's hierarchy. Three of 110 with
    // two gaps of 40 make 410, within the column's 420, so a fourth needs a taller column.
    GameObject* buttons =
        ui::MakeObject(stage.canvas->transform(), "RobotButtons", {560, 0}, {420, 420});
    auto* row = buttons->AddComponent<VerticalLayoutGroup>();
    row->spacing = 40;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    struct Action {
        const char* name;
        const char* label;
        void (ar::RobotPlayer::*run)();
    };
    const Action actions[] = {{"WaveBtn", ar_texts::kWave, &ar::RobotPlayer::WaveAnimation},
                              {"DanceBtn", ar_texts::kDance, &ar::RobotPlayer::ZigZagAnimation},
                              {"ResetBtn", ar_texts::kAgain, &ar::RobotPlayer::ResetLevel}};
    for (const Action& a : actions) {
        Button* b = ui::MakeButton(buttons, a.name, a.label, {}, {400, 110},
                                   Color{0.31f, 0.76f, 0.97f, 1}, 44);
        b->onClick.AddPersistentListener(player, a.run);
    }
    kits::ar::SetContentEnabled(target->gameObject(), false);
}

}  // namespace rubo::scenes
