// The quiz scene: the question the index points at, over the result panels. A question's
// pictures are the bundle's; its frames, line ends and buttons the item's own pictures too.
#include "minigames/quiz_activities/quiz_activities_scenes.h"

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_helpers.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/framework/result_scene_template.h"
#include "minigames/quiz_activities/like_dislike_activity.h"
#include "minigames/quiz_activities/match_activity.h"
#include "minigames/quiz_activities/quiz_game_manager.h"
#include "minigames/quiz_activities/quiz_layout.h"
#include "minigames/quiz_activities/quiz_rules.h"
#include "minigames/quiz_activities/selection_activity.h"
#include "minigames/quiz_activities/slide_answer_activity.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/scene_manager.h"
#include "shell/services/scene_setup.h"
#include "shell/sounds.h"

namespace rubo::minigames::quiz_activities {

using namespace engine;

namespace {

// The bundle and the pictures that the question builders share. The bundle pointer is borrowed
// from the caller, which must hold the bundle while a question is being built.
struct Quiz_Pictures {
    const AssetBundle* bundle = nullptr;
    std::shared_ptr<Sprite> frame, selected, right, wrong, dropArea, confirm, lineEnd, listen;
    std::shared_ptr<Sprite> Picture(const std::string& name) const {
        return Load_Bundle_Sprite(bundle, Quiz_Rules::Picture_Entry(name));
    }
};

// Places the button without a handler, because each kind of question connects its own master to
// it.
Button* Confirm_Button(GameObject* board, const Quiz_Pictures& p, Vector2 at) {
    return ui::MakeButton(board, "ConfirmBtn", p.confirm, at, {170, 170});
}

// A picture on a frame: the frame is the object's image, the picture its child.
Image* Framed_Picture(GameObject* board, const std::string& name, const Quiz_Pictures& p,
                      const std::string& picture, Vector2 at, float side) {
    Image* frame = ui::MakeImage(board, name, p.frame, at, {side, side});
    // The picture takes 0.8 of the side, 264 units in a 330 frame. It lets presses through, so
    // they land on the frame, which carries the behaviour.
    ui::MakeImage(frame, "Picture", p.Picture(picture), {}, {side * 0.8f, side * 0.8f})
        ->raycastTarget = false;
    return frame;
}

// A framed picture that takes taps: `T` on it, whose `onTap` the press calls.
template <class T>
T* Tappable_Picture(GameObject* board, const std::string& name, const Quiz_Pictures& p,
                    const std::string& picture, Vector2 at, float side, void (T::*onTap)()) {
    // `T` is deduced from the member pointer, so a caller names only the handler and the matching
    // behaviour is added.
    Image* frame = Framed_Picture(board, name, p, picture, at, side);
    auto* button = frame->gameObject()->AddComponent<Button>();
    button->targetGraphic = frame;
    T* behaviour = frame->gameObject()->AddComponent<T>();
    button->onClick.AddPersistentListener(behaviour, onTap);
    return behaviour;
}

// Each option points to the master and carries its own right or wrong mark; the master is given
// the confirm button but no list of options here.
void Build_Selection(GameObject* board, const Quiz_Question& q, const Quiz_Pictures& p,
                     Quiz_Game_Manager* game) {
    auto* master = board->AddComponent<Selection_MasterClass>();
    master->gameManager = game;
    for (size_t k = 0; k < q.options.size(); ++k) {
        auto* option =
            Tappable_Picture(board, "Option" + std::to_string(k), p, q.options[k].picture,
                             Quiz_Layout::Selection_Option(k, q.options.size()), 330,
                             &Selection_Game_Suggestion::Select_Answer);
        option->quizMasterManager = master;
        option->isRightAnswer = q.options[k].isRightAnswer;
        // Framed_Picture makes the frame the image of the object itself, so this finds the frame
        // and not the picture inside it. The sprites below are the looks it can change to.
        option->frameImg = option->GetComponent<Image>();
        option->selectedAnswerFrame = p.selected;
        option->rightAnswerFrame = p.right;
        option->wrongAnswerFrame = p.wrong;
    }
    master->confirmBtn = Confirm_Button(board, p, {0, -300});
    master->confirmBtn->onClick.AddPersistentListener(master, &Selection_MasterClass::Confirm_Btn);
}

// Options here are plain framed pictures without a Button, since they are moved to the drop area
// and not tapped.
void Build_Slide(GameObject* board, const Quiz_Question& q, const Quiz_Pictures& p,
                 Quiz_Game_Manager* game) {
    auto* master = board->AddComponent<SldieAnswer_MasterClass>();
    master->gameManager = game;
    Image* area = ui::MakeImage(board, "DropArea", p.dropArea, Quiz_Layout::DROP_AREA, {330, 330});
    // The area is made before the options, so it is drawn beneath them, and it does not take
    // pointer events meant for them.
    area->raycastTarget = false;
    master->dropAreaTransform = area->transform();
    for (size_t k = 0; k < q.options.size(); ++k) {
        Image* frame = Framed_Picture(board, "Option" + std::to_string(k), p, q.options[k].picture,
                                      Quiz_Layout::Slide_Option(k, q.options.size()), 270);
        auto* option = frame->gameObject()->AddComponent<SlideAnswer_Game_Suggestion>();
        option->slideAnswerMasterClass = master;
        option->isRightAnswer = q.options[k].isRightAnswer;
    }
    master->confirmBtn = Confirm_Button(board, p, Quiz_Layout::SLIDE_CONFIRM);
    master->confirmBtn->onClick.AddPersistentListener(master,
                                                      &SldieAnswer_MasterClass::Confirm_Btn);
}

// Builds both columns in one pass over the pairs. The left item of pair i stands in row i and its
// partner in the row Right_Row_Of gives, so partners need not face each other.
void Build_Match(GameObject* board, const Quiz_Question& q, const Quiz_Pictures& p,
                 Quiz_Game_Manager* game) {
    auto* master = board->AddComponent<Match_MasterClass>();
    master->gameManager = game;
    const int n = static_cast<int>(q.pairs.size());
    // The table and the rows placed below must come from the same n, or a correctly drawn pair
    // would not be counted.
    master->rightAnswers = Quiz_Rules::Right_Answers(n);
    // Made before the columns so that the lines are drawn under the items. The lines, the columns
    // and the board share one centre and size, because Set_Line uses an item's local position
    // directly as a position among the lines; moving one of these parents would shift the lines
    // away from their items.
    GameObject* lines = ui::MakeObject(board, "Lines", {}, {1800, 860});
    GameObject* columns[] = {ui::MakeObject(board, "Column1", {}, {1800, 860}),
                             ui::MakeObject(board, "Column2", {}, {1800, 860})};
    for (int i = 0; i < n; ++i) {
        const int right = Quiz_Rules::Right_Row_Of(i, n);
        const std::string names[] = {q.pairs[static_cast<size_t>(i)].first,
                                     q.pairs[static_cast<size_t>(i)].second};
        // Column 0 is the left one. The picture is chosen by pair but the object is named after
        // its row, as CheckTheSolution judges a pair by the names of its two objects.
        const int rows[] = {i, right};
        for (int c = 0; c < 2; ++c) {
            const Vector2 at = Quiz_Layout::Match_Item(c == 0, rows[c], n);
            Image* frame =
                Framed_Picture(columns[c], std::to_string(rows[c]), p, names[c], at, 175);
            // IsLeft reads this tag. Without it the two columns would count as the same side, and
            // no line could ever be joined.
            if (c == 0) frame->gameObject()->SetTag(MATCH_LEFT_TAG);
            auto* item = frame->gameObject()->AddComponent<ActivityMatch>();
            item->masterClass = master;
            item->pointToDrag = p.lineEnd;
            // Starts with no size and stays invisible until the item's Set_Line gives it a length.
            Image* line =
                ui::MakeImage(lines, "Line" + std::to_string(c) + "_" + std::to_string(rows[c]),
                              Color{0.95f, 0.45f, 0.1f, 1}, at, {0, 0});
            line->raycastTarget = false;
            item->myLine = line;
        }
    }
    Button* confirm = Confirm_Button(board, p, {0, -330});
    confirm->onClick.AddPersistentListener(master, &Match_MasterClass::confirm);
}

// Takes the result manager and not the quiz manager, because every card leads straight to a win. A
// tap is already the answer, so there is no confirm button.
void Build_Like(GameObject* board, const Quiz_Question& q, const Quiz_Pictures& p,
                Quiz_Game_Over_Manager* over) {
    auto* master = board->AddComponent<Like_Dislike_MasterClass>();
    master->quizGOMan = over;
    for (size_t k = 0; k < q.options.size(); ++k) {
        auto* card = Tappable_Picture(board, "Card" + std::to_string(k), p, q.options[k].picture,
                                      Quiz_Layout::Like_Card(k, q.options.size()), 340,
                                      &Like_Dislike_Suggestion::Select_Me);
        card->masterClass = master;
    }
}

}  // namespace

// Sets up the canvas, the instruction label and the result panels before looking at whether the
// questions could be read, so a broken bundle still gives a scene that can show its message. The
// quiz manager and the boards are made only for readable questions.
void Build_Quiz_Scene(Scene& scene) {
    Game_Bundle read = Read_Game_Bundle(scene);
    const AssetBundle* b = read.bundle.get();
    Quiz_Game_Manager::Count_In(read.bundle);
    auto questions =
        Quiz_Rules::Parse_Questions(Load_Game_Level_Table(read, "Levels/questions.txt"));
    Begin_Scene(ScreenOrientation::LandscapeLeft, Color{0.88f, 0.95f, 1, 1});

    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    // Created first on the canvas, so everything added later is drawn over it.
    Image* bg = ui::MakePanel(canvas, "Background", Color::white());
    bg->sprite = Assets::LoadSprite("bg_sky");
    bg->raycastTarget = false;
    // The name is the result manager's own constant, so the two cannot drift apart.
    GameObject* music = GameObject::Create(Quiz_Game_Over_Manager::MUSIC_PLAYER);
    music->AddComponent<AudioSource>(LoadSound("music_loop"), true)->volume = 0.35f;

    // Left empty here. It is handed to the result manager as its instruction text, and it carries
    // the message when the bundle is unreadable.
    Text* instruction = Game_Label(canvas, "Instruction", "", 54, {180, 430}, {1040, 120});
    GameObject* questionsGo =
        ui::MakeObject(canvas, "Questions", Quiz_Layout::QUESTIONS_CENTRE, {1800, 860});

    auto* over = canvas->gameObject()->AddComponent<Quiz_Game_Over_Manager>();
    over->levelMapGameName = Game_Level_Id(b);
    over->instructionsTxt = instruction;
    Build_Result_Panels(canvas, over, {read.texts.howToPlay, read.texts.howToPlayVoice});
    if (!questions) {
        Log_Unreadable_Level_Table("quiz");
        Show_Unreadable_Bundle(instruction, b);
        return;
    }

    GameObject* gameGo = GameObject::Create("Quiz");
    auto* game = gameGo->AddComponent<Quiz_Game_Manager>();
    game->quizGameOverManager = over;
    game->myAudioSource = gameGo->AddComponent<AudioSource>();
    game->myAudioSource->playOnAwake = false;

    Quiz_Pictures p;
    p.bundle = b;
    p.frame = Load_Bundle_Sprite(b, "Sprites/frame.png");
    p.selected = Load_Bundle_Sprite(b, "Sprites/frame_selected.png");
    p.right = Load_Bundle_Sprite(b, "Sprites/frame_right.png");
    p.wrong = Load_Bundle_Sprite(b, "Sprites/frame_wrong.png");
    p.dropArea = Load_Bundle_Sprite(b, "Sprites/drop_area.png");
    p.confirm = Load_Bundle_Sprite(b, "Sprites/confirm.png");
    p.lineEnd = Load_Bundle_Sprite(b, "Sprites/line_end.png");
    p.listen = Load_Bundle_Sprite(b, "Sprites/listen.png");
    // Only the question being played is built: the others stay empty and hidden.
    const int playing = Quiz_Game_Manager::currentLevelIndex;
    // If the index matches no question, the loop still lists the boards but fills none of them.
    for (size_t i = 0; i < questions->size(); ++i) {
        const Quiz_Question& q = (*questions)[i];
        GameObject* board =
            ui::MakeObject(questionsGo, "Question" + std::to_string(i), {}, {1800, 860});
        // This function does not switch a board on again; it only hands the boards to the game
        // through `quizLevels`.
        board->SetActive(false);
        // The three lists grow together, so index i means the same question in each. That is why a
        // question that is not being played still adds its instruction and an empty clip; its
        // voice is not loaded.
        game->quizLevels.push_back(board);
        game->instructions.push_back(q.instruction);
        const std::string voice = "Sounds/question_" + std::to_string(i) + ".ogg";
        game->instructionsOptions.push_back(
            static_cast<int>(i) == playing ? Load_Bundle_Sound(b, voice) : AudioClipPtr());
        if (static_cast<int>(i) != playing) continue;
        switch (q.kind) {
            case Quiz_Kind::Selection:
                Build_Selection(board, q, p, game);
                break;
            case Quiz_Kind::Slide:
                Build_Slide(board, q, p, game);
                break;
            case Quiz_Kind::Match:
                Build_Match(board, q, p, game);
                break;
            case Quiz_Kind::Like:
                Build_Like(board, q, p, over);
                break;
        }
        Button* listen = ui::MakeButton(board, "ListenBtn", p.listen, {830, 480}, {120, 120});
        auto* replay = listen->gameObject()->AddComponent<Question_Behaviour>();
        replay->myAudioSource = game->myAudioSource;
        // The last clip was added in this same pass, so it belongs to the question being played.
        // The button also uses the game's audio source, so both work through one player.
        replay->myAudioClip = game->instructionsOptions.back();
        listen->onClick.AddPersistentListener(replay, &Question_Behaviour::PlayQuestionSound);
    }
}

void RegisterScenes() {
    // One builder serves the whole quiz, since the question is chosen inside it by the current
    // index and not by a separate scene.
    SceneManager::RegisterGameScenes("quiz_activities", {Build_Quiz_Scene});
}

}  // namespace rubo::minigames::quiz_activities
