/*
 * Builds the menu where a child picks an AR world, and registers that menu and its four built-in
 * worlds as scenes. The row holds two kinds of card: four load a registered scene by its build
 * index, while the animal pen goes through the content bundle components, which may have to
 * download first. Scene indices are looked up while the menu is being built, so RegisterArScenes
 * has to run before that.
 */
#include "ar/main_ar_scene_manager.h"
#include "content/bundle_handler.h"
#include "content/content_items.h"
#include "content/content_items_gate.h"
#include "content/storage_manager.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/ar/ar_scenes.h"
#include "scenes/ar/ar_texts.h"
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/scene_basics.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo::scenes {

using namespace engine;

namespace {
// The AR content item of the menu, downloaded on its first tap: its catalog name and title.
const char* const kPenItem = "mainarscene_000150";
const char* const kPenTitle = "حظيرة الحيوانات";

// The scene name is held by reference, so an entry must not outlive the string it was made from.
// The entries live only for the duration of the call that builds the menu.
struct MenuEntry {
    const char* name;
    const char* picture;
    const char* title;
    const std::string& scene;
};
}  // namespace

void BuildArMenuScene(Scene&) {
    BeginScene(ScreenOrientation::LandscapeLeft, Color{0.33f, 0.25f, 0.55f, 1});
    auto* manager = GameObject::Create("ArSceneManager")->AddComponent<ar::MainArSceneManager>();
    manager->backSceneIndex = SceneManager::BuildIndexOf(Constants::SCENE_MAIN_MENU);
    manager->recordsWayBack = true;

    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080}, 0);
    Transform* root = canvas->transform();
    Image* bg = ui::MakePanel(root, "Background", Color::white());
    bg->sprite = Assets::LoadSprite("bg_night");
    bg->raycastTarget = false;
    Text* title = ui::MakeText(root, "Title", ar_texts::kMenuTitle, 80, {0, 400}, {1400, 130},
                               Color::white());
    title->bold = true;
    title->raycastTarget = false;
    Text* hint = ui::MakeText(root, "Hint", ar_texts::kMenuHint, 48, {0, 280}, {1500, 100},
                              Color{1, 0.95f, 0.8f, 1});
    hint->raycastTarget = false;
    // The clip is looked up by the same text constant the hint shows, so the written and the
    // spoken hint change together.
    hint->gameObject()->AddComponent<Spoken_Instruction>()->clip = SpeechFor(ar_texts::kMenuHint);

    // Five cards of 320 and four gaps of 40 take 5 * 320 + 4 * 40 = 1760 of the row's 1800 units.
    // A sixth card of this size would need 2120.
    GameObject* row = ui::MakeObject(root, "Worlds", {0, -60}, {1800, 440});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The layout only places the cards: with size control off they keep the 320 by 420 they are
    // created with.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    const MenuEntry entries[] = {
        {"FarmBtn", "ar_menu_farm", ar_texts::kFarm, kArFarmScene},
        {"FridgeBtn", "ar_menu_fridge", ar_texts::kFridge, kArFridgeScene},
        {"PlanetsBtn", "ar_menu_planets", ar_texts::kPlanets, kArPlanetsScene},
        {"RobotBtn", "ar_menu_robot", ar_texts::kRobot, kArRobotScene}};
    // Shared by the scene cards and the pen card. The position is left empty because the row's
    // layout sets it. The click action is left to the caller, since the two kinds of card need
    // different ones.
    auto card = [&](const char* name, const char* picture, const char* title) {
        Button* b = ui::MakeButton(row, name, Assets::LoadSprite("card_entry"), {}, {320, 420});
        ui::MakeImage(b->gameObject(), "Picture", Assets::LoadSprite(picture), {0, 50}, {220, 220})
            ->raycastTarget = false;
        Text* t = ui::MakeText(b->gameObject(), "Title", title, 44, {0, -130}, {300, 80},
                               Color{0.16f, 0.2f, 0.33f, 1});
        t->raycastTarget = false;
        return b;
    };
    for (const MenuEntry& e : entries)
        card(e.name, e.picture, e.title)
            ->onClick.AddPersistentListener(manager, &ar::MainArSceneManager::LoadScene,
                                            SceneManager::BuildIndexOf(e.scene));

    // The animal pen comes as a content bundle: its first tap downloads it (the message
    // panel shows the progress) and opens it, later taps open it from the device.
    AlertPanel* alert = BuildAlertPanel();
    // The three parts need each other: the bundle handler downloads through the storage manager,
    // the storage manager holds the message panel, and the panel points back to the bundle
    // handler.
    GameObject* managers = GameObject::Create("Managers");
    auto* storage = managers->AddComponent<FireBase_Storage_Manager>();
    auto* bundles = managers->AddComponent<GameSelect_AssetBundleHandler>();
    bundles->downloadManager = storage;
    alert->gameSelect = bundles;
    storage->alertPanel = alert;
    Button* pen = card("PenBtn", "ar_target_pen", kPenTitle);
    GameObject* item = ui::MakeObject(pen->gameObject(), "Content");
    // Switched off before its components are added, then handed to the gate below together with
    // the storage manager.
    item->SetActive(false);
    auto* handler = item->AddComponent<Game_DB_Content_Handler>();
    handler->GAME_PREFIX = Game_Prefix_Categories::mainarscene_;
    handler->isMapElement = true;  // a fixed card: no thumbnail or info to fetch
    handler->contentName = kPenItem;
    auto* play = item->AddComponent<DownloadOrPlayBtn>();
    play->gameContentHandl = handler;
    play->gameDownRunManager = bundles;
    pen->onClick.AddPersistentListener(play, &DownloadOrPlayBtn::Download_Or_Play_Game);
    auto* gate = managers->AddComponent<Content_Items_Gate>();
    gate->storage = storage;
    gate->items.push_back(item);

    Button* back = ui::MakeButton(root, "BackBtn", Assets::LoadSprite("button_back"));
    ui::PlaceBackButton(back->gameObject()->rectTransform());
    // Uses the index stored in the manager at the top of this function, so that assignment must
    // stay ahead of this line.
    back->onClick.AddPersistentListener(manager, &ar::MainArSceneManager::LoadScene,
                                        manager->backSceneIndex);
}

void RegisterArScenes() {
    SceneManager::AddToBuild(
        {Constants::SCENE_AR, "Assets/Scenes/7-ArScene.unity", BuildArMenuScene});
    SceneManager::AddToBuild({kArFarmScene, "Assets/Scenes/Ar/Ar_Farm.unity", BuildArFarmScene});
    SceneManager::AddToBuild(
        {kArFridgeScene, "Assets/Scenes/Ar/Ar_Fridge.unity", BuildArFridgeScene});
    SceneManager::AddToBuild(
        {kArPlanetsScene, "Assets/Scenes/Ar/Ar_Planets.unity", BuildArPlanetsScene});
    SceneManager::AddToBuild({kArRobotScene, "Assets/Scenes/Ar/Ar_Robot.unity", BuildArRobotScene});
}

}  // namespace rubo::scenes
