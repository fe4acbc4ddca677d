// The heads-up game's two bundle scenes on the shared game template: the menu with one button
// per word list and the three-page tutorial in its how-to-play panel, and the play scene with
// the start prompt, the word on its coloured card and the clock. The word lists, pictures,
// texts and voices come from the open bundle.
#include "minigames/heads_up/heads_up_scenes.h"

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/heads_up/heads_up_level_manager.h"
#include "minigames/heads_up/heads_up_words_spawner.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;

namespace {

struct Bundle_Content : Game_Bundle {
    std::vector<std::string> animals, verbs, countries;
};

// The three word lists ("Levels/animals.txt", "Levels/verbs.txt", "Levels/countries.txt");
// one that is missing or empty makes the content unreadable.
Bundle_Content ReadBundle(Scene& scene) {
    Bundle_Content c{Read_Game_Bundle(scene), {}, {}, {}};
    const AssetBundle* b = c.bundle.get();
    const std::pair<const char*, std::vector<std::string>*> lists[] = {
        {"Levels/animals.txt", &c.animals},
        {"Levels/verbs.txt", &c.verbs},
        {"Levels/countries.txt", &c.countries}};
    for (const auto& [entry, words] : lists) {
        if (auto list = HeadsUp_Rules::Parse_Word_List(Load_Bundle_Text(b, entry))) {
            *words = std::move(*list);
        } else {
            Log_Unreadable_Level_Table("heads-up game");
            c.texts.contentReadable = false;
        }
    }
    c.texts.levelCount = 0;  // no level grid: a list button starts the play
    return c;
}

// The object at `path` under the canvas `root`, hidden or not.
GameObject* Under(Transform* root, const std::string& path) {
    Transform* t = root->Find(path);
    return t ? t->gameObject() : nullptr;
}

void Hide(Transform* root, const std::string& path) {
    if (GameObject* go = Under(root, path)) go->SetActive(false);
}

// A button showing the bundle picture `picture` with its caption under it.
Button* ListButton(Transform* root, const AssetBundle* b, const std::string& name,
                   const std::string& picture, const std::string& caption, float x) {
    Button* btn = ui::MakeButton(root, name, Load_Bundle_Sprite(b, picture), {x, -30}, {300, 300});
    Game_Label(btn, "Caption", caption, 60, {0, -200}, {420, 90});
    return btn;
}

// The tutorial's pages in the how-to-play panel's card, each with its picture, its text and
// (but the last) a button to the next page; the first page is the panel's own voice.
void AddTutorial(Transform* root, const AssetBundle* b) {
    GameObject* panel = Under(root, "HowToPlayPanel");
    Transform* card = root->Find("HowToPlayPanel/Card");
    if (!panel || !card) return;
    Hide(root, "HowToPlayPanel/Card/Text");
    auto* tutorial = panel->AddComponent<Trainee_Velmora_HeadsUp_tutorialManager>();
    Ref<GameObject>* containers[] = {&tutorial->container1, &tutorial->container2,
                                     &tutorial->container3};
    void (Trainee_Velmora_HeadsUp_tutorialManager::*next[])() = {
        &Trainee_Velmora_HeadsUp_tutorialManager::EnableContainer2,
        &Trainee_Velmora_HeadsUp_tutorialManager::EnableContainer3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject* page = ui::MakeObject(card, "Container" + n, {0, -20}, {1300, 560});
        ui::MakeImage(page, "Picture", Load_Bundle_Sprite(b, "Sprites/tutorial_" + n + ".png"),
                      {430, 0}, {280, 280})
            ->raycastTarget = false;
        Game_Label(page, "Text", Load_Bundle_Text(b, "Texts/tutorial_" + n + ".txt"), 50,
                   {-130, 30}, {820, 330});
        if (i < 2) {
            Game_Round_Button(page, "NextBtn", "button_next", {-130, -210}, 120)
                ->onClick.AddPersistentListener(tutorial, next[i]);
            if (i > 0)
                Speak_When_Shown(page, Load_Bundle_Sound(b, "Sounds/tutorial_" + n + ".ogg"));
        } else {
            Speak_When_Shown(page, Load_Bundle_Sound(b, "Sounds/tutorial_" + n + ".ogg"));
        }
        *containers[i] = page;
    }
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Menu_Scene menu = Build_Game_Menu_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    Transform* root = menu.canvas->transform();
    // The lists stand where the template's start button and cover are.
    Hide(root, "Cover");
    Hide(root, "PlayBtn");
    auto* lists = menu.canvas->gameObject()->AddComponent<Trainee_Velmora_HeadsUp_LevelManager>();
    lists->gameOverMan = menu.manager;
    Text* choose = Game_Label(root, "ChooseTxt", Load_Bundle_Text(b, "Texts/choose.txt"), 64,
                              {0, 250}, {1300, 100});
    Speak_When_Shown(choose->gameObject(), Load_Bundle_Sound(b, "Sounds/choose.ogg"));
    // Read from the right: animals, verbs, countries.
    ListButton(root, b, "AnimalsBtn", "Sprites/animals.png",
               Load_Bundle_Text(b, "Texts/animals.txt"), 480)
        ->onClick.AddPersistentListener(lists, &Trainee_Velmora_HeadsUp_LevelManager::AnimalMode);
    ListButton(root, b, "VerbsBtn", "Sprites/verbs.png", Load_Bundle_Text(b, "Texts/verbs.txt"), 0)
        ->onClick.AddPersistentListener(lists, &Trainee_Velmora_HeadsUp_LevelManager::VerbsMode);
    ListButton(root, b, "CountriesBtn", "Sprites/countries.png",
               Load_Bundle_Text(b, "Texts/countries.txt"), -480)
        ->onClick.AddPersistentListener(lists,
                                        &Trainee_Velmora_HeadsUp_LevelManager::CountriesMode);
    Game_Round_Button(root, "BestScoreBtn", "trophy", {-500, 420}, 130)
        ->onClick.AddPersistentListener(menu.manager, &Game_Over_Manager::Main_Menu_Best_Score_Btn,
                                        true);
    AddTutorial(root, b);
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    play.instruction->gameObject()->SetActive(false);
    GameObject* board = play.board;

    auto* game = play.canvas->gameObject()->AddComponent<Trainee_Velmora_HeadsUp_WordsSpawner>();
    game->game_Over_Mang = play.manager;
    game->Animals = c.animals;
    game->verbs = c.verbs;
    game->countries = c.countries;
    game->bg_Colors = {Color{1, 0.97f, 0.88f, 1}, Color{1, 0.8f, 0.5f, 1},
                       Color{0.65f, 0.84f, 0.65f, 1}};

    // The word's card, coloured by the verdict.
    Image* card = ui::MakeImage(board, "Card", Load_Bundle_Sprite(b, "Sprites/card.png"), {0, -20},
                                {1640, 760});
    card->raycastTarget = false;
    game->backGround = card;
    Image* clockBack =
        ui::MakeImage(board, "ClockBack", Load_Bundle_Sprite(b, "Sprites/clock_back.png"),
                      {700, 290}, {170, 170});
    clockBack->raycastTarget = false;
    clockBack->gameObject()->SetActive(false);
    game->clockFace = clockBack->gameObject();
    Image* clock = ui::MakeImage(board, "Clock", Load_Bundle_Sprite(b, "Sprites/clock.png"),
                                 {700, 290}, {170, 170});
    clock->raycastTarget = false;
    clock->type = Image::Type::Filled;
    clock->fillMethod = Image::FillMethod::Radial360;
    clock->fillAmount = 1;
    game->Circle_Img = clock;
    game->time_Txt = Game_Label(board, "TimeTxt", "60", 64, {700, 290}, {150, 100});
    game->Word = Game_Label(board, "Word", "", 180, {0, -20}, {1500, 420});
    game->Word->bold = true;
    game->starttxt = Game_Label(board, "StartTxt", "", 180, {0, -20}, {1200, 300});
    game->startTimer = Game_Label(board, "StartTimer", "", 120, {0, 200}, {400, 200});
    for (Graphic* g : std::initializer_list<Graphic*>{clock, game->time_Txt.get(), game->Word.get(),
                                                      game->starttxt.get()})
        g->gameObject()->SetActive(false);
    Speak_When_Shown(game->starttxt->gameObject(), Load_Bundle_Sound(b, "Sounds/go.ogg"));
    game->total_ScoreTxt = Game_Label(board, "TotalScore", "", 180, {0, -20}, {900, 300});

    // The prompt to raise the phone, spoken as the play scene opens.
    GameObject* start = ui::MakeObject(board, "StartPanel", {0, -20}, {1640, 760});
    ui::MakeImage(start, "Phone", Load_Bundle_Sprite(b, "Sprites/phone.png"), {0, 90}, {320, 320})
        ->raycastTarget = false;
    Game_Label(start, "Prompt", Load_Bundle_Text(b, "Texts/raise.txt"), 64, {0, -190}, {1400, 200});
    Speak_When_Shown(start, Load_Bundle_Sound(b, "Sounds/raise.ogg"));
    game->start_Panel = start;

    game->effects = Add_Effects_Player(play.canvas->gameObject());
    game->rigthSFX = Load_Bundle_Sound(b, "Sounds/right.ogg");
    game->wrongSFX = Load_Bundle_Sound(b, "Sounds/pass.ogg");
    game->timerSfx = Load_Bundle_Sound(b, "Sounds/time_up.ogg");
    game->guessedVoice = Load_Bundle_Sound(b, "Sounds/guessed.ogg");
    game->passedVoice = Load_Bundle_Sound(b, "Sounds/passed.ogg");

    // The end-of-run panel also shows the words guessed of the words shown, and says the end.
    if (Transform* scoreCard = play.canvas->transform()->Find("ScorePanel/Card"))
        game->number_Of_Right_AnswerTxt =
            Game_Label(scoreCard, "RightAnswers", "", 64, {250, -80}, {450, 90});
    if (GameObject* scorePanel = Under(play.canvas->transform(), "ScorePanel"))
        Speak_When_Shown(scorePanel, Load_Bundle_Sound(b, "Sounds/result.ogg"));
}

void ResetStatics() {
    Trainee_Velmora_HeadsUp_LevelManager::ResetStatics();
    Trainee_Velmora_HeadsUp_WordsSpawner::audioSource = nullptr;
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::heads_up {

void RegisterScenes() {
    Register_Game_Scenes("heads_up", BuildMenu, BuildPlay, &ResetStatics);
}

}  // namespace rubo::minigames::heads_up
