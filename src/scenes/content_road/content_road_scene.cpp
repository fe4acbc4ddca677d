/*
 * Builds a scene around one game card, and the two small scenes that the card's bundle brings
 * along. The card's widgets and handler components are created, linked to one another and given
 * their item name while nothing is loading yet; the card is then switched off and left to a
 * watcher on the managers object, which turns it on when the storage manager reports that its
 * dependency check is done. From there the buttons drive the components through persistent
 * listeners. The sample scenes share one builder that tells them apart by scene path, and they
 * leave through a scene path kept by the main menu manager.
 */
#include "scenes/content_road/content_road_scene.h"

#include "content/bundle_handler.h"
#include "content/content_items.h"
#include "content/storage_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/ui_builders.h"
#include "scenes/templates/alert_panel_template.h"
#include "shell/main_menu_manager.h"

namespace rubo::scenes {

namespace ui = engine::ui;
using engine::Color;

namespace {

const Color kAccent{0.16f, 0.6f, 0.86f, 1};
const Color kDanger{0.9f, 0.35f, 0.3f, 1};

// Shows the item's title once its info text arrived.
class RoadItemTitle : public engine::Behaviour {
public:
    engine::Ref<Game_Stuff_Handler> item;
    engine::Ref<engine::Text> title;
    void Update() override {
        // Polled each frame because nothing here signals the arrival of the text. An empty
        // gameTitle leaves the label alone, so it stays blank until there is something to show.
        if (item && title && !item->gameTitle.empty()) title->text = item->gameTitle;
    }
};

// Stands in for the catalog: the item starts once the storage base is known (or the
// backend is known to be unavailable, when it loads only its local copies).
class RoadCatalog : public engine::Behaviour {
public:
    engine::Ref<FireBase_Storage_Manager> storage;
    engine::Ref<engine::GameObject> item;
    void Update() override {
        // The null checks come before the calls they protect. An item that is already active ends
        // the work early, but one that gets switched off later would be switched on again by the
        // next Update.
        if (!item || item->activeSelf() || !storage || !storage->dependencyChecked()) return;
        item->SetActive(true);
    }
};

// The back button of the sample bundle's scenes: returns to the scene that started it.
class RoadSampleBack : public engine::Behaviour {
public:
    void Update() override {
        // Escape takes the same way out as the on-screen button, so both follow the fallback in
        // Back.
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
    }
    void Back() {
        const std::string& back = MainMenuManager::mainMenuPortritScenePath;
        // With no menu path recorded, as when the sample was not started from a menu, the empty
        // string gives way to "ContentRoad", so there is a scene to return to.
        engine::SceneManager::LoadScene(back.empty() ? kContentRoadScene : back);
    }
};

}  // namespace

void BuildContentRoadScene(engine::Scene&) {
    auto* managers = engine::GameObject::Create("Managers");
    auto* storage = managers->AddComponent<FireBase_Storage_Manager>();
    auto* bundles = managers->AddComponent<GameSelect_AssetBundleHandler>();
    bundles->downloadManager = storage;

    ui::MakeCanvas("Canvas", {1920, 1080});
    auto* canvas = engine::GameObject::Find("Canvas");
    ui::MakePanel(canvas, "Background", Color{0.98f, 0.95f, 0.86f, 1});
    ui::MakeText(canvas, "Header", "ألعابي", 64, {0, 440}, {1200, 120});

    auto* card = ui::MakeImage(canvas, "GameItem", Color::white(), {0, 20}, {620, 720});
    auto* go = card->gameObject();
    auto* thumb =
        ui::MakeImage(card, "Thumbnail", std::shared_ptr<engine::Sprite>(), {0, 120}, {420, 420});
    auto* title = ui::MakeText(card, "Title", "", 48, {0, -140}, {580, 80});
    // Play and download share one place and one handler method, so they are meant to be shown in
    // turn. Play is hidden at the end of the wiring, which leaves download as the starting face.
    auto* play = ui::MakeButton(card, "PlayBtn", "العب", {150, -270}, {240, 100}, kAccent);
    auto* down = ui::MakeButton(card, "DownloadBtn", "تنزيل", {150, -270}, {240, 100}, kAccent);
    auto* del = ui::MakeButton(card, "DeleteBtn", "حذف", {-150, -270}, {240, 100}, kDanger);
    auto* info =
        ui::MakeButton(card, "InfoBtn", "؟", {265, 315}, {80, 80});  // beside the thumbnail
    auto* tick = ui::MakeText(card, "DownloadedTick", "✔", 60, {-265, 315}, {80, 80},
                              Color{0.2f, 0.7f, 0.3f, 1});
    // Created after the card's other children so that it is drawn over them; a widget added to the
    // card later would appear on top of it.
    auto* blocking = ui::MakePanel(card, "BlockingPanel", Color{0.9f, 0.9f, 0.9f, 0.9f});
    ui::MakeText(blocking, "Text", "جارٍ التحميل…", 44, {0, 0}, {500, 100});

    auto* handler = go->AddComponent<Game_DB_Content_Handler>();
    auto* stuff = go->AddComponent<Game_Stuff_Handler>();
    auto* dop = go->AddComponent<DownloadOrPlayBtn>();
    auto* buttons = go->AddComponent<Magazine_Stuff_Handler>();
    auto* titleShow = go->AddComponent<RoadItemTitle>();
    handler->GAME_PREFIX = Game_Prefix_Categories::game_;
    // Called with GAME_PREFIX already set; keep the two lines in this order.
    handler->GetCategoryPath();
    handler->gameHandler = stuff;
    handler->downloadedTick = tick->gameObject();
    handler->blockingLoadingPanel = blocking->gameObject();
    // The two handlers point at each other, and the button components reach them through dop, so
    // replacing one component means updating the links on both sides.
    stuff->gameDbContentHandler = handler;
    stuff->downPlayBtnHandler = dop;
    stuff->thumbNail = thumb;
    dop->gameContentHandl = handler;
    buttons->downPlayBtnHandler = dop;
    buttons->playBtn = play->gameObject();
    buttons->downBtn = down->gameObject();
    buttons->deleteBtn = del->gameObject();
    titleShow->item = stuff;
    titleShow->title = title;
    // Comes after the links above, so the item is initialised with its neighbours in place, and
    // before it is told which game it stands for.
    stuff->InitMe(canvas->transform(), canvas->transform(), storage, bundles);
    stuff->Set_Game_Name(kContentRoadItem);
    play->onClick.AddPersistentListener(dop, &DownloadOrPlayBtn::Download_Or_Play_Game);
    down->onClick.AddPersistentListener(dop, &DownloadOrPlayBtn::Download_Or_Play_Game);
    del->onClick.AddPersistentListener(dop, &DownloadOrPlayBtn::DeleteFileFromDrive);
    info->onClick.AddPersistentListener(stuff, &Game_Stuff_Handler::Play_Or_Info);
    play->gameObject()->SetActive(false);
    del->gameObject()->SetActive(false);
    tick->gameObject()->SetActive(false);

    // The watcher sits on the managers object because an inactive object gets no Update: placed on
    // the card, it could never switch the card on.
    go->SetActive(false);
    auto* catalog = managers->AddComponent<RoadCatalog>();
    catalog->storage = storage;
    catalog->item = go;

    AlertPanel* panel = BuildAlertPanel();
    panel->gameSelect = bundles;
    storage->alertPanel = panel;
}

void BuildRoadSampleScene(engine::Scene& scene) {
    ui::MakeCanvas("Canvas", {1920, 1080});
    auto* canvas = engine::GameObject::Find("Canvas");
    ui::MakePanel(canvas, "Background", Color{0.85f, 0.95f, 0.88f, 1});
    // A path other than the menu's gets the second-level text, so a third sample scene would need
    // a case of its own.
    const bool first = scene.path() == kRoadSampleMenuPath;
    ui::MakeText(canvas, "Title",
                 first ? "هذه لعبة تجريبية من حزمة محتوى" : "هذا المستوى الثاني من الحزمة", 60,
                 {0, 120}, {1400, 140});
    auto* back = canvas->AddComponent<RoadSampleBack>();
    engine::Button* backBtn = ui::MakeButton(canvas, "BackBtn", "رجوع", {}, {260, 110}, kAccent);
    ui::PlaceBackButton(backBtn->gameObject()->rectTransform(), {260, 110});
    backBtn->onClick.AddPersistentListener(back, &RoadSampleBack::Back);
}

void RegisterContentRoadScenes() {
    using engine::SceneManager;
    SceneManager::AddToBuild({kContentRoadScene, "Assets/Scenes/" + kContentRoadScene + ".unity",
                              BuildContentRoadScene});
    // The path registered here is what scene.path() is compared with in the builder, so both
    // places must use the same constant.
    SceneManager::RegisterBundleScene({"", kRoadSampleMenuPath, BuildRoadSampleScene, true});
    SceneManager::RegisterBundleScene({"", kRoadSampleLevelPath, BuildRoadSampleScene, true});
}

}  // namespace rubo::scenes
