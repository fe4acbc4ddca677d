/*
 * Assembles a game's menu scene and play scene in code: canvas, panels, buttons, sounds and
 * animator. Both builders begin with BeginGameScene, carry its Frame through the Add helpers,
 * which fill in the manager's fields, and end with the information and loading panels. Buttons and
 * the back key call the manager, while the animator's clips reach panels by their path under the
 * canvas, so a panel's name must match the one in Controller. Creation order matters too, since
 * objects made later lie over earlier ones.
 */
#include "minigames/framework/game_scene_template.h"

#include <vector>

#include "content/bundle_handler.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_over_animations_names.h"
#include "minigames/framework/game_over_level_btn.h"
#include "minigames/framework/game_widgets.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/assets/image_codec.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/services/event_google_analytics_trigger.h"
#include "shell/services/scene_setup.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;
using Names = Game_Over_Animations_Names;

namespace {

// Game_Panel carries the same value for its own backdrop; keep the two equal, or the how-to-play
// panel will dim the screen differently.
const Color kDim{0, 0, 0, 0.55f};
// Seconds a card takes to grow or shrink; Open and Close use it both as the clip's length and as
// the time of the last key.
constexpr float kOpen = 0.25f;

// A button with a picture and a caption under it.
Button* CaptionButton(ui::Parent parent, const std::string& name, const std::string& picture,
                      const std::string& caption, Vector2 pos, float size,
                      Text** captionOut = nullptr) {
    Button* b = Game_Round_Button(parent, name, picture, pos, size);
    // The label is a child of the button, centred 40 below its lower edge: for size 200 that is y
    // = -100 - 40 = -140, which puts the top of its 70 high box at -105, just clear of the
    // picture.
    Text* t = Game_Label(b, "Caption", caption, 44, {0, -size * 0.5f - 40}, {420, 70});
    if (captionOut) *captionOut = t;
    return b;
}

// A panel over a dim backdrop, hidden until a state opens it. Its card is "<name>/Card".
GameObject* Panel(Transform* root, const std::string& name, Vector2 size,
                  const std::string& card = "panel_white") {
    // The card's name is left at Game_Panel's default, "Card", because the clips and the builders'
    // Find calls look for exactly that.
    return Game_Panel(root, name, size, card);
}

// Makes a clip that shows the panel at `path` and grows its card from a fifth of its size to full.
// Panels listed in `close` are switched off at time 0 of the same clip, so one panel replaces
// another without both being seen. The scale track is added last, which Controller relies on for
// the level-complete clip.
std::shared_ptr<AnimationClip> Open(const std::string& state, const std::string& path,
                                    std::vector<std::string> close = {}) {
    auto clip = std::make_shared<AnimationClip>(state, kOpen);
    for (const auto& other : close) clip->Active(other, {{0, false}});
    clip->Active(path, {{0, true}});
    clip->Scale(path + "/Card", {{0, 0.2f}, {kOpen, 1}}, Interpolation::EaseInOut);
    return clip;
}

// The reverse of Open: the card shrinks first and the panel is switched off only at the last key,
// 0.25 s in; switching it off at 0 would hide the shrinking.
std::shared_ptr<AnimationClip> Close(const std::string& state, const std::string& path) {
    auto clip = std::make_shared<AnimationClip>(state, kOpen);
    clip->Scale(path + "/Card", {{0, 1}, {kOpen, 0.2f}}, Interpolation::EaseInOut);
    clip->Active(path, {{kOpen, false}});
    return clip;
}

// The states both scenes know; a scene without one of the panels simply has nothing at the
// clip's paths.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    // The state takes the clip's name, so the constant given to Open or Close is also the name of
    // the state.
    auto add = [&](const std::shared_ptr<AnimationClip>& clip) { c->AddState(clip->name, clip); };
    add(Open(Names::Game_Over_Manager_Transition_To_Choice_Mode_Panel_Anim, "ChoiceModePanel"));
    add(Close(Names::Game_Over_ManagerChoice_Mode_Panel_Exit_Anim, "ChoiceModePanel"));
    add(Open(Names::Game_Over_Manager_Transition_To_Level_Select_Panel_Anim, "LevelSelectPanel",
             {"ChoiceModePanel"}));
    add(Close(Names::Game_Over_Manager_Level_Select_Panel_Exit_Anim, "LevelSelectPanel"));
    add(Open(Names::Game_Over_Manager_Transition_From_Level_Select_Panel_To_Choice_Mode_Panel_Anim,
             "ChoiceModePanel", {"LevelSelectPanel"}));
    add(Open(Names::Game_Over_Manager_Options_Expand_Anim, "OptionsPanel"));
    add(Close(Names::Game_Over_Manager_Options_Collapse_Anim, "OptionsPanel"));
    add(Open(Names::Game_Over_Manager_Best_Score_In_Main_Menu_Expand_Anim, "BestScorePanel"));
    add(Close(Names::Game_Over_Manager_Best_Score_In_Main_Menu_Collapse_Anim, "BestScorePanel"));
    add(Open(Names::Game_Over_Manager_Info_Panel_Expand_Anim, "InfoPanel"));
    add(Close(Names::Game_Over_Manager_Info_Panel_Collapse_Anim, "InfoPanel"));
    // The pause panel drops in when paused; resuming hides it while the digits count.
    add(Open(Names::Game_Over_Manager_Pause_Collapse_Anim, "PausePanel"));
    // Both pause states open the panel, whatever their names suggest; Resume is the one that
    // closes it.
    add(Open(Names::Game_Over_Manager_Pause_Expand_Anim, "PausePanel"));
    add(Close(Names::Game_Over_Manager_Resume_Anim, "PausePanel"));
    add(Open(Names::Game_Over_Manager_Best_Score_In_Game_Expand_Anim, "ScorePanel"));
    // This card grows more slowly, over 0.4 s instead of 0.25 s. Clip length, last scale key and
    // event time must agree: the event marks the moment the card reaches full size, so an earlier
    // one would fire while it is still growing.
    auto complete = Open(Names::Game_Over_Manager_Level_Complete_Panel_Anim, "LevelCompletePanel");
    complete->length = 0.4f;
    // back() is the card's scale track only because Open adds it after the Active tracks.
    complete->tracks.back().keys = {{0, 0.2f}, {0.4f, 1}};
    complete->AddEvent(0.4f, "IsContainerScaledTrigger");
    add(complete);
    return c;
}

// A bundle whose content cannot be read: the child is told, the file is deleted so that the
// next start downloads it again, and the game is left.
class Corrupt_Bundle_Exit : public Behaviour {
public:
    // AddInfoPanel fills in both fields after adding the component, so they are ready only by the
    // time Start runs.
    Ref<Game_Over_Manager> manager;
    std::string bundleName;
    void Start() override {
        if (manager) manager->Open_Info_Panel(CORRUPT_BUNDLE_MSG);
    }
    // Runs from the OK button, and from the back key through that same button. Without a bundle
    // name the deletion is skipped, but the game is still left.
    void Leave() {
        if (!bundleName.empty())
            File::Delete(Constants::PathToPersistentDataPathUriString(bundleName));
        if (manager) manager->Quit();
    }
};

// What every scene of a game starts with: the camera, the canvas with its backdrop, the
// manager with its sounds and animator, the loading panel.
struct Frame {
    Canvas* canvas = nullptr;
    Transform* root = nullptr;
    Game_Over_Manager* manager = nullptr;
    Game_Back_Key* back = nullptr;
};

// Has to run before the Add helpers, which work on the Frame it returns. The back key comes
// without an action of its own: each builder sets that once its panels exist.
Frame BeginGameScene(const Game_Scene_Texts& texts, const std::string& background) {
    Scene_Basics basics =
        Begin_Scene(ScreenOrientation::LandscapeLeft, Color{0.53f, 0.81f, 0.98f, 1});

    // The scene's one voice for instructions and panels (they cut each other off rather than
    // overlap); its buttons sound through the manager's own effects, under the effects switch.
    basics.sounds->clickClip = nullptr;
    Frame f;
    f.canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    f.root = f.canvas->transform();
    Image* bg = ui::MakePanel(f.root, "Background", Color::white());
    bg->sprite = Game_Picture(background);
    bg->raycastTarget = false;

    // The manager sits on the canvas, where the animator's events arrive.
    GameObject* managerGo = f.canvas->gameObject();
    f.manager = managerGo->AddComponent<Game_Over_Manager>();
    Game_Over_Manager* m = f.manager;
    m->levelMapGameName = texts.levelMapGameName;
    m->myAudioSource = managerGo->AddComponent<AudioSource>();
    m->myAudioSource->playOnAwake = false;
    m->myAudioSource->ignoreTimeScale = true;  // the countdown ticks at time scale 0
    // Music has an object and source of its own, so its volume of 0.35 leaves the effects on the
    // canvas's source untouched.
    GameObject* musicGo = GameObject::Create("Music");
    m->myMusicPlayer = musicGo->AddComponent<AudioSource>(LoadSound("music_loop"), true);
    m->myMusicPlayer->volume = 0.35f;
    m->successSFX = LoadSound("success");
    m->failureSFX = LoadSound("failure");
    m->musicSfxBtnSwitchSFX = LoadSound("click");
    m->clickingSFX = LoadSound("click");
    m->openingMenuSFX = LoadSound("whoosh");
    m->hidingBtnSFX = LoadSound("pop");
    m->counterSFX = LoadSound("tick");
    m->Score_Inc_SFX = LoadSound("tick");
    m->starsSFX = {LoadSound("star"), LoadSound("star"), LoadSound("star")};
    m->messageVoices = {
        {Game_Over_Manager::LOCKED_LEVEL_MSG, LoadSound("info_locked_level")},
        {Game_Over_Manager::LOCKED_INFINITE_MSG, LoadSound("info_locked_infinite")},
        {Game_Over_Manager::LOCKED_BEST_SCORE_MSG, LoadSound("info_locked_best_score")}};
    // The animator sits on the canvas because the clips' paths, such as "PausePanel/Card", start
    // there; the panels must therefore be direct children of the canvas.
    m->myAnim = f.canvas->gameObject()->AddComponent<Animator>(Controller());
    // The pause panel opens at time scale 0: the panels' clips run on the real clock.
    m->myAnim->updateMode = Animator::UpdateMode::UnscaledTime;
    f.back = managerGo->AddComponent<Game_Back_Key>();
    return f;
}

// Builders call this last, so that the panel covers what was made before it, the information panel
// included.
void AddLoadingPanel(Frame& f) {
    Image* panel = ui::MakePanel(f.root, "LoadingPanel", Color{1, 1, 1, 0.92f});
    Game_Label(panel, "Text", "جارٍ التحميل…", 56, {0, 80}, {900, 100});
    ui::MakeImage(panel, "BarBack", Color{0.85f, 0.87f, 0.9f, 1}, {0, -40}, {900, 50});
    Image* fill = ui::MakeImage(panel, "Bar", Color{0.3f, 0.7f, 0.35f, 1}, {0, -40}, {900, 50});
    // A filled image shows only the fillAmount share of itself, so the bar starts empty and 0.5
    // would cover its right half.
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0;
    fill->fillOrigin = 1;  // fills from the right
    panel->gameObject()->SetActive(false);
    // While the next scene loads, the key has nothing to close or leave.
    f.back->Add_Panel(panel->gameObject(), nullptr);
    f.manager->loadingPanel = panel->gameObject();
    f.manager->loadingFillableImg = fill;
}

// One panel serves two ends. With readable content it shows the manager's messages and OK closes
// it; otherwise OK deletes the bundle and leaves the game, and Corrupt_Bundle_Exit opens the
// message when the scene starts.
void AddInfoPanel(Frame& f, const Game_Scene_Texts& texts) {
    GameObject* info = Panel(f.root, "InfoPanel", {1100, 520}, "panel_yellow");
    Transform* card = info->transform()->Find("Card");
    Image* rubo = ui::MakeImage(card, "Rubo", Game_Picture("rubo_happy"), {-430, 40}, {220, 220});
    rubo->raycastTarget = false;
    f.manager->infoMsgTxt = Game_Label(card, "Message", "", 52, {90, 40}, {780, 300});
    Button* ok = Game_Round_Button(card, "OkBtn", "button_ok", {0, -190}, 120);
    if (texts.contentReadable) {
        ok->onClick.AddPersistentListener(f.manager, &Game_Over_Manager::Close_Info_Panel);
    } else {
        // Sits on the canvas and not on the panel, which is still hidden when the component has to
        // open it.
        auto* exit = f.canvas->gameObject()->AddComponent<Corrupt_Bundle_Exit>();
        exit->manager = f.manager;
        exit->bundleName = texts.bundleName;
        ok->onClick.AddPersistentListener(exit, &Corrupt_Bundle_Exit::Leave);
    }
    // The key presses the button instead of naming an action, so it follows whichever listener was
    // attached above.
    f.back->Add_Panel(info, [ok] { ok->Press(); });
}

// Gives the manager its levelsContainer in both scenes, with one child per level named "Level0"
// upwards. The menu gets working buttons; the play scene gets bare hidden objects, which carry
// nothing but their number, names and order.
void AddLevelGrid(Frame& f, Transform* parent, int levelCount, bool asButtons) {
    GameObject* grid = ui::MakeObject(parent, "Levels", {0, 20}, {1300, 500});
    f.manager->levelsContainer = grid;
    if (!asButtons) {
        for (int i = 0; i < levelCount; ++i) ui::MakeObject(grid, "Level" + std::to_string(i));
        grid->SetActive(false);
        return;
    }
    // Five to a row, 240 apart and centred: i = 0 gives x = 240 * (2 - 0) = 480, i = 4 gives -480,
    // and i = 5 starts the next row at x = 480, y = 110 - 250 = -140. Two rows of 200 high buttons
    // span 210 to -240, within the grid's height of 500.
    constexpr int kPerRow = 5;
    for (int i = 0; i < levelCount; ++i) {
        // Level 1 on the right: the grid reads right to left.
        const float x =
            240.0f * (static_cast<float>(kPerRow - 1) / 2 - static_cast<float>(i % kPerRow));
        const float y = 110.0f - 250.0f * static_cast<float>(i / kPerRow);
        Button* b = ui::MakeButton(grid, "Level" + std::to_string(i), Game_Picture("chip"), {x, y},
                                   {200, 200});
        auto* btn = b->gameObject()->AddComponent<Game_Over_Level_Btn>();
        // Indices count from 0 while the label shows i + 1, so "Level0" reads 1. The narrow type
        // holds indices up to 255.
        btn->myLevelIndex = static_cast<uint8_t>(i);
        btn->myImg = b->gameObject()->GetComponent<Image>();
        btn->lockedSprite = Game_Picture("lock");
        btn->gameOverMan = f.manager;
        Text* number = Game_Label(b, "Number", std::to_string(i + 1), 80, {0, 10}, {180, 120});
        btn->levelNumberTxt = number->gameObject();
        GameObject* stars = ui::MakeObject(b, "Stars", {0, -80}, {200, 60});
        btn->starsPanel = stars;
        // Stars run right to left like the levels: s = 0 at x = 55, s = 1 at 0, s = 2 at -55. The
        // empty frame stays visible, and the filled star, made after it on the same spot, covers
        // it once switched on.
        for (int s = 0; s < 3; ++s) {
            const Vector2 at{55.0f * static_cast<float>(1 - s), 0};
            ui::MakeImage(stars, "Frame" + std::to_string(s), Game_Picture("star_empty"), at,
                          {54, 54})
                ->raycastTarget = false;
            Image* star = ui::MakeImage(stars, "Star" + std::to_string(s),
                                        Game_Picture("star_filled"), at, {54, 54});
            // Stars ignore taps, or they would take them from the button they lie on.
            star->raycastTarget = false;
            star->gameObject()->SetActive(false);
            btn->stars.push_back(star->gameObject());
        }
        b->onClick.AddPersistentListener(btn, &Game_Over_Level_Btn::Start_Level);
    }
}

// Places a music and an effects button 90 to either side of `at`; at 130 wide that leaves a gap of
// 50. The menu scene calls it twice, and `inOptions` picks which pair of manager fields gets the
// images: the same value twice would overwrite the first pair.
void AddSwitches(Frame& f, Transform* parent, Vector2 at, bool inOptions) {
    Game_Over_Manager* m = f.manager;
    Button* music =
        Game_Round_Button(parent, "MusicBtn", "button_music_on", {at.x + 90, at.y}, 130);
    music->onClick.AddPersistentListener(m, &Game_Over_Manager::MusicBtn);
    Button* sfx = Game_Round_Button(parent, "SfxBtn", "button_sound_on", {at.x - 90, at.y}, 130);
    sfx->onClick.AddPersistentListener(m, &Game_Over_Manager::SfxBtn);
    (inOptions ? m->musicFromOptionsImg : m->musicImg) = music->gameObject()->GetComponent<Image>();
    (inOptions ? m->sfxFromOptionsImg : m->sfxImg) = sfx->gameObject()->GetComponent<Image>();
    m->musicBtnOnSprite = Game_Picture("button_music_on");
    m->musicBtnOffSprite = Game_Picture("button_music_off");
    m->sfxBtnOnSprite = Game_Picture("button_sound_on");
    m->sfxBtnOffSprite = Game_Picture("button_sound_off");
}

}  // namespace

// The bool bound to many of these buttons is passed on to the manager's method: true opens a
// panel, false closes it. A panel's close button and its back-key entry make the same call, so
// change them together.
Game_Menu_Scene Build_Game_Menu_Scene(const Game_Scene_Texts& texts) {
    Frame f = BeginGameScene(texts, "bg_sky");
    Game_Over_Manager* m = f.manager;
    Transform* root = f.root;

    // The start screen.
    Game_Label(root, "Title", texts.title, 96, {0, 380}, {1400, 150});
    if (texts.cover)
        ui::MakeImage(root, "Cover", texts.cover, {0, 60}, {420, 420})->raycastTarget = false;
    CaptionButton(root, "PlayBtn", "button_play", "العب", {0, -300}, 200)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::Choice_Mode_Btn, true);
    // Its position is left blank because PlaceBackButton sets it below.
    Button* quit = Game_Round_Button(root, "QuitBtn", "button_back", {}, 130);
    quit->onClick.AddPersistentListener(m, &Game_Over_Manager::Quit);
    ui::PlaceBackButton(quit->gameObject()->rectTransform(), {130, 130});
    Game_Round_Button(root, "OptionsBtn", "button_settings", {-820, 420}, 130)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::OptionsBtn, true);
    Game_Round_Button(root, "HowToPlayBtn", "button_help", {-660, 420}, 130)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::HowToPlayBtn, true);
    AddSwitches(f, root, {-740, -420}, false);

    // Level mode or infinite mode.
    GameObject* choice = Panel(root, "ChoiceModePanel", {1300, 640});
    Transform* card = choice->transform()->Find("Card");
    Game_Label(card, "Title", "اختر طريقة اللعب", 64, {0, 230}, {1000, 100});
    CaptionButton(card, "LevelsBtn", "button_levels", "المراحل", {300, 10}, 220)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::Level_Select_Btn, true);
    // Filled in by CaptionButton, then handed to the manager with the button's image and the lock
    // picture, so both parts of the button can be changed from there.
    Text* infiniteCaption = nullptr;
    Button* infinite = CaptionButton(card, "InfiniteBtn", "button_infinite", "بلا نهاية",
                                     {-300, 10}, 220, &infiniteCaption);
    infinite->onClick.AddPersistentListener(m, &Game_Over_Manager::Inifnite_Mode_Btn);
    m->infiniteModeBtnImg = infinite->gameObject()->GetComponent<Image>();
    m->infiniteModeLockedSprite = Game_Picture("lock");
    m->inifiniteModeTxt = infiniteCaption;
    CaptionButton(card, "BestScoreBtn", "trophy", "أفضل نتيجة", {0, 10}, 160)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::Main_Menu_Best_Score_Btn, true);
    Game_Round_Button(card, "CloseBtn", "button_close", {590, 260}, 100)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::Choice_Mode_Btn, false);

    // The level grid.
    GameObject* select = Panel(root, "LevelSelectPanel", {1500, 820});
    Transform* selectCard = select->transform()->Find("Card");
    Game_Label(selectCard, "Title", "اختر المرحلة", 64, {0, 330}, {1000, 100});
    AddLevelGrid(f, selectCard, texts.levelCount, true);
    Game_Round_Button(selectCard, "BackBtn", "button_back", {650, 330}, 110)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::Back_From_Level_Select_To_Choice);

    // Best score of infinite mode.
    GameObject* best = Panel(root, "BestScorePanel", {800, 500}, "panel_yellow");
    Transform* bestCard = best->transform()->Find("Card");
    Game_Label(bestCard, "Title", "أفضل نتيجة", 64, {0, 150}, {700, 100});
    m->bestScoreMainMenuValueTxt = Game_Label(bestCard, "Value", "0", 110, {0, -10}, {500, 160});
    Game_Round_Button(bestCard, "CloseBtn", "button_close", {340, 200}, 100)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::Main_Menu_Best_Score_Btn, false);

    // Options: the music and effect switches.
    GameObject* options = Panel(root, "OptionsPanel", {800, 480});
    Transform* optionsCard = options->transform()->Find("Card");
    Game_Label(optionsCard, "Title", "الإعدادات", 64, {0, 150}, {700, 100});
    AddSwitches(f, optionsCard, {0, -30}, true);
    Game_Round_Button(optionsCard, "CloseBtn", "button_close", {340, 190}, 100)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::OptionsBtn, false);

    // How to play, spoken when it opens.
    Image* howDim = ui::MakePanel(root, "HowToPlayPanel", kDim);
    Image* howCard =
        ui::MakeImage(howDim, "Card", Game_Picture("panel_white"), {0, 0}, {1300, 640}, false);
    Game_Label(howCard, "Title", "كيف ألعب؟", 64, {0, 230}, {1000, 100});
    Game_Label(howCard, "Text", texts.howToPlay, 54, {0, 20}, {1150, 300});
    Game_Round_Button(howCard, "CloseBtn", "button_close", {590, 260}, 100)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::HowToPlayBtn, false);
    if (texts.howToPlayVoice) Speak_When_Shown(howDim->gameObject(), texts.howToPlayVoice);
    howDim->gameObject()->SetActive(false);
    m->HowToPlayPanel = howDim->gameObject();

    // The back key closes the open panel, else leaves the game like the back button.
    Game_Back_Key* back = f.back;
    // The lambdas hold the manager as a plain pointer; manager and back key are components of the
    // same canvas object.
    back->back = [m] { m->Quit(); };
    back->Add_Panel(choice, [m] { m->Choice_Mode_Btn(false); });
    back->Add_Panel(select, [m] { m->Back_From_Level_Select_To_Choice(); });
    back->Add_Panel(best, [m] { m->Main_Menu_Best_Score_Btn(false); });
    back->Add_Panel(options, [m] { m->OptionsBtn(false); });
    back->Add_Panel(howDim->gameObject(), [m] { m->HowToPlayBtn(false); });
    AddInfoPanel(f, texts);
    AddLoadingPanel(f);
    return {f.canvas, m, back};
}

// Returns the board and the instruction line for the game to fill; the panels are wired to the
// manager here. Parts are made from the bottom up: board, pause panel, counter, result panels,
// then information and loading.
Game_Play_Scene Build_Game_Play_Scene(const Game_Scene_Texts& texts) {
    Frame f = BeginGameScene(texts, "bg_grass");
    Game_Over_Manager* m = f.manager;
    Transform* root = f.root;
    Game_Play_Scene scene{f.canvas, m, nullptr, nullptr, nullptr};
    AddLevelGrid(f, root, texts.levelCount, false);

    // Made before the panels, so objects a game adds to it later still lie under them.
    scene.board = ui::MakeObject(root, "Board", {0, -40}, {1920, 900});
    scene.instruction = Game_Label(root, "Instruction", "", 60, {0, 440}, {1300, 110});
    Game_Round_Button(root, "PauseBtn", "button_pause", {-840, 430}, 120)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::PauseBtn);

    // Pause: resume with a countdown, retry, the game's menu, leave the game.
    GameObject* pause = Panel(root, "PausePanel", {1100, 520});
    m->PausePanel = pause;
    Transform* pauseCard = pause->transform()->Find("Card");
    Game_Label(pauseCard, "Title", "استراحة", 64, {0, 170}, {800, 100});
    // Entry i here goes with pauseActions[i] below, so the two arrays must keep the same order and
    // length, as must the loop's 4.
    const std::pair<const char*, const char*> pauseButtons[] = {{"ResumeBtn", "button_play"},
                                                                {"RetryBtn", "button_retry"},
                                                                {"HomeBtn", "button_home"},
                                                                {"QuitBtn", "button_back"}};
    void (Game_Over_Manager::*pauseActions[])() = {
        &Game_Over_Manager::ResumeBtn, &Game_Over_Manager::RetryLevel, &Game_Over_Manager::HomeBtn,
        &Game_Over_Manager::Quit};
    // x = 330 - 220 * i gives 330, 110, -110 and -330, so Resume is at the right and Quit at the
    // left; buttons of 170 leave gaps of 50.
    for (int i = 0; i < 4; ++i)
        Game_Round_Button(pauseCard, pauseButtons[i].first, pauseButtons[i].second,
                          {330.0f - 220.0f * static_cast<float>(i), -40}, 170)
            ->onClick.AddPersistentListener(m, pauseActions[i]);
    // A child of the canvas and not of the pause panel, which is hidden while the digits count.
    Image* counter = ui::MakeImage(root, "Counter", Game_Picture("digit_3"), {0, 0}, {300, 300});
    counter->raycastTarget = true;  // holds the board still while counting
    counter->gameObject()->SetActive(false);
    m->counterImg = counter;
    // Digit n is at index n - 1; the counter itself starts out with the picture of 3.
    m->numberSprites = {Game_Picture("digit_1"), Game_Picture("digit_2"), Game_Picture("digit_3")};

    // Level complete: success or failure, the stars, next / retry / menu.
    GameObject* complete = Panel(root, "LevelCompletePanel", {1200, 760});
    Transform* completeCard = complete->transform()->Find("Card");
    // Success and failure parts share the same places on the card, so only one set should show at
    // a time; successObjects and failureObjects tell the manager which is which.
    Text* won = Game_Label(completeCard, "WinTxt", "أحسنت!", 90, {0, 260}, {900, 140});
    Text* lost = Game_Label(completeCard, "LoseTxt", "حاول مرة أخرى", 80, {0, 260}, {900, 140});
    Image* happy = ui::MakeImage(completeCard, "RuboHappy", Game_Picture("rubo_happy"), {-420, -60},
                                 {260, 260});
    Image* sad = ui::MakeImage(completeCard, "RuboSad", Game_Picture("rubo_thinking"), {-420, -60},
                               {260, 260});
    for (Graphic* g : std::initializer_list<Graphic*>{happy, sad}) g->raycastTarget = false;
    Add_Result_Stars(completeCard, m->starsOwned);
    // Next is listed in successObjects alone, as it belongs to a won level; Retry and Home are in
    // neither list and serve both results.
    Button* next = Game_Round_Button(completeCard, "NextBtn", "button_next", {-250, -250}, 170);
    next->onClick.AddPersistentListener(m, &Game_Over_Manager::NextLevel);
    Game_Round_Button(completeCard, "RetryBtn", "button_retry", {0, -250}, 170)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::RetryLevel);
    Game_Round_Button(completeCard, "HomeBtn", "button_home", {250, -250}, 170)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::HomeBtn);
    m->successObjects = {won->gameObject(), happy->gameObject(), next->gameObject()};
    m->failureObjects = {lost->gameObject(), sad->gameObject()};
    // The result is said as well as shown: many players cannot read it yet.
    Speak_When_Shown(won->gameObject(), "well_done");
    // The voice hangs on each text, not on the panel, so it follows whichever of the two is shown.
    Speak_When_Shown(lost->gameObject(), "try_again");

    // End of an infinite run.
    GameObject* score = Panel(root, "ScorePanel", {1100, 640}, "panel_yellow");
    Speak_When_Shown(score->transform()->Find("Card")->gameObject(), "well_done");
    Transform* scoreCard = score->transform()->Find("Card");
    Game_Label(scoreCard, "ScoreTitle", "نتيجتك", 60, {250, 190}, {450, 90});
    m->ScoreInGameValueTxt = Game_Label(scoreCard, "ScoreValue", "0", 110, {250, 50}, {450, 160});
    Game_Label(scoreCard, "BestTitle", "أفضل نتيجة", 60, {-250, 190}, {450, 90});
    m->bestScoreInGameValueTxt =
        Game_Label(scoreCard, "BestValue", "0", 110, {-250, 50}, {450, 160});
    Game_Round_Button(scoreCard, "RetryBtn", "button_retry", {150, -200}, 160)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::RetryLevel);
    Game_Round_Button(scoreCard, "HomeBtn", "button_home", {-150, -200}, 160)
        ->onClick.AddPersistentListener(m, &Game_Over_Manager::HomeBtn);

    // The back key: on a result the game's menu, paused it resumes, else it pauses.
    Game_Back_Key* back = scene.back = f.back;
    // While isPaused is still set, the key does nothing here instead of calling PauseBtn a second
    // time.
    back->back = [m] {
        if (!m->isPaused) m->PauseBtn();
    };
    back->Add_Panel(pause, [m] { m->ResumeBtn(); });
    back->Add_Panel(complete, [m] { m->HomeBtn(); });
    back->Add_Panel(score, [m] { m->HomeBtn(); });
    AddInfoPanel(f, texts);
    AddLoadingPanel(f);
    return scene;
}

}  // namespace rubo
