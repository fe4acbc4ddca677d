#include "minigames/framework/result_scene_template.h"

#include "content/bundle_handler.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_helpers.h"
#include "minigames/framework/game_widgets.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/file.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/services/scene_setup.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;

namespace {

GameObject* Panel(ui::Parent parent, const std::string& name, const std::string& cardName,
                  Vector2 size) {
    return Game_Panel(parent, name, size, "panel_white", cardName);
}

// Deletes the bundle file once the scene has started.
class Unreadable_Bundle_Cleanup : public Behaviour {
public:
    // Left empty when there was no bundle; Start then deletes nothing.
    std::string bundleName;
    void Start() override {
        if (!bundleName.empty())
            File::Delete(Constants::PathToPersistentDataPathUriString(bundleName));
    }
};

}  // namespace

Result_Menu_Scene Build_Result_Menu_Scene(const AssetBundle* b) {
    Begin_Scene(ScreenOrientation::LandscapeLeft, Color{0.89f, 0.95f, 0.99f, 1});
    Result_Menu_Scene menu;
    menu.canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    Image* bg = ui::MakePanel(menu.canvas, "Background", Color::white());
    bg->sprite = Game_Picture("bg_sky");
    bg->raycastTarget = false;
    Game_Label(menu.canvas, "Title", Load_Bundle_Text(b, "Texts/title.txt"), 84, {0, 440},
               {1200, 130});
    ui::MakeImage(menu.canvas, "Cover", Load_Bundle_Sprite(b, "Sprites/cover.png"), {-820, 440},
                  {150, 150})
        ->raycastTarget = false;
    Text* line = menu.instruction =
        Game_Label(menu.canvas, "Instruction", Load_Bundle_Text(b, "Texts/menu.txt"), 52, {0, 330},
                   {1200, 90});
    Speak_When_Shown(line->gameObject(), Load_Bundle_Sound(b, "Sounds/menu.ogg"));
    menu.back = ui::MakeButton(menu.canvas, "BackBtn", Game_Picture("button_back"), {}, {130, 130});
    ui::PlaceBackButton(menu.back->gameObject()->rectTransform(), {130, 130});
    menu.levels = ui::MakeObject(menu.canvas, "Levels", {0, -90}, {1800, 800});
    // The back key does what the back button does.
    menu.backKey = menu.canvas->gameObject()->AddComponent<Game_Back_Key>();
    Button* back = menu.back;
    menu.backKey->back = [back] { back->Press(); };
    return menu;
}

void Show_Unreadable_Bundle(Text* message, const AssetBundle* bundle) {
    message->text = CORRUPT_BUNDLE_MSG;
    // The name is filled in after the component has been attached, so this relies on Start running
    // later and not inside AddComponent.
    auto* cleanup = message->gameObject()->AddComponent<Unreadable_Bundle_Cleanup>();
    if (bundle) cleanup->bundleName = bundle->name();
}

void Build_Result_Panels(Canvas* canvas, Result_Manager* m, const Result_Panel_Texts& texts) {
    Transform* root = canvas->transform();

    // The top bar: pause and help on the left, the switches beside them.
    Game_Round_Button(root, "PauseBtn", "button_pause", {-840, 430}, 120)
        ->onClick.AddPersistentListener(m, &Result_Manager::PauseBtn);
    Game_Round_Button(root, "HelpBtn", "button_help", {-700, 430}, 120)
        ->onClick.AddPersistentListener(m, &Result_Manager::HowToPlayBtn);
    Button* music = Game_Round_Button(root, "MusicBtn", "button_music_on", {-560, 430}, 120);
    music->onClick.AddPersistentListener(m, &Result_Manager::MusicBtn);
    Button* sfx = Game_Round_Button(root, "SfxBtn", "button_sound_on", {-420, 430}, 120);
    sfx->onClick.AddPersistentListener(m, &Result_Manager::SfxBtn);
    m->musicImg = music->gameObject()->GetComponent<Image>();
    m->sfxImg = sfx->gameObject()->GetComponent<Image>();
    m->musicBtnOnSprite = Game_Picture("button_music_on");
    m->musicBtnOffSprite = Game_Picture("button_music_off");
    m->sfxBtnOnSprite = Game_Picture("button_sound_on");
    m->sfxBtnOffSprite = Game_Picture("button_sound_off");

    // Pause: resume at once, retry, quit to the game's menu.
    GameObject* pause = Panel(root, "PausedPanel", "Card", {1000, 480});
    m->PausedPanel = pause;
    Transform* pauseCard = pause->transform()->Find("Card");
    Game_Label(pauseCard, "Title", "استراحة", 64, {0, 150}, {800, 100});
    Game_Round_Button(pauseCard, "ResumeBtn", "button_play", {250, -50}, 170)
        ->onClick.AddPersistentListener(m, &Result_Manager::ResumeBtn);
    Game_Round_Button(pauseCard, "RetryBtn", "button_retry", {0, -50}, 170)
        ->onClick.AddPersistentListener(m, &Result_Manager::RetryLevel);
    Game_Round_Button(pauseCard, "QuitBtn", "button_home", {-250, -50}, 170)
        ->onClick.AddPersistentListener(m, &Result_Manager::Quit);

    // How to play, spoken when it opens; closing it resumes.
    GameObject* how = Panel(root, "HowToPlayPanel", "Card", {1300, 600});
    Transform* howCard = how->transform()->Find("Card");
    Game_Label(howCard, "Title", "كيف ألعب؟", 64, {0, 210}, {1000, 100});
    Game_Label(howCard, "Text", texts.howToPlay, 54, {0, 10}, {1150, 300});
    Game_Round_Button(howCard, "CloseBtn", "button_close", {590, 240}, 100)
        ->onClick.AddPersistentListener(m, &Result_Manager::ResumeBtn);
    if (texts.howToPlayVoice) Speak_When_Shown(how, texts.howToPlayVoice);
    m->HowToPlayPanel = how;

    // The result: the container pops open, then the stars one by one.
    GameObject* over = Panel(root, "GameOverPanel", "Container", {1200, 760});
    m->GameOverPanel = over;
    Transform* card = over->transform()->Find("Container");
    m->container = card->gameObject();
    Text* won = Game_Label(card, "WinTxt", "أحسنت!", 90, {0, 260}, {900, 140});
    Text* lost = Game_Label(card, "LoseTxt", "حاول مرة أخرى", 80, {0, 260}, {900, 140});
    Image* happy =
        ui::MakeImage(card, "RuboHappy", Game_Picture("rubo_happy"), {-420, -60}, {240, 240});
    Image* sad =
        ui::MakeImage(card, "RuboSad", Game_Picture("rubo_thinking"), {-420, -60}, {240, 240});
    happy->raycastTarget = sad->raycastTarget = false;
    Add_Result_Stars(card, m->starsOwned);
    Button* next = Game_Round_Button(card, "NextBtn", "button_next", {-250, -250}, 170);
    next->onClick.AddPersistentListener(m, &Result_Manager::NextLevel);
    Game_Round_Button(card, "RetryBtn", "button_retry", {0, -250}, 170)
        ->onClick.AddPersistentListener(m, &Result_Manager::RetryLevel);
    Game_Round_Button(card, "QuitBtn", "button_home", {250, -250}, 170)
        ->onClick.AddPersistentListener(m, &Result_Manager::Quit);
    m->successObjects = {won->gameObject(), happy->gameObject(), next->gameObject()};
    m->failureObjects = {lost->gameObject(), sad->gameObject()};
    // The result is said as well as shown: many players cannot read it yet.
    Speak_When_Shown(won->gameObject(), "well_done");
    Speak_When_Shown(lost->gameObject(), "try_again");
    auto* effects = canvas->gameObject()->AddComponent<AudioSource>();
    effects->playOnAwake = false;
    m->myAudioSource = effects;
    m->successSFX = LoadSound("success");
    m->failureSFX = LoadSound("failure");

    // The back key closes the open panel as its own button does, else pauses.
    auto* backKey = canvas->gameObject()->AddComponent<Game_Back_Key>();
    backKey->back = [m] { m->PauseBtn(); };
    backKey->Add_Panel(pause, [m] { m->ResumeBtn(); });
    backKey->Add_Panel(how, [m] { m->ResumeBtn(); });
    backKey->Add_Panel(over, [m] { m->Quit(); });
}

Button* Make_Level_Button_Face(ui::Parent parent, const std::string& name,
                               const std::string& caption, Vector2 position, Vector2 size) {
    Button* b = ui::MakeButton(parent, name, Game_Picture("level_button"), position, size);
    Game_Label(b, "Caption", caption, size.y * 0.42f, {0, size.y * 0.08f}, {size.x, size.y * 0.6f});
    GameObject* stars = ui::MakeObject(b, "Stars", {0, -size.y * 0.38f}, {size.x, 50});
    for (int s = 0; s < 3; ++s) {
        const Vector2 at{46.0f * static_cast<float>(1 - s), 0};
        ui::MakeImage(stars, "Frame" + std::to_string(s), Game_Picture("star_empty"), at, {44, 44})
            ->raycastTarget = false;
        Image* star = ui::MakeImage(stars, "Star" + std::to_string(s), Game_Picture("star_filled"),
                                    at, {44, 44});
        star->raycastTarget = false;
        star->gameObject()->SetActive(false);
    }
    return b;
}

// Expects a button from Make_Level_Button_Face, since the star row and its stars are found by
// name. Call it once for each script, because the stars are appended.
void Wire_Stored_Level_Button(Button* b, Stored_Level_Btn* btn) {
    Transform* stars = b->transform()->Find("Stars");
    for (int s = 0; s < 3; ++s)
        btn->starsOwned.push_back(stars->Find("Star" + std::to_string(s))->gameObject());
    btn->starsPanel = stars->gameObject();
    // The image on the button's own object is the one LoadStats tints, so the caption and the
    // stars keep their colours.
    btn->myImg = b->gameObject()->GetComponent<Image>();
    btn->myBtn = b;
    b->onClick.AddPersistentListener(btn, &Stored_Level_Btn::PlayLevel);
}

}  // namespace rubo
