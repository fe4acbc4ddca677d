/*
 * Runs the sound game as a loop of coroutines gated by flags. Play_Question plays the sounds and
 * lays out the cards; a pressed card claims the question through Take_Answer and reports to
 * Check_Answer from its own Update. Check_Answer settles score and lives and raises Spawn, and the
 * manager's Update then either ends the game or starts Between_Questions, which fills the next
 * question and plays it. Pictures, sounds and cards share bank indexes, so an answer is right when
 * two indexes match. Fill_Question has to run before Play_Question, which uses the lists it fills.
 */
#include "minigames/guess_the_sound/guess_the_sound_game.h"

#include <algorithm>
#include <cmath>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "minigames/guess_the_sound/guess_the_sound_menu.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

using namespace engine;
using Rules = Guess_The_Sound_Rules;
using Menu = game_trainee_guessthesounds_MenuManager;

namespace {
constexpr float kTurnSpeed = 180;  // degrees a second
constexpr float kCardSize = 250;
constexpr float kCardGap = 60;
const Color kDarkFace{0, 0, 0, 100.0f / 255};
const Color kLightFace{1, 1, 1, 100.0f / 255};
}  // namespace

// ---- covered card ----

void game_trainee_guessthesounds_HidenImage::ShowAngle() {
    // The card is drawn flat: its turn shows as its width narrowing to the edge and back.
    const Vector3 s = transform()->localScale();
    // The cosine gives full width at 0 and 180 degrees and half at 60; the floor of 0.02 keeps the
    // width from reaching zero at 90.
    const float width = std::max(0.02f, std::fabs(std::cos(angle_ * 3.14159265f / 180)));
    transform()->SetLocalScale({width, s.y, s.z});
}

// Starts from the current angle_, so an interrupted turn continues from where the card stands. A
// whole turn takes about a second.
Routine game_trainee_guessthesounds_HidenImage::Turn(bool toAnswer) {
    for (;;) {
        co_await NextFrame();
        angle_ += (toAnswer ? 1 : -1) * kTurnSpeed * Time::deltaTime();
        if (HidenImage) {
            // The face changes just past 90 degrees, where the card is narrowest and the swap
            // shows least.
            if (toAnswer && angle_ > 90) {
                HidenImage->sprite = _mySprite;
                HidenImage->color = Color::white();
            } else if (!toAnswer && angle_ < 90 && gameMan) {
                HidenImage->sprite = gameMan->baffel;
                HidenImage->color = kDarkFace;
            }
        }
        // Frame steps seldom land exactly on the end angle (3 degrees each at 60 frames a second),
        // so the loop stops close to it and the angle is then set exactly.
        if (toAnswer ? angle_ > 178 : angle_ < 5) break;
        ShowAngle();
    }
    angle_ = toAnswer ? 180 : 0;
    ShowAngle();
}

void game_trainee_guessthesounds_HidenImage::Reveal(std::shared_ptr<Sprite> sprite) {
    _mySprite = std::move(sprite);
    // A running turn is stopped first: two at once would push angle_ in opposite directions.
    StopCoroutine(turning_);
    turning_ = StartCoroutine(Turn(true));
}

void game_trainee_guessthesounds_HidenImage::Cover() {
    StopCoroutine(turning_);
    turning_ = StartCoroutine(Turn(false));
}

// ---- card ----

void game_trainee_guessthesounds_Cards::Answer_Btn() {
    // Presses count for nothing once the game is over or while the time scale is zero.
    if (!_gameMan || Game_Over_Manager::isOver || Time::timeScale() == 0) return;
    if (_gameMan->Take_Answer()) _checkAnswer = true;
}

// The flag is cleared before the check, so one press leads to one Check_Answer.
void game_trainee_guessthesounds_Cards::Update() {
    if (!_checkAnswer) return;
    _checkAnswer = false;
    if (_gameMan) _gameMan->Check_Answer(this);
}

// ---- game ----

void game_trainee_guessthesounds_GameManager::Start() {
    _lvlCounter = 0;
    // Lives run down past zero: 2, 1 and 0 are the three lives, and -1 loses the game.
    _health = _maxHealth = 2;
    if (Game_Over_Manager::isLevel) {
        NumberOfEmelentsInLevel = Rules::Distractors_For_Level(Game_Over_Manager::levelIndex);
        // Each level starts at its own place in the bank: level index 2 begins at twice
        // ENTRIES_PER_LEVEL, and later questions take the entries that follow.
        _indexOfTheRightAnswer = Rules::ENTRIES_PER_LEVEL *
                                 std::clamp(Game_Over_Manager::levelIndex, 0, Rules::LEVELS - 1);
    } else {
        NumberOfEmelentsInLevel = 1;
        _totalScore = 0;
    }
    if (_scoretxt) {
        _scoretxt->gameObject()->SetActive(!Game_Over_Manager::isLevel);
        _scoretxt->text.assign(1, '0');  // GCC 12 sees a false overlap in "0"
    }
    _numberOfEllemnts = NumberOfEmelentsInLevel;
    _timer = time;
    if (timerImg) timerImg->fillAmount = 1;
    if (hidenImg) {
        hidenImg->sprite = baffel;
        hidenImg->color = kDarkFace;
    }
    const bool tutorial = Menu::isTutorial;
    if (tutorialContainer) tutorialContainer->SetActive(tutorial);
    if (tutorialPanel) tutorialPanel->SetActive(tutorial);
    // A guided visit stops here; its question starts from NextBtn.
    if (tutorial || listOfSprites.empty()) return;
    Fill_Question();
    StartCoroutine(Play_Question(firstQuestionDelay));
}

void game_trainee_guessthesounds_GameManager::NextBtn() {
    // Repeated presses must not start a second question while sounds play or cards are up.
    if (!Menu::isTutorial || questionUnderWay_ || !_lisOfcards.empty()) return;
    if (tutorialContainer) tutorialContainer->SetActive(false);
    Fill_Question();
    StartCoroutine(Play_Question(0.5f));
}

void game_trainee_guessthesounds_GameManager::Stop_Tutorial() {
    Menu::isTutorial = false;
    Menu::canContinue = false;
    if (tutorialPanel) tutorialPanel->SetActive(false);
    if (tutorialContainer) tutorialContainer->SetActive(false);
}

void game_trainee_guessthesounds_GameManager::Fill_Question() {
    // The shorter list sets the bank's size, so an index below it is valid in both lists.
    const int bank = static_cast<int>(std::min(listOfSprites.size(), listOfAudioClips.size()));
    if (bank == 0) return;
    // Levels ask the bank in order, wrapping at its end; the infinite mode replaces this with a
    // random entry not asked lately.
    int answer = _indexOfTheRightAnswer % bank;
    if (!Game_Over_Manager::isLevel) answer = Rules::Draw_Infinite_Answer(bank, _ListOfRightIndex);
    question_ = Rules::Fill_Question(bank, answer, _numberOfEllemnts);
    _listOfIndexes.clear();
    _listOfSpritesInThePhase.clear();
    _listOfAudioClipsInThePhase.clear();
    for (int p : question_.pictures) {
        _listOfIndexes.push_back(p);
        _listOfSpritesInThePhase.push_back(listOfSprites[static_cast<size_t>(p)]);
    }
    for (int s : question_.sounds)
        _listOfAudioClipsInThePhase.push_back(listOfAudioClips[static_cast<size_t>(s)]);
}

// Sounds come first, then a pause, then the cards. playSfx stays false until the end, so the
// replay button can't disturb the sequence.
Routine game_trainee_guessthesounds_GameManager::Play_Question(float delay) {
    questionUnderWay_ = true;
    playSfx = false;
    if (hidenImg) {
        hidenImg->sprite = baffel;
        hidenImg->color = kDarkFace;
    }
    if (delay > 0) co_await WaitForSeconds(delay);
    // Drawn from a copy, removing each clip once played: every sound is heard once, in random
    // order.
    std::vector<AudioClipPtr> left = _listOfAudioClipsInThePhase;
    while (!left.empty()) {
        const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())));
        if (_audioSource) {
            _audioSource->clip = left[i];
            _audioSource->Play();
        }
        co_await WaitForSeconds(timeBettwenAudioClips);
        // Cuts off a clip longer than the gap, so sounds don't run into each other.
        if (_audioSource) _audioSource->Stop();
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
    co_await WaitForSeconds(timeBeforeSpawn);
    questionUnderWay_ = false;
    // The clock starts only now, so listening costs no time.
    _timerIsRunning = true;
    if (hidenImg) {
        hidenImg->sprite = equationMark;
        hidenImg->color = kLightFace;
    }
    Lay_Out_Cards();
    playSfx = true;
}

void game_trainee_guessthesounds_GameManager::Lay_Out_Cards() {
    if (!btnPrefab || !panel) return;
    std::vector<int> left = _listOfIndexes;
    const int n = static_cast<int>(left.size());
    // From here the field counts all pictures, the answer included; Between_Questions sets it back
    // to the number of distractors.
    _numberOfEllemnts = n;
    for (int k = 0; k < n; ++k) {
        const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())));
        const int index = left[i];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        GameObject* go = Instantiate(btnPrefab.get(), panel->transform());
        const std::string name = static_cast<size_t>(index) < entryNames.size()
                                     ? entryNames[static_cast<size_t>(index)]
                                     : std::to_string(index);
        go->SetName("Card_" + name);
        // Centres the row and fills it from right to left in steps of 310: three cards stand at
        // 310, 0 and -310.
        go->rectTransform()->anchoredPosition = {
            (static_cast<float>(n - 1) / 2 - static_cast<float>(k)) * (kCardSize + kCardGap), 0};
        auto* card = go->GetComponent<game_trainee_guessthesounds_Cards>();
        if (card) {
            card->_myIndex = index;
            card->_mySprite = listOfSprites[static_cast<size_t>(index)];
            if (card->myImage) card->myImage->sprite = card->_mySprite;
            card->_gameMan = this;
            card->gameOverMan = gameOverMan;
            if (auto* b = go->GetComponent<Button>())
                b->onClick.AddListener([card] { card->Answer_Btn(); });
        }
        go->SetActive(true);
        _lisOfcards.emplace_back(go);
        if (Menu::isTutorial && index == question_.answer) StartCoroutine(Ring(go));
    }
    // Answers open only once the cards are laid out; until then Take_Answer refuses.
    answerTaken_ = false;
}

Routine game_trainee_guessthesounds_GameManager::Ring(GameObject* card) {
    Ref<GameObject> target(card);
    // The card may be gone after the wait, so it is looked up again through the Ref before use.
    co_await NextFrame();
    if (!target || !card->GetComponent<game_trainee_guessthesounds_Cards>()) co_return;
    auto* c = card->GetComponent<game_trainee_guessthesounds_Cards>();
    if (!c->circle) co_return;
    GameObject* ring = Instantiate(c->circle.get(), card->transform());
    ring->SetName("Ring");
    ring->transform()->SetAsFirstSibling();
    ring->SetActive(true);
}

void game_trainee_guessthesounds_GameManager::Remove_Cards() {
    for (auto& card : _lisOfcards)
        if (card) engine::Destroy(card.get());
    _lisOfcards.clear();
}

bool game_trainee_guessthesounds_GameManager::Take_Answer() {
    // The first press closes the question, so a second card pressed before the check runs is
    // ignored.
    if (answerTaken_ || _endGame) return false;
    answerTaken_ = true;
    return true;
}

void game_trainee_guessthesounds_GameManager::Check_Answer(
    game_trainee_guessthesounds_Cards* card) {
    if (!card || _endGame) return;
    playSfx = false;
    if (hiden && static_cast<size_t>(question_.answer) < listOfSprites.size())
        hiden->Reveal(listOfSprites[static_cast<size_t>(question_.answer)]);
    const bool isRight = card->_myIndex == question_.answer;
    if (isRight) {
        if (answerImg) answerImg->sprite = right;
        if (!Game_Over_Manager::isLevel) {
            // Points are taken from the time left, so this must come before the clock is refilled.
            // A right answer also restores all lives, so only wrong answers in a row can use them
            // up.
            _score = static_cast<float>(Rules::Points_For(_timer, time));
            _totalScore += _score;
            if (_scoretxt) _scoretxt->text = std::to_string(static_cast<int>(_totalScore));
            _timer = time;
            _health = _maxHealth;
        }
        Play_Game_Effect(effects, rightSfx);
    } else {
        Play_Game_Effect(effects, wrongSfx);
        if (answerImg) answerImg->sprite = wrong;
        _health -= 1;
    }
    if (Menu::isTutorial) {
        // A guided question replayed from the menu ends here and goes home. On the first visit
        // play goes on, and the question counts as the level's first.
        if (!Menu::canContinue) {
            Menu::isTutorial = false;
            _endGame = true;
            _timerIsRunning = false;
            if (gameOverMan) gameOverMan->HomeBtn();
            return;
        }
        Stop_Tutorial();
    }
    _timerIsRunning = false;
    ++_lvlCounter;
    ++answersSinceRaise_;
    // Only a request: Update checks for the end of the game before it acts on this.
    Spawn = true;
}

Routine game_trainee_guessthesounds_GameManager::Between_Questions() {
    Remove_Cards();
    if (answerPanel) answerPanel->SetActive(true);
    // Two seconds show the answer; the third lets the card turn back, which takes just under a
    // second, before the next question.
    co_await WaitForSeconds(2);
    if (hiden) hiden->Cover();
    co_await WaitForSeconds(1);
    if (answerPanel) answerPanel->SetActive(false);
    if (_endGame) co_return;
    // Laying out the cards left the picture count here. Without this reset each question would
    // gain a distractor.
    _numberOfEllemnts = NumberOfEmelentsInLevel;
    // Sounds follow each other faster with each question, until the gap is down to about a second.
    if (timeBettwenAudioClips > 1) timeBettwenAudioClips -= 0.1f;
    ++_indexOfTheRightAnswer;
    Fill_Question();
    StartCoroutine(Play_Question(0));
}

void game_trainee_guessthesounds_GameManager::Play_Rigth_Sound() {
    if (!playSfx || answerTaken_) return;
    StartCoroutine(Replay());
}

// The replay ends within two seconds of any answer, before the three seconds of Between_Questions
// are over. A longer wait here could stop the next question's sounds.
Routine game_trainee_guessthesounds_GameManager::Replay() {
    playSfx = false;
    if (_audioSource && static_cast<size_t>(question_.answer) < listOfAudioClips.size()) {
        _audioSource->clip = listOfAudioClips[static_cast<size_t>(question_.answer)];
        _audioSource->Play();
    }
    co_await WaitForSeconds(2);
    if (_audioSource) _audioSource->Stop();
    // Stays off if a card was pressed meanwhile; the next question turns it on again.
    playSfx = !answerTaken_;
}

void game_trainee_guessthesounds_GameManager::End(bool lost) {
    _endGame = true;
    _timerIsRunning = false;
    if (!gameOverMan) return;
    if (!Game_Over_Manager::isLevel)
        gameOverMan->In_Game_Score_Panel_Handler(static_cast<int>(_totalScore));
    else if (lost)
        gameOverMan->WinLoseLevelManager(false);
    else
        gameOverMan->WinLoseLevelManager(true, Rules::Stars_For(_health));
}

void game_trainee_guessthesounds_GameManager::Update() {
    const float dt = Time::deltaTime();
    if (_timerIsRunning) {
        _timer = std::max(0.0f, _timer - dt);
        if (_timer <= 0) _timerIsRunning = false;
    }
    if (timerImg) timerImg->fillAmount = time > 0 ? _timer / time : 0;
    // Eases towards the share of lives left: _health 2, 1, 0 and -1 give 1, 2/3, 1/3 and 0.
    if (healthImg)
        healthImg->fillAmount =
            Mathf::Lerp(healthImg->fillAmount, (std::max(_health, -1.0f) + 1) / (_maxHealth + 1),
                        dt * _progressSpeed);
    // The infinite mode gets harder once. After two answers the raise comes while the third
    // question, already filled, is playing, so the fourth is the first with two distractors.
    if (!Game_Over_Manager::isLevel && questionUnderWay_ && NumberOfEmelentsInLevel == 1 &&
        answersSinceRaise_ > 1) {
        ++NumberOfEmelentsInLevel;
        answersSinceRaise_ = 0;
    }
    if (_endGame || Game_Over_Manager::isOver) return;
    // Losing is tested first: with numberOfSoundsInTheLvl at 2, three wrong answers give _health
    // -1 and _lvlCounter 3, which meets both endings. The counter must exceed the number, so 2
    // means three questions.
    if (_timer <= 0 || _health < 0) {
        End(true);
    } else if (Game_Over_Manager::isLevel && _lvlCounter > numberOfSoundsInTheLvl) {
        End(false);
    } else if (Spawn) {
        Spawn = false;
        StartCoroutine(Between_Questions());
    }
}

}  // namespace rubo
