/*
 * Runs a game of the letter snake: three words in level mode, or single letters against a clock in
 * the infinite mode. SnakeGame_SpriteManager fills in the level's words, pictures and voices in
 * Awake, because the game manager's Start already reads them through ShowWord(0). From then on
 * contacts drive the game: Eat, Snake_Hit and Obstacle_Hit change the static count, health and
 * timer, and Update turns these into the next word, the bars and the result. isWin serves as the
 * flag of a running round, so it turns false on a win as well as on a loss.
 */
#include "minigames/letter_snake/snake_game_manager.h"

#include <algorithm>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/game_statics.h"
#include "minigames/letter_snake/snake_board.h"
#include "minigames/letter_snake/snake_controls.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

namespace {
const std::string kNoWord;

// The game's process-wide state starts afresh with the engine (tests, benchmarks).
void EnsureStaticsReset() {
    Reset_Statics_With_Engine(&SnakeGame_Game_Manager::ResetAllStatics);
}
}  // namespace

SnakeGame_Game_Manager::SnakeGame_Game_Manager() {
    EnsureStaticsReset();
}

// ---- the level's words and pictures ----

void SnakeGame_SpriteManager::Awake() {
    if (!Game_Over_Manager::isLevel || levels.empty()) return;
    // The index is held within the list: a negative one gives the first level, one past the end
    // gives the last.
    const size_t level = std::min(static_cast<size_t>(std::max(0, Game_Over_Manager::levelIndex)),
                                  levels.size() - 1);
    wordOne = levels[level].words[0];
    wordTwo = levels[level].words[1];
    wordThree = levels[level].words[2];
    words = {wordOne, wordTwo, wordThree};
    for (size_t k = 0; k < 3; ++k) {
        // Pictures and voices lie in flat lists, so the second word of level index 2 takes entry 3
        // * 2 + 1 = 7. Where a list is too short, the slot becomes null.
        const size_t entry = 3 * level + k;
        spriteHandel[k] = entry < sprites.size() ? sprites[entry] : nullptr;
        voiceHandel[k] = entry < voices.size() ? voices[entry] : nullptr;
    }
}

void SnakeGame_SpriteManager::Start() {
    for (auto& go : levelModeObjects)
        if (go) go->SetActive(Game_Over_Manager::isLevel);
    for (auto& go : infiniteModeObjects)
        if (go) go->SetActive(!Game_Over_Manager::isLevel);
    if (!Game_Over_Manager::isLevel) StartCoroutine(Start_Infinite_Mode());
}

Routine SnakeGame_SpriteManager::Start_Infinite_Mode() {
    // The wait lets the game manager's Start run first. That Start sets the board, and its
    // ShowWord clears spawnedElements, which would remove a letter placed before it.
    co_await NextFrame();
    if (!gameMan) co_return;
    gameMan->SpawnObstacle();
    gameMan->EnableInfinityMode();
}

// ---- the game ----

void SnakeGame_Game_Manager::ResetAllStatics() {
    ResetStatics();
    SnakeGame_SwipeManager::ResetStatics();
    SnakeGame_PlayerBehavior::isPaused = false;
    SnakeGame_FoodBehavior::canGrow = false;
}

void SnakeGame_Game_Manager::ResetStatics() {
    count = 0;
    isWin = true;
    health = SnakeGame_Rules::maxHealth;
    timer = SnakeGame_Rules::maxTime;
    total_Score = 0;
    arrayOfLetterCounter = 0;
    audioSource = {};
    // 0 means that no step is kept; OnDestroy then leaves the physics step as it is.
    stepBeforeSnake = 0;
}

void SnakeGame_Game_Manager::Start() {
    // A retry reloads the scene on the snake's own step: keep the step from before the game.
    if (Time::fixedDeltaTime() != stepSeconds) stepBeforeSnake = Time::fixedDeltaTime();
    Time::SetFixedDeltaTime(stepSeconds);
    if (!audioSource) audioSource = gameObject()->GetComponent<AudioSource>();
    timer = SnakeGame_Rules::maxTime;
    total_Score = 0;
    arrayOfLetterCounter = 0;
    count = 0;
    // The board has to be set before ShowWord, which takes the letters' scale and free places from
    // it.
    board = Snake_Board{SnakeGame_PlayerBehavior::x};
    ShowWord(0);
    currentTime = 0;
    targetTime = 1;
    isWin = true;
    health = SnakeGame_Rules::maxHealth;
}

void SnakeGame_Game_Manager::OnDestroy() {
    if (stepBeforeSnake > 0) Time::SetFixedDeltaTime(stepBeforeSnake);
}

const std::string& SnakeGame_Game_Manager::CurrentWord() const {
    return word_;
}

// Makes the word at `index` (0 to 2) current and starts it with no letter eaten. Outside level
// mode, or without a sprite manager, kNoWord is used and the pictures and the voice are left
// untouched.
void SnakeGame_Game_Manager::ShowWord(int index) {
    const bool level = Game_Over_Manager::isLevel && spriteMan;
    word_ = level ? spriteMan->words[static_cast<size_t>(index)] : kNoWord;
    letters_ = SnakeGame_Rules::Word_Letters(word_);
    if (word_Container) word_Container->text = word_;
    if (level) {
        const auto& picture = spriteMan->spriteHandel[static_cast<size_t>(index)];
        if (darkImg) darkImg->sprite = picture;
        if (wordPic) wordPic->sprite = picture;
        Play_Game_Effect(audioSource, spriteMan->voiceHandel[static_cast<size_t>(index)]);
    }
    count = 0;
    currentImageAmont = 0;
    totalImageAmont = static_cast<float>(letters_.size());
    SpawnManager();
}

void SnakeGame_Game_Manager::SpawnManager() {
    for (auto& go : spawnedElements)
        if (go) Destroy(go.get());
    spawnedElements.clear();
    const float scale = board.HeadScale();
    for (size_t i = 0; i < letters_.size(); ++i)
        PlaceLetter(letters_[i], static_cast<int>(i), scale);
}

GameObject* SnakeGame_Game_Manager::PlaceLetter(const std::string& text, int reference,
                                                float scale) {
    // The place is sought before the letter joins spawnedElements, so a letter never blocks
    // itself, while those placed earlier in the same word do keep it at a distance.
    const Vector2 at = Element_To_Spawn_Pos(scale);
    foodGridPosition = at;
    GameObject* letter =
        Instantiate(foodPrefab, foodContainer ? foodContainer->transform() : nullptr);
    letter->SetName("Letter" + std::to_string(reference));
    letter->transform()->SetPosition({at.x, at.y, 0});
    letter->transform()->SetLocalScale({scale, scale, 1});
    if (auto* food = letter->GetComponent<SnakeGame_FoodBehavior>()) {
        food->reference = reference;
        food->foodGridPosition = at;
        food->gameMan = this;
        if (food->Mytext) food->Mytext->text = text;
    }
    spawnedElements.emplace_back(letter);
    return letter;
}

// Collects what already lies on the board and asks the rules for a free place. Letters and
// obstacles ask for a wider spacing than the snake's parts: at scale 0.5 that is 2 units against
// 1. A letter that is being moved passes itself as `except`, so its old place does not count as
// taken.
Vector2 SnakeGame_Game_Manager::Element_To_Spawn_Pos(float scale, const GameObject* except) {
    std::vector<Snake_Occupant> occupants;
    auto add = [&](const std::vector<Ref<GameObject>>& list, float spacing) {
        for (const auto& go : list)
            if (go && go.get() != except && !go->destroyed()) {
                const Vector3 p = go->transform()->position();
                occupants.push_back({{p.x, p.y}, spacing});
            }
    };
    add(spawnedElements, 4 * scale);
    add(spawnedObstacles, 4 * scale);
    if (Player) add(Player->_segment, 2 * scale);  // the head is the list's first part
    return SnakeGame_Rules::Free_Position(board, occupants,
                                          [](float lo, float hi) { return Random::Range(lo, hi); });
}

void SnakeGame_Game_Manager::Forget(std::vector<Ref<GameObject>>& list, const GameObject* go) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<GameObject>& r) { return !r || r.get() == go; }),
               list.end());
}

GameObject* SnakeGame_Game_Manager::NextLetter() const {
    if (!Game_Over_Manager::isLevel || !isWin || Game_Over_Manager::isOver) return nullptr;
    // Once the last letter of a word is eaten, count equals the word's length, so nothing matches
    // and the result is null until the next word is shown.
    for (const auto& go : spawnedElements)
        if (go && !go->destroyed())
            if (auto* food = go->GetComponent<SnakeGame_FoodBehavior>();
                food && food->reference == count)
                return go.get();
    return nullptr;
}

void SnakeGame_Game_Manager::Eat(SnakeGame_FoodBehavior& food) {
    if (!isWin || Game_Over_Manager::isOver) return;
    GameObject* letter = food.gameObject();
    Show_Effect(food.expotionEffect, letter->transform()->position());
    if (!Game_Over_Manager::isLevel) {
        SnakeGame_FoodBehavior::canGrow = true;
        // The eaten letter leaves the list first, so that its place is free for the obstacles and
        // the letter spawned below.
        Forget(spawnedElements, letter);
        Destroy(letter);
        timer = SnakeGame_Rules::maxTime;
        arrayOfLetterCounter = SnakeGame_Rules::Next_Letter(arrayOfLetterCounter);
        // The obstacles are renewed before the letter, whose place is then chosen clear of them.
        SpawnObstacle();
        SpawnNewLatter();
        PlaySfx(rightLetterSfx);
        ++total_Score;
        return;
    }
    // The place in the word decides, not the character: of two equal letters, the later one is
    // wrong while the earlier one is still due.
    if (food.reference == count) {
        Forget(spawnedElements, letter);
        Destroy(letter);
        ++count;
        ++currentImageAmont;
        SnakeGame_FoodBehavior::canGrow = true;
        PlaySfx(rightLetterSfx);
        return;
    }
    // The eaten letters return before the wrong one looks for a new place, so it keeps clear of
    // them too. With four letters and count 2, eating reference 3 brings back 0 and 1, sets count
    // to 0, moves letter 3 and costs one health.
    Reset_word();
    const Vector3 scale = letter->transform()->localScale();
    const Vector2 to = Element_To_Spawn_Pos(scale.x, letter);
    letter->transform()->SetPosition({to.x, to.y, 0});
    food.foodGridPosition = to;
    health -= 1;
    PlaySfx(wrongLetterSfx);
    SnakeGame_FoodBehavior::canGrow = false;
}

void SnakeGame_Game_Manager::Reset_word() {
    // With nothing eaten yet there is nothing to put back, and a wrong first letter is merely
    // moved by Eat.
    if (count <= 0) return;
    const float scale = board.HeadScale();
    for (int i = 0; i < count && i < static_cast<int>(letters_.size()); ++i)
        PlaceLetter(letters_[static_cast<size_t>(i)], i, scale);
    currentImageAmont = 0;
    count = 0;
}

// A hit costs one health in a level; in the infinite mode it takes twice the current frame time
// off the clock.
void SnakeGame_Game_Manager::Snake_Hit() {
    if (!isWin) return;
    if (Game_Over_Manager::isLevel)
        health -= 1;
    else
        timer -= 2 * Time::deltaTime();
    PlaySfx(snakeHitSfx);
}

void SnakeGame_Game_Manager::Obstacle_Hit(GameObject* obstacle) {
    if (Game_Over_Manager::isLevel) {
        health -= 1;
    } else {
        timer -= 2 * Time::deltaTime();
        if (Player) Show_Effect(Player->expotionEffect, obstacle->transform()->position());
    }
    Forget(spawnedObstacles, obstacle);
    PlaySfx(hitSfx);
    Destroy(obstacle);
}

void SnakeGame_Game_Manager::SpawnObstacle() {
    for (auto& go : spawnedObstacles)
        if (go) Destroy(go.get());
    spawnedObstacles.clear();
    if (!spriteMan || spriteMan->obstacles.empty()) return;
    const Prefab& obstacle = spriteMan->obstacles.front();
    const int n = Random::Range(1, 6);
    for (int i = 0; i < n; ++i) {
        GameObject* go = Instantiate(obstacle, spriteMan->obstacaleContainer
                                                   ? spriteMan->obstacaleContainer->transform()
                                                   : nullptr);
        // The new obstacle is not in spawnedObstacles yet, so its own starting position is not
        // counted as occupied.
        const Vector2 at = Element_To_Spawn_Pos(board.HeadScale());
        go->transform()->SetPosition({at.x, at.y, 0});
        spawnedObstacles.emplace_back(go);
    }
}

void SnakeGame_Game_Manager::SpawnNewLatter() {
    board = Snake_Board{SnakeGame_PlayerBehavior::x};
    const std::string& text =
        SnakeGame_Rules::arrayOfLetter[static_cast<size_t>(arrayOfLetterCounter)];
    // The reference stays 0 because Eat accepts a letter in the infinite mode without looking at
    // it.
    PlaceLetter(text, 0, board.HeadScale());
    if (letterTxt) letterTxt->text = text;
}

void SnakeGame_Game_Manager::Update() {
    const bool level = Game_Over_Manager::isLevel;
    currentTime += Time::deltaTime();
    // Finished words are noticed at this one-second beat, which leaves the uncovered picture in
    // view for a moment. After the third word wordCounter becomes 3 and no word follows; count
    // still equals the length, so the next beat makes it 4, and that ends the level as won.
    if (currentTime > targetTime) {
        targetTime += 1;
        if (level && count == static_cast<int>(letters_.size())) {
            ++wordCounter;
            if (wordCounter <= 2) ShowWord(wordCounter);
        }
    }
    if (level && isWin) {
        numberOfStars = SnakeGame_Rules::Stars_For(health);
        // Health is tested before the words, so a level that runs out of health is lost even if
        // its last word is complete.
        if (health < 1) {
            isWin = false;
            if (gameOverMang) gameOverMang->WinLoseLevelManager(false);
        } else if (wordCounter > 3) {
            isWin = false;
            if (gameOverMang) gameOverMang->WinLoseLevelManager(true, numberOfStars);
        }
    }
    // The picture is uncovered by the share of letters eaten, 2 of 4 giving 0.5. The test keeps a
    // word without letters from dividing by zero.
    if (wordPic && totalImageAmont > 0) wordPic->fillAmount = currentImageAmont / totalImageAmont;
    if (healthBarImg)
        healthBarImg->fillAmount = std::max(0.0f, health) / SnakeGame_Rules::maxHealth;
    if (!level && !SnakeGame_PlayerBehavior::isPaused && timer_Is_Running) {
        // The clock may drop below zero in this branch; the bar is held at 0 and the game ends on
        // the next frame. Clearing timer_Is_Running makes the score panel open just once.
        if (timer > 0) {
            timer -= Time::deltaTime();
            if (timerImg) timerImg->fillAmount = std::max(0.0f, timer) / SnakeGame_Rules::maxTime;
        } else {
            timer = 0;
            timer_Is_Running = false;
            isWin = false;
            if (gameOverMang) gameOverMang->In_Game_Score_Panel_Handler(total_Score);
        }
    }
}

void SnakeGame_Game_Manager::PlaySfx(const AudioClipPtr& clip) {
    Play_Game_Effect(audioSource, clip);
}

}  // namespace rubo
