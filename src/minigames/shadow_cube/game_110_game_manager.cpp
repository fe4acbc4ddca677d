/*
 * Runs one question from its opening to its result. Generate_Question activates confirmPanel,
 * whose active state is the record that a question is open, deals the pictures to the cube's faces
 * and starts the opening coroutine. The rotator then moves faceIndexShowen and calls
 * Check_The_Answer, which compares it with correctAnswerIndex. A right answer sets won_, which
 * nothing here clears, so no further question opens on this component. Start must run first, since
 * it stores the cube's full size for the opening to grow to.
 */
#include "minigames/shadow_cube/game_110_game_manager.h"

#include "minigames/framework/game_effects.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/shadow_cube/game_110_cube_rotator.h"
#include "minigames/shadow_cube/shadow_cube_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/random.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace rubo {

using namespace engine;

namespace {
Vector2 Move_Towards(Vector2 current, Vector2 target, float maxDelta) {
    const Vector3 moved =
        Vector3::MoveTowards({current.x, current.y, 0}, {target.x, target.y, 0}, maxDelta);
    return {moved.x, moved.y};
}
}  // namespace

// Game_110_Question looks for this key to unlock the next question; a game name of quiz and index
// 2 give quiz_2.
std::string Game_110_Game_Manager::Solved_Key(int index) const {
    const std::string name = gameOverManager ? gameOverManager->levelMapGameName : std::string();
    return name + "_" + std::to_string(index);
}

void Game_110_Game_Manager::Start() {
    if (cubeShadow) {
        cubeStartLocaleScale = cubeShadow->transform()->localScale();
        cubeShadow->SetActive(false);
    }
    if (confirmPanel) confirmPanel->SetActive(false);
}

bool Game_110_Game_Manager::Is_Question_Open() const {
    return confirmPanel && confirmPanel->activeSelf();
}

void Game_110_Game_Manager::Generate_Question(int index) {
    if (Is_Question_Open() || won_ || index < 0 || index >= Question_Count()) return;
    questionIndex = index;
    starsOwned = 3;
    if (confirmPanel) confirmPanel->SetActive(true);
    if (choosePrompt) choosePrompt->SetActive(false);
    Init_Cube_Sides(index);
    StartCoroutine(Opening_Animation());
}

void Game_110_Game_Manager::Init_Cube_Sides(int index) {
    const int faces = static_cast<int>(cubeSidesImgs.size());
    const int pictures = static_cast<int>(shadowSprites.size());
    // Wrong faces need a second picture to draw from, so fewer than two leaves the faces as they
    // were.
    if (faces == 0 || pictures < static_cast<int>(Game_110_Rules::MIN_QUESTIONS)) return;
    correctAnswerIndex = static_cast<int16_t>(Random::Range(0, faces));
    for (int f = 0; f < faces; ++f) {
        // Each wrong face is drawn on its own, so two may show the same picture, but none shows
        // the right one: the answer is on exactly one face.
        const int picture =
            f == correctAnswerIndex ? index : Game_110_Rules::Draw_Other_Picture(index, pictures);
        const auto& sprite = shadowSprites[static_cast<size_t>(picture)];
        MeshRenderer* face = cubeSidesImgs[static_cast<size_t>(f)].get();
        face->texture = sprite ? sprite->texture() : nullptr;
        face->color = Color::black();
        // Named after its silhouette, so that what a face shows can be read by name.
        face->gameObject()->SetName(
            "Shadow_" + Game_110_Rules::Entry_Stem(
                            sprite && sprite->texture() ? sprite->texture()->name : std::string()));
    }
    Show_Faces(false);
}

void Game_110_Game_Manager::Show_Faces(bool all) {
    for (size_t f = 0; f < cubeSidesImgs.size(); ++f)
        if (cubeSidesImgs[f])
            cubeSidesImgs[f]->gameObject()->SetActive(all ||
                                                      static_cast<int>(f) == faceIndexShowen);
}

void Game_110_Game_Manager::Grow_Cube(float step) {
    Transform* cube = cubeShadow->transform();
    cube->SetLocalScale(Vector3::MoveTowards(cube->localScale(), cubeStartLocaleScale, step));
}

Routine Game_110_Game_Manager::Opening_Animation() {
    if (!cubeShadow || questionIndex >= Question_Count()) co_return;
    RectTransform* chosen = shadowQuestions[static_cast<size_t>(questionIndex)]->rectTransform();
    cubeShadow->transform()->SetLocalScale(Vector3::zero());
    cubeShadow->SetActive(true);
    // The other pictures are gone at once: their size does not wait for the clock, which
    // stands still while the game is paused.
    for (int i = 0; i < Question_Count(); ++i)
        if (i != questionIndex)
            shadowQuestions[static_cast<size_t>(i)]->transform()->SetLocalScale(Vector3::zero());

    const Vector2 target = shadowQuestionDestination ? shadowQuestionDestination->anchoredPosition
                                                     : chosen->anchoredPosition;
    const Vector2 targetScale{CHOSEN_SCALE, CHOSEN_SCALE};
    auto arrived = [&] {
        const Vector3 s = chosen->localScale();
        return Vector2::Distance(chosen->anchoredPosition, target) / CANVAS_UNIT <= CLOSE_ENOUGH &&
               Vector2::Distance({s.x, s.y}, targetScale) <= CLOSE_ENOUGH;
    };
    while (!arrived()) {
        // The speed is in units of 100 canvas pixels: a picture 205 pixels from its destination
        // has 2.05 units to go and, at 5 a second, comes within 0.05 after about 0.4 seconds. The
        // same step serves the scale.
        const float step = Time::deltaTime() * static_cast<float>(animationSpeed);
        chosen->anchoredPosition =
            Move_Towards(chosen->anchoredPosition / CANVAS_UNIT, target / CANVAS_UNIT, step) *
            CANVAS_UNIT;
        const Vector3 s = chosen->localScale();
        const Vector2 scale = Move_Towards({s.x, s.y}, targetScale, step);
        chosen->SetLocalScale({scale.x, scale.y, s.z});
        Grow_Cube(step);
        co_await NextFrame();
    }
    for (int i = 0; i < Question_Count(); ++i)
        if (i != questionIndex) shadowQuestions[static_cast<size_t>(i)]->SetActive(false);
    // The cube may need longer than the picture: from zero to 2.4 on each axis is a distance of
    // about 4.16, some 0.8 seconds at speed 5.
    while (Vector3::Distance(cubeShadow->transform()->localScale(), cubeStartLocaleScale) >
           CLOSE_ENOUGH) {
        Grow_Cube(Time::deltaTime() * static_cast<float>(animationSpeed));
        co_await NextFrame();
    }
    // Closes the last 0.05 exactly onto the stored size.
    cubeShadow->transform()->SetLocalScale(cubeStartLocaleScale);
}

void Game_110_Game_Manager::Check_The_Answer() {
    if (!Is_Question_Open() || won_) return;
    if (faceIndexShowen == correctAnswerIndex) {
        // Set before the coroutine starts, so that a second tap cannot start the win again.
        won_ = true;
        StartCoroutine(Win_Animation());
        return;
    }
    starsOwned = Game_110_Rules::Stars_After_Wrong(starsOwned);
    Play_Game_Effect(myAudioSource, wrongSFX, Game_110_Game_Over_Manager::sfxOn);
    // Playing from time 0 restarts the shake on a wrong tap, even while the last one still runs.
    if (auto* rotator = cubeShadow ? cubeShadow->GetComponent<Game_110_Cube_Rotator>() : nullptr)
        if (rotator->myAnim) rotator->myAnim->Play(Game_110_Cube_Rotator::WRONG_STATE, -1, 0);
}

Routine Game_110_Game_Manager::Win_Animation() {
    // Stored before the fade, so the question counts as solved even when the scene is left while
    // its face lights up.
    PlayerPrefs::SetInt(Solved_Key(questionIndex), 1);
    if (gameOverManager && questionIndex + 1 == Question_Count())
        gameOverManager->isReachedLastLevel = true;
    // Closing the panel makes Is_Question_Open false, so the rotator takes no more presses during
    // the fade.
    if (confirmPanel) confirmPanel->SetActive(false);
    Play_Game_Effect(myAudioSource, rightSFX, Game_110_Game_Over_Manager::sfxOn);
    if (correctAnswerIndex < static_cast<int>(cubeSidesImgs.size()))
        if (MeshRenderer* face = cubeSidesImgs[static_cast<size_t>(correctAnswerIndex)].get())
            while (face->color.r < 0.9f) {
                // Each frame covers a share of what is left, so white is neared but not reached;
                // stopping at 0.9 ends the fade after about 2.3 seconds.
                face->color = Color::Lerp(face->color, Color::white(), Time::deltaTime());
                co_await NextFrame();
            }
    if (gameOverManager) gameOverManager->WinLoseLevelManager(false, starsOwned, questionIndex);
}

}  // namespace rubo
