// The matching cylinders' game: two cylinders spin, each with a ring of picture halves; a stop
// button stops one and turns its nearest slot to the front; once both are stopped the two
// front halves are checked. A match shows the whole element and refills the pair; a mismatch
// flashes both red. Level mode wins after the level's matches with stars by the wrong
// attempts; the infinite mode scores, speeds up and ends at the fourth wrong attempt.
#pragma once

#include <memory>
#include <vector>

#include "minigames/matching_cylinders/game_000130_canvas_slot.h"
#include "minigames/matching_cylinders/matching_cylinders_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;

class Game_000130_GameManager : public engine::Behaviour {
public:
    engine::Ref<Game_Over_Manager> gameOverMan;
    engine::Ref<engine::Transform> Upper_Cylinder, Lower_Cylinder;
    std::vector<engine::Ref<Game_000130_Canvas_Slot>> upperCanvasSlots, lowerCanvasSlots;
    std::vector<std::shared_ptr<engine::Texture2D>> upperCanvasSprites, lowerCanvasSprites;
    std::vector<std::shared_ptr<engine::Sprite>> elementsSprites;
    engine::Ref<engine::Image> resultedImg;
    engine::Ref<engine::Animator> canvasAnimator;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> scorePanel, TutorialPanel;
    // Shown while the stopped upper half's partner is the lower ring's nearest: press now.
    engine::Ref<engine::GameObject> matchGlow;
    engine::Ref<engine::Text> scoreValueTxt;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr rightChoiceSfx, wrongChoiceSfx, autoRotationSfx;
    std::vector<Cylinders_Level> levels;

    float rotSpeed = Matching_Cylinders_Rules::FREE_ROT_SPEED;
    uint8_t difficultyLength = 16;
    int16_t minRangeElements = 0;
    bool canFixUpperRotation = true, canFixLowerRotation = true;
    bool autoRotateUpper = false, autoRotateLower = false;
    int32_t directionOfUpperAutoRotate = 0, directOfLowerAutoRotate = 0;
    engine::Ref<Game_000130_Canvas_Slot> closestUpperSlot, closesLowerSlot;
    std::vector<int> randomIndexesList;
    int32_t rightChoicesCount = 0;
    int32_t wrongAttempLength = Matching_Cylinders_Rules::WRONG_ATTEMPTS;
    int32_t score = 0;
    engine::Vector3 upperEulerAngles, lowerEulerAngles;

    void Start() override;
    void LateUpdate() override;

    // The two stop buttons: stop a spinning cylinder, or let a stopped one spin again.
    void Fix_Upper_Rotation();
    void Fix_Lower_Rotation();
    // A chosen slot's ray met the front: its cylinder stops turning.
    void Slot_Faces_Front(const Game_000130_Canvas_Slot& slot);
    // True while two front halves are being checked (the stop buttons wait).
    bool Is_Checking() const { return checking_; }
    int Element_Count() const { return static_cast<int>(elementsSprites.size()); }

private:
    void Level_Manager();
    void Distribute_Slots();
    void Turn(bool upper);
    void Fix_Rotation(bool upper);
    void Spin_Again();
    void Show_Match_Glow();
    engine::Routine Check_Elements_Correspendance();
    engine::Routine Flash_Red();
    void Win_Behaviour();
    void Lose_Behaviour();
    void PlaySfx(const engine::AudioClipPtr& clip);
    bool checking_ = false;
    bool stoppedForGood_ = false;
};

}  // namespace rubo
