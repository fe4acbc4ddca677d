/*
 * Drives the standalone matching scene on top of Match_Board, which handles the lines and the
 * score. Start opens the pop-up through HelpBtn, Update looks for the finished board after the
 * base class has run, and Retry reloads the scene. The static isRetrying flag carries the reason
 * for the reload into the next instance.
 */
#include "minigames/quiz_activities/quiz_matching_scene.h"

#include "minigames/framework/game_statics.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "shell/constants.h"
#include "shell/instructions_panel.h"

namespace rubo {

using namespace engine;

void QuizMasterClass::Awake() {
    Reset_Statics_With_Engine(&ResetStatics);
}

void QuizMasterClass::Start() {
    HelpBtn();
}

void QuizMasterClass::HelpBtn() {
    if (instPanel) instPanel->ShowPopUp(isRetrying ? MSG_RETRYING : MSG_HELP);
    // The flag is used up by the first pop-up, so a later press of help shows the plain
    // instruction again.
    isRetrying = false;
}

void QuizMasterClass::Update() {
    Match_Board::Update();
    // isWin lets the praise pop up once, although the pairs stay right on later frames.
    if (isWin || !AllPairsRight()) return;
    if (instPanel) instPanel->ShowPopUp(MSG_WELL_DONE);
    isWin = true;
    isRetrying = false;
}

void QuizMasterClass::CheckTheSolution(ActivityMatch& reached, ActivityMatch& selected) {
    // The base class reports no result here, so a changed pointCount is what reveals a right pair.
    const int16_t before = pointCount;
    Match_Board::CheckTheSolution(reached, selected);
    if (pointCount != before) Debug::Log("RIGHT ANSWER");
}

void QuizMasterClass::Retry() {
    isRetrying = true;
    SceneManager::LoadScene(SCENE);
}

void QuizMasterClass::ReturnBtn() {
    SceneManager::LoadScene(Constants::SCENE_MAP_SCENE);
}

}  // namespace rubo
