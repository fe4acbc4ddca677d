// The word game's two bundle scenes on the shared game template. The play scene shows the
// picture of the set's current quiz, its word with empty places and the tray; the praise between
// pictures is the "GoodJobAnimation" state of the game's own animator, whose end loads the play
// scene again with the next picture.
#include "minigames/guess_the_word/guess_the_word_scenes.h"

#include "minigames/elements/words_completer_view.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/guess_the_word/guess_the_word_game.h"
#include "platform/engine/engine_all.h"
#include "shell/ui/bg_decorator_manager.h"

namespace rubo {

using namespace engine;

namespace {

auto ReadBundle(Scene& scene) {
    return Read_Game_Bundle_With_Levels(scene, "word game", Guess_The_Word_Rules::Parse_Quiz_Sets,
                                        "Levels/quizzes.txt");
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Menu_Scene menu = Build_Game_Menu_Scene(c.texts);
    auto* mainMenu = menu.canvas->gameObject()->AddComponent<Guess_The_MainMenu>();
    if (Transform* choice = menu.canvas->transform()->Find("ChoiceModePanel"))
        mainMenu->Choice_Mode_Panel = choice->gameObject();
    // Without a mode to choose, play opens the levels and their back button closes them.
    Game_Over_Manager* m = menu.manager;
    auto rewire = [&](const std::string& path, bool open) {
        Transform* t = menu.canvas->transform()->Find(path);
        Button* b = t ? t->GetComponent<Button>() : nullptr;
        if (!b) return;
        b->onClick.RemoveAllPersistentListeners();
        b->onClick.AddPersistentListener(m, &Game_Over_Manager::Level_Select_Btn, open);
    };
    rewire("PlayBtn", true);
    rewire("LevelSelectPanel/Card/BackBtn", false);
    for (auto& panel : menu.back->panels)
        if (panel.object && panel.object->name() == "LevelSelectPanel")
            panel.close = [m] { m->Level_Select_Btn(false); };
}

// The praise between two pictures: Rubo cheers, two clips, then the next picture.
std::shared_ptr<AnimatorController> GoodJobController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    auto clip = std::make_shared<AnimationClip>(Guess_The_Word_Manager::GOOD_JOB_STATE, 2.2f);
    clip->Active("GoodJob", {{0, true}});
    clip->Scale("GoodJob/Card", {{0, 0.2f}, {0.3f, 1}}, Interpolation::EaseInOut);
    clip->AddEvent(0.05f, "Play_Good_Job_Part_0");
    clip->AddEvent(0.5f, "Play_Good_Job_Part_1");
    clip->AddEvent(2.2f, "Next_Phase");
    c->AddState(clip->name, clip);
    return c;
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");

    // The camera's colour is the background: it changes with each picture and flashes on a
    // wrong word.
    if (Transform* bg = play.canvas->transform()->Find("Background"))
        bg->gameObject()->SetActive(false);
    GameObject* decor = GameObject::Create("BackgroundDecorator");
    auto* decorator = decor->AddComponent<BG_Decorator_Manager>();
    decorator->bgColorsPack = {Color{0.78f, 0.9f, 0.98f, 1}, Color{0.86f, 0.95f, 0.8f, 1},
                               Color{1, 0.93f, 0.78f, 1}, Color{0.93f, 0.86f, 0.98f, 1}};
    // A soft red: the ink stays readable (above 4.5:1) through the flash.
    decorator->wrongCol = Color{1, 0.62f, 0.6f, 1};

    GameObject* host = ui::MakeObject(play.board, "GuessTheWord", {0, 0}, {1920, 900});
    // Room for a word of two rows and a tray of three at a size still easy to tap.
    Words_Completer_Layout layout;
    layout.picture = {0, 270};
    layout.pictureSize = 250;
    layout.word = {0, 40};
    layout.wordBox = {1700, 200};
    layout.tray = {0, -270};
    layout.trayBox = {1800, 380};
    Words_Completer_Manager* words = Build_Words_Completer(host, layout);
    auto* game = host->AddComponent<Guess_The_Word_Manager>();
    game->quizSets = c.levels;
    game->wordsMan = words;
    game->bgDecorator = decorator;
    game->gameOverMan = play.manager;
    game->myAudioSource = Add_Effects_Player(host);
    game->goodJobAudioSource = Add_Effects_Player(host);
    game->wrongAnswerClip = Load_Bundle_Sound(b, "Sounds/wrong.ogg");
    game->goodJoClip_Part_0 = Load_Bundle_Sound(b, "Sounds/good_job_chime.ogg");
    game->goodJoClip_Part_1 = Load_Bundle_Sound(b, "Sounds/good_job.ogg");
    // Only this load's picture and voice are read from the bundle.
    if (Guess_The_Word_Quiz* quiz = game->Current_Quiz()) {
        quiz->mySprite = Load_Bundle_Sprite(b, "Sprites/" + quiz->picture + ".png");
        game->nameVoice = Load_Bundle_Sound(b, "Sounds/" + quiz->picture + ".ogg");
    }
    if (Image* picture = words->suggestedImg.get()) {
        picture->raycastTarget = true;
        picture->gameObject()->AddComponent<Button>()->onClick.AddPersistentListener(
            game, &Guess_The_Word_Manager::Say_Name);
    }

    // The praise.
    GameObject* goodJob = Game_Panel(host, "GoodJob", {900, 560}, "panel_yellow");
    // Its dim reaches the screen's bottom edge; the line of the instruction and the pause
    // button above the board stay clear (the board stands 40 below the centre, 180 shorter).
    ui::Place(goodJob->rectTransform(), {0, 0}, {1, 1}, {0, -25}, {0, 50});
    Transform* card = goodJob->transform()->Find("Card");
    ui::MakeImage(card, "Rubo", Game_Picture("rubo_cheering"), {0, 60}, {300, 300})->raycastTarget =
        false;
    Game_Label(card, "Text", "أحسنت!", 90, {0, -180}, {800, 130});
    game->myAnim = host->AddComponent<Animator>(GoodJobController());
    // The next picture is on its way: the key has nothing to close.
    play.back->Add_Panel(goodJob, nullptr);

    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

void ResetStatics() {
    Guess_The_Word_Manager::ResetStatics();
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::guess_the_word {

void RegisterScenes() {
    Register_Game_Scenes("guess_the_word", BuildMenu, BuildPlay, ResetStatics);
}

}  // namespace rubo::minigames::guess_the_word
