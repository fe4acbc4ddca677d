// The play of letter tracing: the letter laid out as dots read from its picture; the child
// drags over the black dots, lifts the finger, then over the larger blue dots that appear;
// red spots around the letter count as errors, and so does the finger's way off the letter (a
// scribble earns no star). A ring and an arrow show where the first stroke starts and where it
// goes; the finger leaves ink as it moves. Every dot touched: the finished letter fills
// in, drops and bounces, its word is heard, and the result goes to the scene's
// Draw_Letter_Game_Over_Manager.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "minigames/letter_tracing/letter_tracing_rules.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/line_renderer.h"
#include "platform/engine/rendering/sprite_renderer.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
class Collision2D;
}  // namespace engine

namespace rubo {

class Draw_Letter_Game_Over_Manager;
class Draw_Letter_Game_Game_Dot;

class Draw_Letter_Game_Game_Manager : public engine::Behaviour {
public:
    static inline const std::string PLAYER_TAG = "Player";
    // Process-wide: the letter being played.
    static inline uint8_t levelIndex = 0;

    int32_t tempLevelIndex = 0;
    std::vector<std::shared_ptr<engine::Texture2D>> letterTextures;
    engine::Prefab pointPrefab;
    engine::Prefab touchScreenPrefabPoint;
    // The face of the second-stage dots (the template's own when empty).
    std::shared_ptr<engine::Sprite> secondLevelSprite;
    std::vector<engine::Ref<engine::GameObject>> alphabets;
    std::vector<engine::Ref<engine::GameObject>> objectsToHideWhenLevelOver;
    std::vector<engine::AudioClipPtr> alphabetsClips;
    std::vector<engine::AudioClipPtr> wordsClips;
    engine::Ref<Draw_Letter_Game_Over_Manager> gameOverManager;

    uint8_t rightScoreCount = 0;
    uint8_t wrongScoreCount = 0;
    uint8_t rightDotsCount = 0;
    uint8_t firstLevelPointsTotalCount = 0;
    uint8_t firstLevelPointsCount = 0;
    std::vector<engine::Vector2> secondLevelPointsPos;
    bool canLiftHand = false;
    bool isStillPlaying = true;
    engine::Ref<engine::GameObject> createdTouchPoint;
    std::vector<engine::Ref<engine::GameObject>> createdTouchsPointsList;
    engine::Vector2 mousePos;
    engine::Ref<engine::AudioSource> myAudioSource;
    // The first stroke's start: a ring on its dot and an arrow toward the dots that follow,
    // shown until the first right dot is touched (set in the scene; either may be empty).
    engine::Prefab startMarkerPrefab, startArrowPrefab;
    engine::Color inkColor{0.16f, 0.2f, 0.55f, 1};
    float inkWidth = 0.7f;  // picture pixels
    // The errors made so far by the finger's way off the letter.
    uint8_t offPathErrors = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // A dot reports its first touch.
    void Dot_Touched(Draw_Letter_Game_Game_Dot& dot);
    void WinLoseManager();
    static void ResetStatics();

private:
    engine::GameObject* Create_Dot(engine::Vector2 at, bool isRight, bool isFirstLevel);
    void Destroy_Touch_Points();
    void End_Level();
    void Play(const engine::AudioClipPtr& clip);
    engine::Routine Win_Sequence(int stars);
    void Show_Start();
    void Hide_Start();
    void Follow_Finger();
    void Count_Off_Path(engine::Vector2 from, engine::Vector2 to);
    Letter_Picture_Dots dots_;
    std::vector<engine::Ref<engine::GameObject>> startShown_;
    engine::Ref<engine::LineRenderer> ink_;
    engine::Vector2 lastFinger_;
    float offPathTravel_ = 0;
};

class Draw_Letter_Game_Game_Dot : public engine::Behaviour {
public:
    bool isRightDot = true;
    bool isFirstLevel = false;
    engine::Ref<Draw_Letter_Game_Game_Manager> gameMan;
    bool isAnimationInQueue = true;

    void OnTriggerEnter2D(engine::Collider2D& other) override { Touched(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Touched(other); }
    // The pop of a right dot: up to twice its size at 3 per second, then down to a quarter.
    engine::Routine Pop();

private:
    void Touched(engine::Collider2D& other);
};

// The finished letter: it fills in, then falls and bounces on the object tagged "Ground".
class Draw_Letter_Game_Letter_Logic : public engine::Behaviour {
public:
    static inline const std::string GROUND_TAG = "Ground";
    engine::Ref<engine::SpriteRenderer> myImg;
    engine::Ref<engine::Rigidbody2D> myRig;
    float fillAmount = 0;

    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

private:
    void Show_Fill();
    std::shared_ptr<engine::Sprite> fullSprite_;
};

}  // namespace rubo
