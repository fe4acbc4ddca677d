// The letter snake's game: SnakeGame_SpriteManager picks the level's three words and pictures;
// SnakeGame_Game_Manager lays each word's letters out on the board, judges every letter eaten
// (right ones in reading order uncover the picture, a wrong one puts the eaten letters back and
// costs health), counts hits, the stars and the infinite mode's clock, and reports the result
// to the scene's Game_Over_Manager.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "minigames/letter_snake/letter_snake_rules.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;
class SnakeGame_PlayerBehavior;
class SnakeGame_FoodBehavior;
class SnakeGame_Game_Manager;

class SnakeGame_SpriteManager : public engine::Behaviour {
public:
    std::array<std::string, 3> words;
    std::array<std::shared_ptr<engine::Sprite>, 3> spriteHandel;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // 3 a level
    std::vector<engine::AudioClipPtr> voices;              // each word spoken, 3 a level
    std::array<engine::AudioClipPtr, 3> voiceHandel;       // this level's
    std::vector<Snake_Level> levels;
    std::vector<engine::Prefab> obstacles;
    engine::Ref<engine::GameObject> obstacaleContainer;
    std::string wordOne, wordTwo, wordThree;
    engine::Ref<SnakeGame_Game_Manager> gameMan;
    // Shown in level mode only, respectively in the infinite mode only.
    std::vector<engine::Ref<engine::GameObject>> levelModeObjects, infiniteModeObjects;

    void Awake() override;
    void Start() override;

private:
    engine::Routine Start_Infinite_Mode();
};

class SnakeGame_Game_Manager : public engine::Behaviour {
public:
    // Process-wide.
    static inline int32_t count = 0;
    static inline bool isWin = true;
    static inline float health = SnakeGame_Rules::maxHealth;
    static inline float timer = SnakeGame_Rules::maxTime;
    static inline int32_t total_Score = 0;
    static inline int32_t arrayOfLetterCounter = 0;
    static inline engine::Ref<engine::AudioSource> audioSource;
    // The physics step of the scenes around the game, given back when the play scene ends.
    static inline float stepBeforeSnake = 0;

    SnakeGame_Game_Manager();

    int32_t wordCounter = 0;
    int32_t numberOfStars = 3;
    float currentImageAmont = 0, totalImageAmont = 0;
    float currentTime = 0, targetTime = 1;
    bool timer_Is_Running = true;
    std::vector<engine::Ref<engine::GameObject>> spawnedElements, spawnedObstacles;
    engine::Vector2 foodGridPosition;
    engine::Ref<engine::Text> word_Container, letterTxt;
    engine::Ref<engine::Image> darkImg, wordPic, healthBarImg, timerImg;
    engine::Prefab foodPrefab;
    engine::Ref<engine::GameObject> foodContainer;
    engine::Ref<SnakeGame_SpriteManager> spriteMan;
    engine::Ref<SnakeGame_PlayerBehavior> Player;
    engine::Ref<Game_Over_Manager> gameOverMang;
    engine::AudioClipPtr snakeHitSfx, rightLetterSfx, hitSfx, wrongLetterSfx;
    // Where the board's letters and obstacles may go; set when the snake starts.
    Snake_Board board;
    // The seconds between two grid steps of the snake (the physics step while it plays).
    float stepSeconds = 0.2f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Lays the current word's letters out on the board.
    void SpawnManager();
    engine::Vector2 Element_To_Spawn_Pos(float scale, const engine::GameObject* except = nullptr);
    void Reset_word();
    void SpawnObstacle();
    void SpawnNewLatter();
    void EnableInfinityMode() { SpawnNewLatter(); }

    // Contacts, as the letter and the head report them.
    void Eat(SnakeGame_FoodBehavior& food);
    void Snake_Hit();
    void Obstacle_Hit(engine::GameObject* obstacle);

    const std::string& CurrentWord() const;
    // The letter to eat next (level mode), or null.
    engine::GameObject* NextLetter() const;
    static void ResetStatics();
    // This one's and those of the snake's other behaviours (swipes, pause, growth).
    static void ResetAllStatics();

private:
    void ShowWord(int index);
    engine::GameObject* PlaceLetter(const std::string& text, int reference, float scale);
    void Forget(std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* go);
    void PlaySfx(const engine::AudioClipPtr& clip);
    std::vector<std::string> letters_;  // the current word's letters in reading order
    std::string word_;
};

}  // namespace rubo
