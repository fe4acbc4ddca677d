/*
 * Plays one letter of the tracing game, from its picture to the result. Start turns the picture
 * into dots, and Update turns the pointer into a touch point that leaves ink. Dots report their
 * first touch to Dot_Touched, while Count_Off_Path adds errors for straying; both update the
 * counters and call WinLoseManager, which decides the outcome. The second-stage dots appear when
 * the finger lifts after the first stage is complete. After a win, Win_Sequence shows the finished
 * letter, whose own behaviour fills it in and lets it drop.
 */
#include "minigames/letter_tracing/draw_letter_game.h"

#include <algorithm>
#include <cmath>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/per_game_result_managers.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/event_system.h"

namespace rubo {

using namespace engine;
using Rules = Draw_Letter_Game_Rules;

void Draw_Letter_Game_Game_Manager::ResetStatics() {
    levelIndex = 0;
}

void Draw_Letter_Game_Game_Manager::Awake() {
    Reset_Statics_With_Engine(&ResetStatics);
}

void Draw_Letter_Game_Game_Manager::Start() {
    myAudioSource = GetComponent<AudioSource>();
    // A tempLevelIndex of 0 means that none is set, and the static levelIndex carries over from
    // before.
    if (tempLevelIndex != 0) levelIndex = static_cast<uint8_t>(tempLevelIndex);
    if (levelIndex >= letterTextures.size()) levelIndex = 0;  // after the last letter, the first
    if (letterTextures.empty() || !letterTextures[levelIndex]) {
        Debug::LogError("letter tracing: no picture for letter " + std::to_string(levelIndex));
        isStillPlaying = false;
        return;
    }
    const auto dots = Rules::Scan_Letter_Picture(*letterTextures[levelIndex]);
    // No result means more dots than the counters can take, so the level stops here; the casts to
    // uint8_t below rely on this check.
    if (!dots) {
        Debug::LogError("letter tracing: the picture of letter " + std::to_string(levelIndex) +
                        " holds more dots than the game counts");
        isStillPlaying = false;
        return;
    }
    dots_ = *dots;
    for (Vector2 at : dots->firstStage) Create_Dot(at, true, true);
    secondLevelPointsPos = dots->secondStage;
    // The total covers both stages although the second is not on the board yet. With 12 and 5 dots
    // the goal is 17, so finishing the first stage alone does not win.
    rightDotsCount = static_cast<uint8_t>(dots->firstStage.size() + dots->secondStage.size());
    firstLevelPointsTotalCount = static_cast<uint8_t>(dots->firstStage.size());
    for (Vector2 at : dots->wrongSpots) {
        GameObject* spot = Create_Dot(at, false, false);
        // Just the renderer is switched off: the spot stays active and can still be touched, which
        // counts as an error.
        if (auto* r = spot->GetComponent<SpriteRenderer>()) r->SetEnabled(false);
    }
    if (levelIndex < alphabetsClips.size()) Play(alphabetsClips[levelIndex]);
    Show_Start();
}

void Draw_Letter_Game_Game_Manager::Show_Start() {
    const auto start = Rules::First_Stroke_Start(dots_.firstStage);
    if (!start) return;
    const Vector3 at = transform()->TransformPoint({start->at.x, start->at.y, 0});
    if (startMarkerPrefab)
        startShown_.emplace_back(Instantiate(startMarkerPrefab.root(), at, Quaternion::identity()));
    if (startArrowPrefab) {
        // The arrow's picture points up; it stands beside the stroke's beginning, clear of its
        // dots, turned along the stroke.
        const float angle =
            std::atan2(start->direction.y, start->direction.x) * Mathf::Rad2Deg - 90;
        const Vector3 along{start->direction.x, start->direction.y, 0};
        const Vector3 beside{start->direction.y * -1, start->direction.x, 0};
        const Vector3 ahead = at + along * 2.0f - beside * 2.4f;
        startShown_.emplace_back(
            Instantiate(startArrowPrefab.root(), ahead, Quaternion::Euler(0, 0, angle)));
    }
}

void Draw_Letter_Game_Game_Manager::Hide_Start() {
    for (auto& shown : startShown_)
        if (shown) Destroy(shown.get());
    startShown_.clear();
}

// Adds the finger's way to the error distance when its new position lies off the letter. Both
// points are in world units; the division by the scale turns the distance into picture pixels, and
// its lower bound prevents a division by zero.
void Draw_Letter_Game_Game_Manager::Count_Off_Path(Vector2 from, Vector2 to) {
    const Vector2 local = transform()->InverseTransformPoint({to.x, to.y, 0}).xy();
    if (Rules::Distance_To_Path(local, dots_) <= Rules::PATH_TOLERANCE) return;
    offPathTravel_ += Vector2::Distance(from, to) / std::max(1e-4f, transform()->lossyScale().x);
    // One quick movement can cost several errors: 2.5 steps of travel give two, and the half step
    // is kept for later, even if the finger returns to the letter meanwhile. The loop stops as
    // soon as an error loses the level.
    while (offPathTravel_ >= Rules::OFF_PATH_STEP && isStillPlaying) {
        offPathTravel_ -= Rules::OFF_PATH_STEP;
        ++offPathErrors;
        ++wrongScoreCount;
        WinLoseManager();
    }
}

// The finger's touch point follows it and leaves ink; its way off the letter is counted.
void Draw_Letter_Game_Game_Manager::Follow_Finger() {
    if (!createdTouchPoint) return;
    createdTouchPoint->transform()->SetPosition({mousePos.x, mousePos.y, 0});
    // lastFinger_ stays put on such small movements, so slow dragging adds up until it reaches
    // 0.15 units and is then counted and drawn.
    if (Vector2::Distance(mousePos, lastFinger_) < 0.15f) return;
    Count_Off_Path(lastFinger_, mousePos);
    lastFinger_ = mousePos;
    if (ink_) ink_->positions.push_back({mousePos.x, mousePos.y, -0.1f});
}

// Makes a dot at `at`, given in the letter's local space, so it follows the letter's position and
// scale. The prefab has to carry a Draw_Letter_Game_Game_Dot.
GameObject* Draw_Letter_Game_Game_Manager::Create_Dot(Vector2 at, bool isRight, bool isFirstLevel) {
    GameObject* go = Instantiate(pointPrefab, transform());
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    auto* dot = go->GetComponent<Draw_Letter_Game_Game_Dot>();
    dot->isRightDot = isRight;
    dot->isFirstLevel = isFirstLevel;
    dot->gameMan = this;
    return go;
}

void Draw_Letter_Game_Game_Manager::Play(const AudioClipPtr& clip) {
    Play_Game_Effect(myAudioSource, clip, Draw_Letter_Game_Over_Manager::sfxOn);
}

void Draw_Letter_Game_Game_Manager::Update() {
    if (!isStillPlaying || Time::timeScale() == 0) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vector2 screen = Input::mousePosition();
    mousePos = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    // A press on the buttons above the board is no finger on the letter.
    if (Input::GetMouseButtonDown(0) && !EventSystem::RaycastTop(screen)) {
        GameObject* point = Instantiate(touchScreenPrefabPoint);
        point->transform()->SetPosition({mousePos.x, mousePos.y, 0});
        createdTouchPoint = point;
        createdTouchsPointsList.push_back(point);
        // The ink of this stroke stays on the board when the finger lifts.
        GameObject* stroke = GameObject::Create("Ink");
        auto* line = stroke->AddComponent<LineRenderer>();
        line->SetColor(inkColor);
        line->SetWidth(inkWidth * transform()->lossyScale().x);
        line->numCapVertices = 4;
        line->positions.push_back({mousePos.x, mousePos.y, -0.1f});
        ink_ = line;
        lastFinger_ = mousePos;
    }
    if (Input::GetMouseButtonUp(0)) {
        Destroy_Touch_Points();
        ink_ = nullptr;
        // Lifting the finger before the first stage is complete loses nothing: touched dots stay
        // counted and a new stroke can go on.
        if (canLiftHand) {
            canLiftHand = false;
            // With the count back at 0, WinLoseManager no longer finds the first stage complete.
            // Otherwise it would set canLiftHand again, and the next lift would create the
            // second-stage dots once more.
            firstLevelPointsCount = 0;
            for (Vector2 at : secondLevelPointsPos) {
                GameObject* dot = Create_Dot(at, true, false);
                Vector3 s = dot->transform()->localScale();
                dot->transform()->SetLocalScale(s * 1.5f);
                auto* face = dot->GetComponent<SpriteRenderer>();
                if (face && secondLevelSprite) face->sprite = secondLevelSprite;
            }
        }
        return;
    }
    Follow_Finger();
}

void Draw_Letter_Game_Game_Manager::Destroy_Touch_Points() {
    for (auto& point : createdTouchsPointsList)
        if (point) Destroy(point.get());
    createdTouchsPointsList.clear();
    createdTouchPoint = nullptr;
}

void Draw_Letter_Game_Game_Manager::Dot_Touched(Draw_Letter_Game_Game_Dot& dot) {
    if (!isStillPlaying) return;
    if (dot.isRightDot) {
        // Later right dots call this too, but the list is empty by then and nothing happens.
        Hide_Start();
        if (dot.isFirstLevel) ++firstLevelPointsCount;
        ++rightScoreCount;
        WinLoseManager();
        dot.StartCoroutine(dot.Pop());
    } else {
        ++wrongScoreCount;
        WinLoseManager();
    }
}

// Runs after each change of the counters. Dot_Touched and Count_Off_Path check isStillPlaying
// first, and End_Level clears it, so a level reports one result. A loss is reported at once, a win
// after the closing sequence.
void Draw_Letter_Game_Game_Manager::WinLoseManager() {
    if (firstLevelPointsCount == firstLevelPointsTotalCount) canLiftHand = true;
    switch (Rules::Evaluate(rightScoreCount, rightDotsCount, wrongScoreCount)) {
        case Rules::Outcome::Lost:
            if (gameOverManager) gameOverManager->WinLoseLevelManager(false);
            End_Level();
            break;
        case Rules::Outcome::Won: {
            const int stars = Rules::Stars_For(wrongScoreCount, rightDotsCount);
            Debug::Log(stars == 1 ? "You Win 1 Star!"
                                  : "You Win " + std::to_string(stars) + " Stars!");
            End_Level();
            StartCoroutine(Win_Sequence(stars));
            break;
        }
        case Rules::Outcome::Playing:
            break;
    }
}

void Draw_Letter_Game_Game_Manager::End_Level() {
    for (auto& o : objectsToHideWhenLevelOver)
        if (o) o->SetActive(false);
    isStillPlaying = false;
}

Routine Draw_Letter_Game_Game_Manager::Win_Sequence(int stars) {
    // Update no longer handles the finger's release once the level has ended, so the touch points
    // are removed here.
    Destroy_Touch_Points();
    if (levelIndex < alphabets.size() && alphabets[levelIndex])
        alphabets[levelIndex]->SetActive(true);
    if (levelIndex < wordsClips.size()) Play(wordsClips[levelIndex]);
    co_await WaitForSeconds(2);
    if (gameOverManager) gameOverManager->WinLoseLevelManager(true, stars);
}

// One dot.

void Draw_Letter_Game_Game_Dot::Touched(Collider2D& other) {
    // Enter and Stay both lead here. isAnimationInQueue means "not touched yet" and is cleared
    // before the report, so a finger resting on a dot counts once.
    if (!isAnimationInQueue || !other.CompareTag(Draw_Letter_Game_Game_Manager::PLAYER_TAG)) return;
    isAnimationInQueue = false;
    if (gameMan) gameMan->Dot_Touched(*this);
}

Routine Draw_Letter_Game_Game_Dot::Pop() {
    // Both axes follow the y scale. From scale 1 the dot grows to 2 in about 0.33 seconds and
    // shrinks to 0.25 in about 0.58; the last frame of each phase may overshoot a little.
    const Vector3 initial = transform()->localScale();
    float value = initial.y;
    while (value < initial.y * 2) {
        value += 3 * Time::deltaTime();
        transform()->SetLocalScale({value, value, initial.z});
        co_await NextFrame();
    }
    while (value > initial.y / 4) {
        value -= 3 * Time::deltaTime();
        transform()->SetLocalScale({value, value, initial.z});
        co_await NextFrame();
    }
}

// The finished letter.

void Draw_Letter_Game_Letter_Logic::OnEnable() {
    // The whole picture is kept once, since Show_Fill replaces the renderer's sprite with a cut
    // one; taking it again on a later enable could keep a partial picture.
    if (myImg && !fullSprite_) fullSprite_ = myImg->sprite;
    fillAmount = 0;
    Show_Fill();
    // Kinematic, the letter hangs still while it fills in; Update releases it when the fill is
    // complete.
    if (myRig) myRig->SetIsKinematic(true);
}

void Draw_Letter_Game_Letter_Logic::Update() {
    if (fillAmount >= 1) return;
    // At 5 per second the fill takes about 0.2 seconds. The cap at 1 makes the test above end the
    // work afterwards, so the body is released once for each enabling.
    fillAmount = std::min(1.0f, fillAmount + 5 * Time::deltaTime());
    Show_Fill();
    if (fillAmount >= 1 && myRig) myRig->SetIsKinematic(false);
}

// The picture shows its lower `fillAmount`, its bottom edge kept in place.
void Draw_Letter_Game_Letter_Logic::Show_Fill() {
    if (!myImg || !fullSprite_) return;
    if (fillAmount >= 1) {
        myImg->sprite = fullSprite_;
        return;
    }
    const Rect full = fullSprite_->rect();
    // At least one pixel row is kept, so that a fill of 0 gives neither an empty sprite nor a
    // division by zero in the pivot.
    const float height = std::max(1.0f, full.height * fillAmount);
    // The pivot is measured in the cut height but marks the middle of the full picture. For 200
    // pixels filled to a quarter, the height is 50 and the pivot 0.5 * 200 / 50 = 2, which is 100
    // pixels above the bottom edge.
    myImg->sprite =
        Sprite::Create(fullSprite_->texture(), Rect{full.x, full.y, full.width, height},
                       {0.5f, 0.5f * full.height / height}, fullSprite_->pixelsPerUnit());
}

void Draw_Letter_Game_Letter_Logic::OnCollisionEnter2D(Collision2D& collision) {
    if (myRig && collision.gameObject && collision.gameObject->CompareTag(GROUND_TAG))
        myRig->AddForce({0, 200});
}

}  // namespace rubo
