/*
 * Builds the sample game's scene on the shared content frame and registers its builder under
 * "sample". The game component is created first, then given its bundle, parsed rounds, texts,
 * buttons and stars. The rounds have to be in place before the component's Start, which shows the
 * first one.
 */
#include "minigames/sample/sample_scenes.h"

#include "minigames/framework/game_widgets.h"
#include "minigames/sample/sample_pick_game.h"
#include "platform/engine/scene_manager.h"

namespace rubo::minigames::sample {

using namespace engine;
using namespace engine::ui;

void Build_Sample_Pick_Game(Scene& scene) {
    ContentFrame f = Build_Content_Frame(scene);
    auto* game = f.canvas->gameObject()->AddComponent<Sample_Pick_Game>();
    game->bundle = f.bundle;
    game->rounds = Parse_Pick_Rounds(Load_Bundle_Text(f.bundle.get(), "Levels/rounds.txt"));
    game->questionTxt = MakeText(f.canvas, "QuestionTxt", "", 64, {0, 150}, {1200, 110});
    game->scoreTxt = MakeText(f.canvas, "ScoreTxt", "", 44, {780, -440}, {260, 80});
    game->feedbackTxt = MakeText(f.canvas, "FeedbackTxt", "", 44, {0, -430}, {900, 90});
    for (int i = 0; i < 3; ++i) {
        // The x offsets are -420, 0 and 420; with buttons 320 wide that leaves gaps of 100.
        Button* b = MakeButton(f.canvas, "Choice" + std::to_string(i), std::shared_ptr<Sprite>(),
                               {(i - 1) * 420.0f, -150}, {320, 320});
        // Binds the button's place as the argument, which Choose compares with answerIndex, so it
        // must equal the index in choices below.
        b->onClick.AddPersistentListener(game, &Sample_Pick_Game::Choose, i);
        game->choices[i] = b;
    }
    // The stars share the centre of the choice row, which works because the game hides the choices
    // before popping them.
    GameObject* stars = MakeObject(f.canvas, "Stars", {0, -150}, {600, 200});
    Add_Result_Stars(stars->transform(), game->stars);
}

void RegisterScenes() {
    SceneManager::RegisterGameScenes("sample", {Build_Sample_Pick_Game});
}

}  // namespace rubo::minigames::sample
