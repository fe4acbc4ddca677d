/*
 * Builds the profile menu scene out of code and registers its builder with the scene manager.
 * BuildProfileMenuScene makes the alert panel, the music and the two manager components first,
 * then the canvas, and as it goes it stores panels, containers and prefabs in the fields of
 * Profile_UI_Manager and binds button clicks to its methods. The main panel and the sub-panels are
 * siblings under the canvas, and the sub-panels are left inactive, so the main panel is the one
 * showing when the build ends. Gallery items and word buttons are handed over as prefabs for the
 * manager's containers, while the accessory cells are built in place and belong to an
 * Accessory_Manager on their own panel.
 */
#include "scenes/profile/profile_menu_scene.h"

#include <string>

#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/ui_all.h"
#include "profile/accessory_manager.h"
#include "profile/menu/profile_ui_manager.h"
#include "profile/user_profile_avatar.h"
#include "rewards/reward_catalog.h"
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/dictionary_template.h"
#include "scenes/templates/mascot_template.h"
#include "scenes/templates/menu_widgets.h"
#include "scenes/templates/scene_basics.h"
#include "scenes/templates/tutorial_template.h"
#include "shell/constants.h"
#include "shell/sounds.h"
#include "shell/ui/ui_handler.h"
#include "shell/ui_sounds.h"

namespace rubo::scenes {

using namespace engine;

namespace {

using namespace menu_widgets;

// A row or grid of cells in the layout direction (the first on the right).
GameObject* Grid(ui::Parent parent, const std::string& name, Vector2 pos, Vector2 box, Vector2 cell,
                 Vector2 spacing, int columns) {
    GameObject* go = ui::MakeObject(parent, name, pos, box);
    auto* grid = go->AddComponent<GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    // With a fixed column count the width of the box does not decide where a row breaks. The
    // caller has to pass a box that is wide enough for its columns and the gaps between them.
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = TextAnchor::MiddleCenter;
    return go;
}

// A sub-panel: a card with its title and the return button.
GameObject* SubPanel(Transform* root, const std::string& name, const std::string& title,
                     Profile_UI_Manager* manager) {
    // Centred at y -70 and 840 high, the panel reaches up to y 350. The map button of the top bar
    // ends at 440 - 65 = 375, so the bar stays visible and usable while a sub-panel is open.
    GameObject* panel = ui::MakeObject(root, name, {0, -70}, {1800, 840});
    ui::MakeImage(panel, "Card", Pic("panel_white"), {0, 0}, {1800, 840}, false)->raycastTarget =
        false;
    Label(panel, "Title", title, 64, {0, 330}, {1000, 100});
    // Created at the origin first, because PlaceBackButton works on the finished rectangle and
    // needs the size a second time. Keep the two sizes equal.
    Button* back = ui::MakeButton(panel, "ReturnBtn", Pic("button_back"), {}, {120, 120});
    ui::PlaceBackButton(back->gameObject()->rectTransform(), {120, 120});
    back->onClick.AddPersistentListener(manager,
                                        &Profile_UI_Manager::Return_To_Main_Parent_Panel_Btn);
    // Callers go on adding galleries, grids and information panels to the returned object while it
    // is inactive.
    panel->SetActive(false);
    return panel;
}

// The enlarged item with its description, over the sub-panel. The manager copies the item at
// `copyScale` (0.8 for an achievement, 1 for a key); the container brings either to 1.28 times
// its size in the gallery.
GameObject* InformationPanel(GameObject* subPanel, Ref<Transform>& container, Ref<Text>& text,
                             void (Profile_UI_Manager::*close)(), Profile_UI_Manager* manager,
                             float copyScale) {
    // The container and the text are references to the manager's own fields, so the call wires
    // them directly; only the panel itself comes back as the return value.
    GameObject* info = ui::MakeObject(subPanel, "InformationPanel", {0, 0}, {1800, 840});
    ui::MakeImage(info, "Backdrop", Color{0.05f, 0.08f, 0.15f, 0.8f}, {0, 0}, {1800, 840});
    ui::MakeImage(info, "Card", Pic("panel_yellow"), {0, 0}, {900, 720}, false)->raycastTarget =
        false;
    constexpr float kEnlarged = 1.28f;
    container = ui::MakeObject(info, "Container", {0, 90}, {300, 300})->transform();
    // Dividing by the copy's scale cancels it. An achievement gets 1.28 / 0.8 = 1.6 here and 1.6 *
    // 0.8 = 1.28 in the end; a key gets 1.28 / 1 = 1.28. A 240 x 300 item is thus shown at about
    // 307 x 384. copyScale must not be zero and has to change together with the scale the manager
    // gives its copies.
    container->SetLocalScale({kEnlarged / copyScale, kEnlarged / copyScale, 1});
    text = Label(info, "InformationTxt", "", 52, {0, -190}, {820, 160});
    Button* close_ = ColourButton(info, "CloseBtn", "حسنا", {0, -300}, {300, 100}, kGreen);
    close_->onClick.AddPersistentListener(manager, close);
    info->SetActive(false);
    return info;
}

// A gallery item: its picture when owned, the lock when not, its title under it and its
// description (shown when it is opened large).
template <class Item>
Prefab GalleryItem(const std::string& name, const rewards::Reward_Look& look, Item*& item) {
    // The component is passed back through `item` because the caller still has to give it its
    // number, and the numbering differs between achievements and keys.
    Prefab p = Prefab::Create(name, true);
    GameObject* root = p.root();
    root->rectTransform()->sizeDelta = {240, 300};
    // A fully transparent image over the whole 240 x 300 cell serves as the button's tap area. The
    // pictures above it have their raycast target off, so a tap anywhere in the cell reaches the
    // same button, whichever picture is showing.
    Image* hit = root->AddComponent<Image>();
    hit->color = Color::clear();
    Button* button = root->AddComponent<Button>();
    button->targetGraphic = hit;
    // Both pictures lie at the same spot and neither is hidden here. The item component receives
    // both objects below, and one of them has to be switched off once it is known whether the item
    // is owned.
    Image* unlocked = ui::MakeImage(root, "Unlocked", Pic(look.picture), {0, 40}, {220, 220});
    unlocked->raycastTarget = false;
    Image* locked = ui::MakeImage(root, "Locked", Pic("reward_locked"), {0, 40}, {220, 220});
    locked->raycastTarget = false;
    Label(root, "Title", look.title, 34, {0, -110}, {300, 80});
    // The text is centred at y -160, past the cell's lower edge at -150, and starts inactive, so
    // the gallery shows just the title. It travels with the item so that the description is at
    // hand when the item is opened.
    Text* description = Label(root, "Description", look.description, 30, {0, -160}, {300, 60});
    description->gameObject()->SetActive(false);
    item = root->AddComponent<Item>();
    item->myDescriptiontxt = description;
    button->onClick.AddPersistentListener(item, &Item::On_Click);
    // The two item classes name their fields differently, so the branch is chosen at compile time.
    // Any other Item type lands in the else branch and would need keyUnlocked and keyLocked to
    // compile.
    if constexpr (std::is_same_v<Item, AchievementProfileMenu>) {
        item->achivementUnlocked = unlocked->gameObject();
        item->achiementLocked = locked->gameObject();
    } else {
        item->keyUnlocked = unlocked->gameObject();
        item->keyLocked = locked->gameObject();
    }
    return p;
}

// The template for the child's card on the main panel. Its 300 x 330 size matches the "Avatar"
// holder it is meant for, and the name starts empty because the profile is not known while the
// scene is being built. User_Profile_Avatar gets the background, head and name so that they can be
// filled in later.
Prefab AvatarCard() {
    Prefab card = Prefab::Create("AvatarCard", true);
    GameObject* root = card.root();
    root->rectTransform()->sizeDelta = {300, 330};
    Image* bg = root->AddComponent<Image>(Pic("panel_white"));
    auto* avatar = root->AddComponent<User_Profile_Avatar>();
    avatar->avatarBGImg = bg;
    avatar->headSpriteResolver = MakeAvatarHead(root, {0, 40}, 220);
    avatar->profileName = Label(root, "Name", "", 40, {0, -125}, {290, 70});
    return card;
}

// One accessory cell: the picture, the lock and its filter, the worn mark.
Accessory* AccessoryCell(GameObject* grid, const std::string& category, int index,
                         Accessory_Manager* manager) {
    // The index has three uses: it completes the object's name, it is the sprite's label within
    // the category, and it is the argument of the click. The sprite library therefore needs labels
    // "0", "1" and so on without gaps for each category.
    Button* b = ui::MakeButton(grid, category + std::to_string(index), Pic("accessory_cell"), {},
                               {180, 180});
    auto* cell = b->gameObject()->AddComponent<Accessory>();
    cell->myBtn = b;
    cell->accessoryImg = ui::MakeImage(
        b, "Picture", SpriteLibrary::GetSprite(category, std::to_string(index)), {}, {150, 150});
    cell->accessoryImg->raycastTarget = false;
    // The filter and the lock stay active, so a cell looks locked until its state is applied,
    // while the worn mark starts hidden. All three ignore raycasts, which leaves the tap to the
    // cell's button even when it is covered.
    Image* filter =
        ui::MakeImage(b, "LockedFilter", Color{0.2f, 0.2f, 0.25f, 0.45f}, {}, {180, 180});
    filter->raycastTarget = false;
    // The lock sits flush in the lower right corner (55 + 35 = 90, half the cell), diagonally
    // across from the worn mark, so the two do not cover each other.
    Image* lock = ui::MakeImage(b, "Locked", Pic("lock"), {55, -55}, {70, 70});
    lock->raycastTarget = false;
    Image* selected = ui::MakeImage(b, "Selected", Pic("accessory_selected"), {-60, 60}, {64, 64});
    selected->raycastTarget = false;
    selected->gameObject()->SetActive(false);
    cell->isLockedFilter = filter->gameObject();
    cell->isLockedImg = lock->gameObject();
    cell->isSelectedImg = selected->gameObject();
    // Select_Accessory gets only the index and not the category: the third hat and the third shirt
    // both arrive as 2. The chooser has to tell them apart by the half that is selected.
    b->onClick.AddPersistentListener(manager, &Accessory_Manager::Select_Accessory, index);
    return cell;
}

// Fills the customization panel: two tabs, one grid of cells for each half of the body, and the
// save button. The chooser component sits on the panel itself and owns the selection, so tabs and
// cells report to it.
void BuildCustomization(GameObject* panel, Profile_UI_Manager* manager) {
    auto* chooser = panel->AddComponent<Accessory_Manager>();
    GameObject* tabs = ui::MakeObject(panel, "Tabs", {260, 220}, {900, 110});
    auto* row = tabs->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 30;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // The argument names the half: 0 for the upper body, 1 for the lower. It has to agree with the
    // upper and down fields set below.
    ColourButton(tabs, "UpperTab", "القبعات والنظارات", {}, {420, 100}, kBlue)
        ->onClick.AddPersistentListener(chooser, &Accessory_Manager::Select_Up_Or_Down_Accessories,
                                        0);
    ColourButton(tabs, "DownTab", "القمصان والأحذية", {}, {420, 100}, kBlue)
        ->onClick.AddPersistentListener(chooser, &Accessory_Manager::Select_Up_Or_Down_Accessories,
                                        1);
    // Both grids take the same place, and only one is meant to be active at a time. A row needs 5
    // * 180 + 4 * 20 = 980 of the 1100 units. The box begins at x 260 - 550 = -290, which leaves
    // the left side of the panel to the mascot and the save button.
    GameObject* upper = Grid(panel, "UpperGrid", {260, -110}, {1100, 560}, {180, 180}, {20, 20}, 5);
    GameObject* down = Grid(panel, "DownGrid", {260, -110}, {1100, 560}, {180, 180}, {20, 20}, 5);
    // Cells are appended in index order, so a cell's position in the list equals the index its
    // button sends. Inserting or reordering cells would break that match.
    for (int i = 0; i < rewards::UPPER_ACCESSORY_COUNT; ++i)
        chooser->upperBodySelectedAccessories.push_back(
            AccessoryCell(upper, Constants::UPPER_SPRITE_RESOLVER_CATEGORY, i, chooser));
    for (int i = 0; i < rewards::DOWN_ACCESSORY_COUNT; ++i)
        chooser->downBodySelectedAccessories.push_back(
            AccessoryCell(down, Constants::DOWN_SPRITE_RESOLVER_CATEGORY, i, chooser));
    down->SetActive(false);
    chooser->upperBodyPanel = upper;
    chooser->downBodyPanel = down;
    // Saving goes to the profile manager and not to the chooser, unlike the other buttons of this
    // panel.
    ColourButton(panel, "SaveBtn", "حفظ", {-620, -310}, {300, 110}, kGreen)
        ->onClick.AddPersistentListener(manager, &Profile_UI_Manager::Save_Btn);
}

// The last string of a page is the path of the object it points to, made of the object names used
// in the builder below. Renaming or moving "Canvas", "ParentPanel", "Sections" or one of these
// buttons requires the same change here.
const std::vector<TutorialPage> kTutorial = {
    {"trophy", "هنا تجد إنجازاتك ومفاتيحك وكلمات قاموسك.", "tutorial_profile_rewards",
     "Canvas/ParentPanel/Sections/AchievementsBtn"},
    {"upper_accessory_2", "اختر ملابس روبو ثم اضغط على حفظ.", "tutorial_profile_clothes",
     "Canvas/ParentPanel/Sections/CustomizationBtn"},
    {"button_map", "العب مراحل الخريطة لتربح جوائز جديدة!", "tutorial_profile_map",
     "Canvas/MapBtn"},
};

}  // namespace

// The order matters: the alert panel comes first because the device check, the back key and both
// managers take its pointer, and the managers come before the buttons that bind to them. The
// tutorial is built last, after the objects its pages point to.
void BuildProfileMenuScene(Scene&) {
    BeginScene(ScreenOrientation::LandscapeLeft, Color{0.72f, 0.86f, 0.98f, 1});
    AlertPanel* alert = BuildAlertPanel();
    AddDeviceCheck(alert);

    // One audio source is shared by the UIHandler, the profile manager and the tutorial, so
    // whatever one of them does to it affects the others.
    AudioSource* music = AddMenuMusic();

    GameObject* managers = GameObject::Create("UIHandler");
    auto* handler = managers->AddComponent<UIHandler>();
    handler->alertPanel = alert;
    handler->musicPlayer = music;
    auto* manager = managers->AddComponent<Profile_UI_Manager>();
    manager->alertPanel = alert;
    manager->myMusicSource = music;

    // Positions are measured from the centre of a 1920 x 1080 area. The map button at x -840 with
    // a width of 130 ends at -905, which is 55 units from the left edge.
    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    Transform* root = canvas->transform();

    // Top bar: home in the back corner, the map and the sound switch on the other side.
    Button* home = ui::MakeButton(root, "MainMenuBtn", Pic("button_home"), {}, {130, 130});
    ui::PlaceBackButton(home->gameObject()->rectTransform(), {130, 130});
    home->onClick.AddPersistentListener(manager, &Profile_UI_Manager::Main_Menu_Btn);
    // The device's back key has its own method, separate from the home button's, so a change to
    // one does not carry over to the other.
    AddBackKey(alert)->onBack.AddPersistentListener(manager, &Profile_UI_Manager::Back_Key);
    Button* map = ui::MakeButton(root, "MapBtn", Pic("button_map"), {-840, 440}, {130, 130});
    map->onClick.AddPersistentListener(manager, &Profile_UI_Manager::Map_Btn);
    Button* sound =
        ui::MakeButton(root, "AudioBtn", Pic("button_sound_on"), {-690, 440}, {120, 120});
    // The sound switch belongs to UIHandler. It receives the button's own image and both sprites
    // to swap between; the button is created with the "on" picture.
    sound->onClick.AddPersistentListener(handler, &UIHandler::AudioBtn);
    handler->audioImg = sound->gameObject()->GetComponent<Image>();
    handler->audioOnSprite = Pic("button_sound_on");
    handler->audioOffSprite = Pic("button_sound_off");

    // The main panel: the avatar card and the four sub-panels' buttons.
    GameObject* main = ui::MakeObject(root, "ParentPanel", {0, -40}, {1800, 880});
    GameObject* avatar = ui::MakeObject(main, "Avatar", {0, 230}, {300, 330});
    manager->avatarBtnContainerTransform = avatar->transform();
    manager->profileAvatar = AvatarCard();
    // Four buttons of 300 and three gaps of 60 take 1380 of the 1700 units. A fifth would need
    // 1740 and no longer fit.
    GameObject* buttons = ui::MakeObject(main, "Sections", {0, -200}, {1700, 330});
    auto* row = buttons->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 60;
    row->childAlignment = TextAnchor::MiddleCenter;
    // With control and expansion off, the layout group only positions the buttons. They keep their
    // own 300 x 320 size and the gap stays at 60 instead of growing to fill the row.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    struct SectionButton {
        const char* name;
        const char* picture;
        const char* caption;
        void (Profile_UI_Manager::*open)();
    };
    for (const SectionButton& s : {
             SectionButton{"AchievementsBtn", "trophy", "الإنجازات",
                           &Profile_UI_Manager::AchievmentBtn},
             SectionButton{"DictionaryBtn", "word_button", "قاموسي",
                           &Profile_UI_Manager::DictionnaryBtn},
             SectionButton{"KeysBtn", "key", "المفاتيح", &Profile_UI_Manager::KeysBtn},
             SectionButton{"CustomizationBtn", "upper_accessory_2", "ملابس روبو",
                           &Profile_UI_Manager::Customization_Btn},
         }) {
        Button* b = ui::MakeButton(buttons, s.name, Pic("card_entry"), {}, {300, 320});
        ui::MakeImage(b, "Picture", Pic(s.picture), {0, 40}, {180, 180})->raycastTarget = false;
        Label(b, "Caption", s.caption, 46, {0, -110}, {280, 80});
        b->onClick.AddPersistentListener(manager, s.open);
    }
    manager->parentPanel = main;

    // Achievements.
    GameObject* achievements = SubPanel(root, "AchievementsPanel", "الإنجازات", manager);
    // A row takes 6 * 240 + 5 * 30 = 1590 of 1700 units, and two rows take 2 * 300 + 30 = 630 of
    // 680.
    manager->achievementsContainerTransform =
        Grid(achievements, "Gallery", {0, -40}, {1700, 680}, {240, 300}, {30, 30}, 6)->transform();
    for (int a = 0; a < rewards::ACHIEVEMENT_COUNT; ++a) {
        AchievementProfileMenu* item = nullptr;
        manager->achievements.push_back(GalleryItem("Achievement" + std::to_string(a),
                                                    rewards::Achievements()[static_cast<size_t>(a)],
                                                    item));
        // Achievements are numbered from 0, the same as their place in the catalog and in the
        // manager's list.
        item->achivementReference = a;
    }
    // Built after the gallery, so as the later sibling it is drawn over the items. The 0.8 is the
    // scale of the manager's copy.
    manager->achievementInformationPanel =
        InformationPanel(achievements, manager->achievementsInformationContainerTransform,
                         manager->achievementInformationTxt,
                         &Profile_UI_Manager::Close_Achievement_In_Panel, manager, 0.8f);
    manager->achievementsParentPanel = achievements;

    // Dictionary.
    GameObject* dictionary = SubPanel(root, "DictionaryPanel", "قاموسي", manager);
    // The words scroll: three a row, each button at its full size in its cell and scaled to
    // 0.7, so the cells overlap by what the scale takes away.
    ScrollRect* words = ui::MakeScrollView(dictionary, "Words", {0, -50}, {1600, 660}, false, true);
    RectTransform* content = words->content.get();
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {600, 600};
    // The negative spacing closes the gaps left by the scaling. Columns are 600 - 150 = 450 apart,
    // and a button as wide as its cell shows at 600 * 0.7 = 420, which leaves 30 between
    // neighbours. Three columns need 3 * 600 - 2 * 150 = 1500 of the 1600 units.
    grid->spacing = {-150, -80};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    // Makes the content as tall as its rows. The number of words is not fixed here, and without
    // the fitter the scroll range would not follow it.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    manager->dicionnaryContainerTransform = content;
    manager->dictionnaryEmptyTxt =
        Label(dictionary, "EmptyTxt", "قاموسك فارغ. ابحث عن الكلمات في الخريطة وأضفها إليه.", 52,
              {0, -50}, {1300, 200});
    manager->dictionnaryEmptyTxt->gameObject()->SetActive(false);
    // One card prefab is made and passed to every word button, instead of a new one for each word.
    const Prefab card = MakeDictionaryCard();
    for (int w = 0; w < rewards::DICTIONARY_WORD_COUNT; ++w)
        manager->dictionnaryBtns.push_back(MakeWordButton(w, card, false));
    manager->dictionnaryParentPanel = dictionary;

    // Keys.
    GameObject* keys = SubPanel(root, "KeysPanel", "المفاتيح", manager);
    manager->keysContainerTransform =
        Grid(keys, "Gallery", {0, -40}, {1700, 400}, {240, 300}, {120, 30}, 3)->transform();
    // Keys count from 1 while the catalog counts from 0: for k = 0 the object is "Key1", its look
    // is Keys()[0] and its reference is 1. Code that goes from a reference back to the catalog or
    // the list has to subtract 1.
    for (int k = 0; k < rewards::KEY_COUNT; ++k) {
        KeyCollectProfileMenu* item = nullptr;
        manager->keysCollected.push_back(GalleryItem(
            "Key" + std::to_string(k + 1), rewards::Keys()[static_cast<size_t>(k)], item));
        item->keyReference = k + 1;
    }
    manager->keysInformationPanel = InformationPanel(
        keys, manager->keysInformationContainerTransform, manager->keysInformationTxt,
        &Profile_UI_Manager::Close_Keys_In_Panel, manager, 1.0f);
    manager->keysParentPanel = keys;

    // The accessory chooser with the mascot.
    GameObject* customization = SubPanel(root, "CustomizationPanel", "ملابس روبو", manager);
    BuildCustomization(customization, manager);
    manager->customizationParentPanel = customization;
    // The mascot hangs under the canvas root and not under the customization panel, so hiding that
    // panel does not hide it. The manager gets its object separately and has to switch it along
    // with the panel.
    Rubo* rubo = BuildMascot(root, "Rubo", {-620, 20}, 440);
    rubo->gameObject()->SetActive(false);
    manager->rubo = rubo->gameObject();

    BuildTutorial(music, kTutorial);
}

// Passes the builder as a function without running it; the scene has to be registered before it
// can be loaded by its name.
void RegisterProfileScenes() {
    SceneManager::AddToBuild({Constants::SCENE_PROFILE_MENU, "Assets/Scenes/2-Profile-Menu.unity",
                              BuildProfileMenuScene});
}

}  // namespace rubo::scenes
