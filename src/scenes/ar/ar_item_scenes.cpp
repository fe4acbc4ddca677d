#include "ar/farm.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/kits/ar/trackable_content.h"
#include "scenes/ar/ar_models.h"
#include "scenes/ar/ar_scenes.h"
#include "scenes/ar/ar_stage.h"

namespace rubo::scenes {

using namespace engine;
using namespace ar_models;

namespace {
const AnimalLook kPenAnimals[] = {
    {"بقرة",
     "ar_cow",
     {0.97f, 0.97f, 0.95f, 1},
     {0.95f, 0.8f, 0.78f, 1},
     {0.2f, 0.2f, 0.2f, 1},
     0.8f},
    {"خروف",
     "ar_sheep",
     {0.96f, 0.95f, 0.9f, 1},
     {0.3f, 0.28f, 0.28f, 1},
     {0.3f, 0.28f, 0.28f, 1},
     0.7f},
    {"دجاجة",
     "ar_chicken",
     {1, 0.98f, 0.95f, 1},
     {0.95f, 0.3f, 0.25f, 1},
     {1, 0.75f, 0.2f, 1},
     0.5f},
};
const Vector3 kPenSpots[] = {{-0.9f, 0.05f, -0.6f}, {0.9f, 0.05f, -0.4f}, {0, 0.05f, 0.8f}};
}  // namespace

void BuildArPenScene(Scene& scene) {
    auto bundle = AssetBundle::ForScenePath(scene.path());
    if (!bundle) Debug::LogError("no open bundle lists the scene " + scene.path());
    auto text = [&](const std::string& entry) {
        return bundle ? bundle->LoadText(entry).value_or("") : std::string();
    };
    ArStage stage = BuildArStage(text("Texts/title.txt"), "pen", text("Texts/place.txt"));
    Button* gallery = ui::MakeButton(stage.canvas->transform(), "GalleryBtn",
                                     Assets::LoadSprite("button_gallery"), {-700, 440}, {120, 120});
    gallery->onClick.AddPersistentListener(stage.menu, &MainMenuManager::GalleryBtn);

    kits::ar::TrackableBehaviour* target = MakeTarget("PenTarget", "pen", "ar_target_pen", 4.0f);
    target->gameObject()->AddComponent<kits::ar::Default_Trackable_Event_Handler>();
    GameObject* pen = GameObject::Create("Pen", target->transform());
    Part(pen->transform(), "Ground", PrimitiveType::Quad, Color{0.62f, 0.82f, 0.4f, 1},
         {0, 0.02f, 0}, {3.7f, 3.7f, 1}, {90, 0, 0})
        ->GetComponent<MeshRenderer>()
        ->sortingOrder = -5;
    const Color wood{0.62f, 0.42f, 0.24f, 1};
    Obstacle(pen->transform(), "FenceNorth", {0, 0.25f, 1.75f}, {3.6f, 0.5f, 0.12f}, wood);
    Obstacle(pen->transform(), "FenceSouth", {0, 0.25f, -1.75f}, {3.6f, 0.5f, 0.12f}, wood);
    Obstacle(pen->transform(), "FenceEast", {1.75f, 0.25f, 0}, {0.12f, 0.5f, 3.6f}, wood);
    Obstacle(pen->transform(), "FenceWest", {-1.75f, 0.25f, 0}, {0.12f, 0.5f, 3.6f}, wood);
    GameObject* animals = GameObject::Create("Animals", pen->transform());
    for (size_t i = 0; i < std::size(kPenAnimals); ++i) {
        GameObject* animal =
            Animal(animals->transform(), kPenAnimals[i], stage.camera->transform());
        animal->transform()->SetLocalPosition(kPenSpots[i]);
        animal->transform()->SetLocalEulerAngles({0, 120.0f * static_cast<float>(i), 0});
    }
    pen->AddComponent<ar::ShowingRandomAnimals>()->animalsTransform = animals->transform();
    kits::ar::SetContentEnabled(target->gameObject(), false);
}

void RegisterArContentScenes() {
    SceneManager::RegisterBundleScene({"", kArPenScenePath, BuildArPenScene, true});
}

}  // namespace rubo::scenes
