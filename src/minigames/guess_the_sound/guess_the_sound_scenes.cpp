// The sound game's two bundle scenes on the shared game template. Both read the bank
// ("Levels/sounds.txt": one entry a line, its picture Sprites/<entry>.png and its sound
// Sounds/<entry>.ogg) and the play table ("Levels/play.txt": the clock and the questions of a
// level); a bank too small for the seven levels makes the bundle count as unreadable.
#include "minigames/guess_the_sound/guess_the_sound_scenes.h"

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/guess_the_sound/guess_the_sound_game.h"
#include "minigames/guess_the_sound/guess_the_sound_menu.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;

namespace {

struct Sound_Bundle : Game_Bundle {
    std::vector<std::string> bank;
    Guess_The_Sound_Play play;
};

Sound_Bundle ReadBundle(Scene& scene) {
    Sound_Bundle c{Read_Game_Bundle(scene), {}, {}};
    auto bank = Guess_The_Sound_Rules::Parse_Bank(Load_Game_Level_Table(c, "Levels/sounds.txt"));
    auto play = Guess_The_Sound_Rules::Parse_Play(Load_Game_Level_Table(c, "Levels/play.txt"));
    if (bank && play && bank->size() >= Guess_The_Sound_Rules::Bank_Size_Needed(*play)) {
        c.bank = std::move(*bank);
        c.play = *play;
    } else {
        Log_Unreadable_Level_Table("sound game");
        c.texts.contentReadable = false;
    }
    c.texts.levelCount = Guess_The_Sound_Rules::LEVELS;
    return c;
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Menu_Scene menu = Build_Game_Menu_Scene(c.texts);
    auto* manager =
        menu.canvas->gameObject()->AddComponent<game_trainee_guessthesounds_MenuManager>();
    manager->gameOverMan = menu.manager;
    if (!c.texts.contentReadable) manager->SetEnabled(false);
    Button* tutorial =
        Game_Round_Button(menu.canvas, "TutorialBtn", "rubo_pointing", {-500, 420}, 130);
    tutorial->onClick.AddPersistentListener(manager,
                                            &game_trainee_guessthesounds_MenuManager::Tutorial_Btn);
}

// The cards' template: a round face with the picture; the ring that shows the tutorial's answer.
GameObject* CardTemplate(Transform* templates) {
    Button* card = ui::MakeButton(templates, "Card", Game_Picture("circle_white"), {}, {250, 250});
    Image* picture = ui::MakeImage(card, "Picture", std::shared_ptr<Sprite>(), {}, {200, 200});
    picture->raycastTarget = false;
    auto* c = card->gameObject()->AddComponent<game_trainee_guessthesounds_Cards>();
    c->myImage = picture;
    Image* ring = ui::MakeImage(templates, "Ring", Game_Picture("node_glow"), {}, {340, 340});
    ring->raycastTarget = false;
    ring->gameObject()->SetActive(false);
    c->circle = ring->gameObject();
    return card->gameObject();
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");
    Transform* board = play.board->transform();

    auto* game = play.board->AddComponent<game_trainee_guessthesounds_GameManager>();
    game->gameOverMan = play.manager;
    game->time = c.play.clock;
    game->numberOfSoundsInTheLvl = c.play.numberOfSoundsInTheLvl;
    game->entryNames = c.bank;
    for (const std::string& entry : c.bank) {
        game->listOfSprites.push_back(Load_Bundle_Sprite(b, "Sprites/" + entry + ".png"));
        game->listOfAudioClips.push_back(Load_Bundle_Sound(b, "Sounds/" + entry + ".ogg"));
    }
    // The bank's sounds are what the game asks about: they play with the effects off too.
    game->_audioSource = play.board->AddComponent<AudioSource>();
    game->_audioSource->playOnAwake = false;
    game->effects = Add_Effects_Player(play.board);
    game->rightSfx = Load_Bundle_Sound(b, "Sounds/right.ogg");
    game->wrongSfx = Load_Bundle_Sound(b, "Sounds/wrong.ogg");

    // The clock, the lives, the infinite run's score.
    Image* clockBack =
        ui::MakeImage(board, "Clock", Color{0.85f, 0.87f, 0.9f, 1}, {0, 370}, {900, 34});
    clockBack->raycastTarget = false;
    Image* clock = ui::MakeImage(clockBack, "Fill", Color{0.26f, 0.63f, 0.28f, 1}, {}, {900, 34});
    clock->type = Image::Type::Filled;
    clock->fillOrigin = 1;
    clock->raycastTarget = false;
    game->timerImg = clock;
    ui::MakeImage(board, "HealthIcon", Load_Bundle_Sprite(b, "Sprites/heart.png"), {800, 370},
                  {80, 80})
        ->raycastTarget = false;
    Image* healthBack =
        ui::MakeImage(board, "Health", Color{0.85f, 0.87f, 0.9f, 1}, {610, 370}, {260, 34});
    healthBack->raycastTarget = false;
    Image* health = ui::MakeImage(healthBack, "Fill", Color{0.9f, 0.25f, 0.3f, 1}, {}, {260, 34});
    health->type = Image::Type::Filled;
    health->fillOrigin = 1;
    health->raycastTarget = false;
    game->healthImg = health;
    game->_scoretxt = Game_Label(board, "Score", "0", 64, {-650, 370}, {220, 90});

    // The covered card and the replay button.
    Image* covered =
        ui::MakeImage(board, "Covered", Game_Picture("circle_white"), {0, 150}, {280, 280});
    covered->raycastTarget = false;
    Image* face = ui::MakeImage(covered, "Face", std::shared_ptr<Sprite>(), {}, {220, 220});
    face->raycastTarget = false;
    auto* hiden = face->gameObject()->AddComponent<game_trainee_guessthesounds_HidenImage>();
    hiden->HidenImage = face;
    hiden->gameMan = game;
    game->hiden = hiden;
    game->hidenImg = face;
    game->baffel = Load_Bundle_Sprite(b, "Sprites/listen.png");
    game->equationMark = Load_Bundle_Sprite(b, "Sprites/question.png");
    Game_Round_Button(board, "ReplayBtn", "button_sound_on", {290, 150}, 130)
        ->onClick.AddPersistentListener(game,
                                        &game_trainee_guessthesounds_GameManager::Play_Rigth_Sound);

    // The cards and the verdict where they stood.
    game->panel = ui::MakeObject(board, "Cards", {0, -220}, {1800, 300});
    GameObject* templates = ui::MakeObject(board, "Templates");
    templates->SetActive(false);
    game->btnPrefab = CardTemplate(templates->transform());
    GameObject* verdict = ui::MakeObject(board, "AnswerPanel", {0, -220}, {300, 300});
    Image* verdictImg =
        ui::MakeImage(verdict, "Verdict", std::shared_ptr<Sprite>(), {}, {260, 260});
    verdictImg->raycastTarget = false;
    verdict->SetActive(false);
    game->answerPanel = verdict;
    game->answerImg = verdictImg;
    game->right = Load_Bundle_Sprite(b, "Sprites/right.png");
    game->wrong = Load_Bundle_Sprite(b, "Sprites/wrong.png");

    // The guided question: a first page, then Rubo's hint beside the covered card.
    GameObject* hint = ui::MakeObject(board, "TutorialPanel", {-560, 150}, {520, 300});
    ui::MakeImage(hint, "Rubo", Game_Picture("rubo_pointing"), {140, 0}, {220, 220})
        ->raycastTarget = false;
    Game_Label(hint, "Text", Load_Bundle_Text(b, "Texts/tutorial_hint.txt"), 44, {-110, 0},
               {300, 280});
    hint->SetActive(false);
    game->tutorialPanel = hint;
    GameObject* intro = Game_Panel(board, "TutorialContainer", {1200, 640}, "panel_yellow");
    // Its dim reaches the screen's bottom edge; the line of the instruction and the pause
    // button above the board stay clear (the board stands 40 below the centre, 180 shorter).
    ui::Place(intro->rectTransform(), {0, 0}, {1, 1}, {0, -25}, {0, 50});
    Transform* card = intro->transform()->Find("Card");
    ui::MakeImage(card, "Rubo", Game_Picture("rubo_pointing"), {-400, 40}, {300, 300})
        ->raycastTarget = false;
    Game_Label(card, "Text", Load_Bundle_Text(b, "Texts/tutorial.txt"), 54, {130, 60}, {760, 360});
    Game_Round_Button(card, "NextBtn", "button_next", {0, -220}, 150)
        ->onClick.AddPersistentListener(game, &game_trainee_guessthesounds_GameManager::NextBtn);
    Speak_When_Shown(intro, Load_Bundle_Sound(b, "Sounds/tutorial.ogg"));
    game->tutorialContainer = intro;
    // Its page closes as its button does.
    play.back->Add_Panel(intro, [game] { game->NextBtn(); });

    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

void ResetStatics() {
    game_trainee_guessthesounds_MenuManager::ResetStatics();
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::guess_the_sound {

void RegisterScenes() {
    Register_Game_Scenes("guess_the_sound", BuildMenu, BuildPlay, ResetStatics);
}

}  // namespace rubo::minigames::guess_the_sound
