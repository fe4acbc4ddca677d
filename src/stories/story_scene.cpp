/*
 * Builds the story reader's scene in code and registers one such scene for each story node of the
 * map. Registration captures the level id in a callback; when the scene is built, the callback
 * finds the open bundle through the scene's path and turns its entries into pages. The manager
 * component is created early because the pages, buttons and panels made after it are stored in its
 * fields. The page-jump menu has its own component, wired near the end once the manager, the
 * button panel and the thumbnail row exist.
 */
#include "stories/story_scene.h"

#include <memory>
#include <vector>

#include "map/data/map_nodes.h"
#include "minigames/framework/content_frame.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/ui_all.h"
#include "shell/services/scene_setup.h"
#include "shell/sounds.h"
#include "stories/main_story_page_jump.h"
#include "stories/main_story_scene_manager.h"

namespace rubo {

using namespace engine;
using namespace engine::ui;

namespace {

const Color kInk{0.16f, 0.2f, 0.33f, 1};
const Color kPaper{1.0f, 0.98f, 0.93f, 1};
const Color kTextPanel{1, 1, 1, 0.85f};

// The states carry the manager's own constants as names, so the manager can play them by name.
// "Idle" has no clip and moves nothing.
std::shared_ptr<AnimatorController> OptionsMenuController() {
    auto open = std::make_shared<AnimationClip>(Main_Story_Scene_Manager::OPTION_MENU_OPEN, 0.25f);
    // "Items" starts out inactive, so the clip has to switch it on at time 0 for the growth from 0
    // to 1 to be seen.
    open->Active("Items", {{0.0f, true}}).Scale("Items", {{0, 0}, {0.25f, 1}});
    auto close =
        std::make_shared<AnimationClip>(Main_Story_Scene_Manager::OPTION_MENU_CLOSE, 0.25f);
    // The object stays active until 0.25 s, the moment the scale reaches 0. Switching it off
    // earlier would make the menu vanish instead of shrink.
    close->Scale("Items", {{0, 1}, {0.25f, 0}}).Active("Items", {{0.0f, true}, {0.25f, false}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    controller->AddState(Main_Story_Scene_Manager::OPTION_MENU_OPEN, open);
    controller->AddState(Main_Story_Scene_Manager::OPTION_MENU_CLOSE, close);
    return controller;
}

// Gives null when there is no bundle, when the bundle does not list the entry and when the entry
// cannot be loaded. BuildPage takes null as a page without narration.
AudioClipPtr LoadNarration(const AssetBundle* bundle, const std::string& entry) {
    if (!bundle || !bundle->Contains(entry)) return nullptr;
    auto bytes = bundle->LoadAsset(entry);
    if (!bytes) return nullptr;
    return AudioClip::Decode(entry, *bytes);
}

// The page number selects the entries: index 3 reads "Sprites/page3.png", "Texts/page3.txt",
// "Timings/page3.txt" and "Sounds/page3.ogg". Index 0 reads the cover picture and the title
// instead.
Main_Story_Page* BuildPage(Transform* pages, const AssetBundle* bundle, int index) {
    const std::string n = std::to_string(index);
    GameObject* root = MakeObject(pages, "Page" + n);
    Stretch(root->rectTransform());
    auto* page = root->AddComponent<Main_Story_Page>();
    page->isFirstPage = index == 0;
    const std::string picture = index == 0 ? "Sprites/cover.png" : "Sprites/page" + n + ".png";
    Image* background = MakeImage(root, "Picture", Load_Bundle_Sprite(bundle, picture), {0, 0},
                                  {1920, 1080}, false);
    page->myBackGround = background->gameObject();
    // The cover returns early, so its text container, page text, timing text and narration clip
    // keep their default values. Code that walks over the pages has to allow for that.
    if (index == 0) {
        GameObject* band =
            MakeImage(root, "TitleBand", kTextPanel, {0, 330}, {1300, 200})->gameObject();
        MakeText(band, "TitleTxt", Load_Bundle_Text(bundle, "Texts/title.txt"), 84, {0, 0},
                 {1200, 180}, kInk);
        return page;
    }
    Image* container = MakeImage(root, "TextContainer", kTextPanel, {0, -360}, {1600, 260});
    page->textContainer = container->gameObject();
    Text* text = MakeText(container, "PageTxt", Load_Bundle_Text(bundle, "Texts/page" + n + ".txt"),
                          52, {0, 0}, {1520, 240}, kInk);
    text->alignment = TextAlignment::Right;
    text->lineSpacing = 1.3f;
    page->myRtlTxt = text;
    // The timings are handed over as raw text. Line k of them belongs to unit k of the page text,
    // so the two entries have to be edited together.
    page->myRtlTxtSyncMoments = Load_Bundle_Text(bundle, "Timings/page" + n + ".txt");
    page->myNarrationClip = LoadNarration(bundle, "Sounds/page" + n + ".ogg");
    // A missing clip is only logged; the page is still built and can be read without sound.
    if (!page->myNarrationClip) Debug::LogWarning("story page " + n + " has no narration clip");
    return page;
}

Button* IconButton(Parent parent, const std::string& name, const std::string& sprite,
                   Vector2 position, float size = 130) {
    return MakeButton(parent, name, Assets::LoadSprite(sprite), position, {size, size});
}

}  // namespace

// This path ties a scene to its bundle: RegisterStoryScenes registers it and Build_Story_Scene
// looks the bundle up by it. Level "000120" gives
// "Assets/Bundles/story_000120/Main_Story_Scene.unity", which the bundle has to list in exactly
// this form.
std::string Story_Scene_Path(const std::string& levelId) {
    return "Assets/Bundles/story_" + levelId + "/Main_Story_Scene.unity";
}

// The bundle should be open before the scene loads. If none lists the path, an error is logged and
// the scene is still built with a cover and its buttons, so the reader keeps a way out.
void Build_Story_Scene(Scene& scene, const std::string& levelId) {
    Begin_Scene(ScreenOrientation::LandscapeLeft, kPaper);
    // `bundle` has to stay in scope for the whole function, because the helpers only get the raw
    // pointer `b`.
    auto bundle = AssetBundle::ForScenePath(scene.path());
    if (!bundle) Debug::LogError("no open bundle lists the scene " + scene.path());
    const AssetBundle* b = bundle.get();

    GameObject* controller = GameObject::Create("StoryManager");
    // This source must not start by itself: a page's narration begins only some time after the
    // page opens.
    controller->AddComponent<AudioSource>()->playOnAwake = false;
    auto* manager = controller->AddComponent<Main_Story_Scene_Manager>();
    manager->levelMapGameName = levelId;
    auto* music = GameObject::Create("Music", controller->transform())
                      ->AddComponent<AudioSource>(LoadSound("music_loop"), true);
    music->volume = 0.15f;
    manager->musicPlayer = music;

    Canvas* canvas = MakeCanvas("Canvas", {1920, 1080});
    MakePanel(canvas, "Background", kPaper);
    GameObject* pages = MakeObject(canvas, "Pages");
    Stretch(pages->rectTransform());
    // Index 0 is built unconditionally, so `framesScript` is never empty, and pushing in order
    // keeps each page's index equal to its number. From 1 on, a page needs its text entry. With
    // texts 1, 2 and 4 the loop stops at 3, leaving the cover and two pages.
    for (int i = 0;; ++i) {
        if (i > 0 && !(b && b->Contains("Texts/page" + std::to_string(i) + ".txt"))) break;
        manager->framesScript.push_back(BuildPage(pages->transform(), b, i));
        if (!b) break;
    }

    // The reader's buttons; right to left: exit and previous on the right, next on the left.
    GameObject* panel = MakeObject(canvas, "InputsBtnPanel");
    Stretch(panel->rectTransform());
    Button* exit = IconButton(panel, "ExitBtn", "button_home", {850, 430});
    manager->exitBtnImg = exit->GetComponent<Image>();
    manager->exitToMainMenuBtnSprite = Assets::LoadSprite("button_home");
    manager->exitToMainStoryMenySprite = Assets::LoadSprite("button_book");
    exit->onClick.AddPersistentListener(manager, &Main_Story_Scene_Manager::Exit_Btn);

    Button* start = MakeButton(panel, "StartBtn", "اِبْدَأِ الْقِرَاءَةَ", {0, -330}, {480, 140},
                               Color{0.26f, 0.63f, 0.28f, 1}, 52);
    start->onClick.AddPersistentListener(manager, &Main_Story_Scene_Manager::NextBtn);
    manager->startBtn = start->gameObject();
    Button* next = IconButton(panel, "NextBtn", "button_next", {-850, 0});
    next->onClick.AddPersistentListener(manager, &Main_Story_Scene_Manager::NextBtn);
    manager->nextBtn = next->gameObject();
    // Done has the same position as next, so the two should not be visible together. The manager
    // holds both objects to switch between them.
    Button* done = IconButton(panel, "DoneBtn", "button_ok", {-850, 0}, 160);
    done->onClick.AddPersistentListener(manager, &Main_Story_Scene_Manager::DoneBtnBehaviour);
    manager->doneBtn = done->gameObject();
    Button* previous = IconButton(panel, "PreviousBtn", "button_back", {850, 0});
    previous->onClick.AddPersistentListener(manager, &Main_Story_Scene_Manager::PreviousBtn);
    Button* pause = IconButton(panel, "PauseBtn", "button_pause", {690, 430});
    pause->onClick.AddPersistentListener(manager, &Main_Story_Scene_Manager::Pause_Resume_Btn);
    manager->pauseBtnImg = pause->GetComponent<Image>();

    // The options menu: sound, text size and the page-jump menu.
    GameObject* options = MakeObject(panel, "OptionsMenu", {-850, 430}, {130, 130});
    // The clips address their target by the name "Items", so the child created below has to keep
    // that name.
    options->AddComponent<Animator>(OptionsMenuController());
    manager->canvasAnimator = options->GetComponent<Animator>();
    Button* optionsBtn = IconButton(options, "OptionsBtn", "button_settings", {0, 0});
    optionsBtn->onClick.AddPersistentListener(manager, &Main_Story_Scene_Manager::OptionsBtn);
    GameObject* items = MakeObject(options, "Items", {0, -250}, {130, 400});
    items->SetActive(false);
    Button* sound = IconButton(items, "SoundBtn", "button_sound_on", {0, 120}, 110);
    sound->onClick.AddPersistentListener(manager, &Main_Story_Scene_Manager::Mute_Unmute);
    manager->soundBtnImg = sound->GetComponent<Image>();
    manager->musicOnSprite = Assets::LoadSprite("button_sound_on");
    manager->musicOffSprite = Assets::LoadSprite("button_sound_off");
    Button* fonts = IconButton(items, "FontBtn", "button_font", {0, 0}, 110);
    fonts->onClick.AddPersistentListener(manager, &Main_Story_Scene_Manager::Change_Fonts);
    Button* jumpBtn = IconButton(items, "PagesBtn", "button_pages", {0, -120}, 110);
    // `options` is the whole menu, so disabling it also takes away the sound, text size and pages
    // buttons inside it. The exit button is left out of the list.
    manager->btnsToBeDisbaled = {previous->gameObject(), pause->gameObject(), options};

    // The page-jump menu: the pages' pictures in a row from right to left.
    GameObject* jumpRoot = MakeObject(canvas, "PageJumpMenu");
    Stretch(jumpRoot->rectTransform());
    jumpRoot->AddComponent<Image>()->color = Color{0, 0, 0, 0.7f};
    ScrollRect* scroll = MakeScrollView(jumpRoot, "Thumbnails", {0, 0}, {1800, 240}, true, false);
    GameObject* content = scroll->content->gameObject();
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 30;
    // Reversing the row puts its first child at the right end, which suits right-to-left reading.
    row->reverseArrangement = true;
    // With size control and forced expansion off, thumbnails keep their own size. The fitter below
    // then makes the content as wide as the whole row, which is what gives the view something to
    // scroll.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Button* closeJump = IconButton(jumpRoot, "CloseBtn", "button_close", {850, 430}, 110);
    auto* jump = jumpRoot->AddComponent<Main_Story_Page_Jump>();
    jump->storyManager = manager;
    jump->jumpPagesContainerMenuParent = jumpRoot;
    jump->jumpPagesContainerMenu = content;
    jump->inputsBtnPanel = panel;
    closeJump->onClick.AddPersistentListener(jump,
                                             &Main_Story_Page_Jump::Open_Close_Page_Jump_Menu);
    jumpBtn->onClick.AddPersistentListener(jump, &Main_Story_Page_Jump::Open_Close_Page_Jump_Menu);
    jumpRoot->SetActive(false);

    // The story's end: the mascot cheers and says well done.
    Image* praise = MakePanel(canvas, "PraisePanel", Color{0.1f, 0.12f, 0.2f, 0.6f});
    MakeImage(praise, "Card", Assets::LoadSprite("panel_white"), {0, 0}, {900, 520}, false)
        ->raycastTarget = false;
    MakeImage(praise, "Rubo", Assets::LoadSprite("rubo_happy"), {0, 60}, {260, 260})
        ->raycastTarget = false;
    MakeText(praise, "Text", "أحسنت! أنهيت القصة", 64, {0, -160}, {820, 110});
    manager->praisePanel = praise->gameObject();
    manager->praiseClip = LoadSound("well_done");
    praise->gameObject()->SetActive(false);

    Image* loading = MakePanel(canvas, "LoadingPanel", Color{0.1f, 0.12f, 0.2f, 0.85f});
    Image* fill = MakeImage(loading, "Fill", Color{1.0f, 0.7f, 0.0f, 1}, {0, 0}, {900, 40});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    manager->loadingPanel = loading->gameObject();
    manager->loadingFillableImg = fill;
    loading->gameObject()->SetActive(false);
}

void RegisterStoryScenes() {
    Map_Node_Table table;
    std::vector<std::string> errors;
    Parse_Map_Nodes(Map_Nodes_Source(), table, errors);
    for (const Map_Node& node : table.nodes) {
        if (node.category != Content_Prefix_Categories::story_) continue;
        // The callback needs its own copy of the id: it runs when a scene is built, long after the
        // local `table` is gone.
        const std::string id = node.levelId;
        // The stories share one scene name, so only the path tells them apart.
        SceneManager::RegisterBundleScene({"Main_Story_Scene", Story_Scene_Path(id),
                                           [id](Scene& scene) { Build_Story_Scene(scene, id); },
                                           true});
    }
}

}  // namespace rubo
