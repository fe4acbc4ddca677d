/*
 * Builds the animal pen, an AR scene whose title and place texts come from the asset bundle that
 * lists it. The builder sets up the common stage, hangs the fenced pen and its animals under an
 * image target, and ends by switching that content off. Without a bundle the scene is still built,
 * with empty texts and a logged error.
 */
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
const Vector3 kPenSpots[] = {{-0.9f, 0.05f, -0.6f}, {0.9f, 0.05f, -0.4f}, {0, 0.05f, 0.8f}};
}  // namespace

void BuildArPenScene(Scene& scene) {
    auto bundle = AssetBundle::ForScenePath(scene.path());
    if (!bundle) Debug::LogError("no open bundle lists the scene " + scene.path());
    // A missing entry gives an empty text, just as a missing bundle does.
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
    FencedGround(pen->transform(), 3.7f);
    // Animals get a parent of their own, so the Transform handed to ShowingRandomAnimals holds no
    // ground or fence.
    GameObject* animals = GameObject::Create("Animals", pen->transform());
    // The cow, the sheep and the chicken, each on its own spot.
    for (size_t i = 0; i < std::size(kPenSpots); ++i) {
        // Takes the first rows of FarmAnimals, so the spots must not outnumber its five rows.
        GameObject* animal =
            Animal(animals->transform(), FarmAnimals()[i], stage.camera->transform());
        animal->transform()->SetLocalPosition(kPenSpots[i]);
        // Turns them 0, 120 and 240 degrees, so they face different ways.
        animal->transform()->SetLocalEulerAngles({0, 120.0f * static_cast<float>(i), 0});
    }
    pen->AddComponent<ar::ShowingRandomAnimals>()->animalsTransform = animals->transform();
    // Comes last, when the content under the target exists.
    kits::ar::SetContentEnabled(target->gameObject(), false);
}

void RegisterArContentScenes() {
    SceneManager::RegisterBundleScene({"", kArPenScenePath, BuildArPenScene, true});
}

}  // namespace rubo::scenes
