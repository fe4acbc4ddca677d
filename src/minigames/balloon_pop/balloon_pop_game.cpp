/*
 * Plays a single board or an endless series of them, depending on Game_Over_Manager::isLevel.
 * Start deals the board; each accepted tap comes back as Pop or Mistake, which update the counters
 * and can end the run through Finish. Popping the last balloon wins a level, while in the endless
 * mode it deals the table's last entry again and score, mistakes and clock carry on. The level
 * table must be filled before Start, or nothing is dealt.
 */
#include "minigames/balloon_pop/balloon_pop_game.h"

#include <string>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

using namespace engine;

namespace {
// One picture on the board: a tap pops a balloon or counts a mistake.
class Balloon_Pop_Picture : public Behaviour {
public:
    Ref<Balloon_Pop_Game> game;
    bool isBalloon = false;
    void Tap() {
        if (!game || Game_Over_Manager::isOver || Time::timeScale() == 0) return;
        if (isBalloon)
            game->Pop(gameObject());
        else
            game->Mistake(gameObject());
    }
};
}  // namespace

void Balloon_Pop_Game::Start() {
    if (levels.empty()) return;
    const size_t index = static_cast<size_t>(std::max(0, Game_Over_Manager::levelIndex));
    // An index below 0 plays the first level and one past the end the last: with three levels,
    // index 7 gives levels[2].
    Deal(Game_Over_Manager::isLevel ? levels[std::min(index, levels.size() - 1)] : levels.back());
    if (timerTxt) timerTxt->gameObject()->SetActive(!Game_Over_Manager::isLevel);
    ShowCounters();
}

void Balloon_Pop_Game::Update() {
    if (Game_Over_Manager::isLevel || Game_Over_Manager::isOver || levels.empty()) return;
    timeLeft_ -= Time::deltaTime();
    ShowCounters();
    if (timeLeft_ <= 0) Finish(true);
}

void Balloon_Pop_Game::Deal(const Balloon_Level& level) {
    if (!board) return;
    // Going from the last child down keeps the remaining indices valid even if a destroyed child
    // leaves the list at once.
    for (int i = static_cast<int>(board->transform()->childCount()) - 1; i >= 0; --i)
        engine::Destroy(board->transform()->GetChild(i)->gameObject());
    const auto slots = Balloon_Pop_Rules::Board_Slots(level.balloons + level.others);
    for (size_t i = 0; i < slots.size(); ++i) {
        // The slots arrive shuffled, so giving the first ones to the balloons still scatters them.
        // With 3 balloons, i = 4 is the other picture numbered 1.
        const bool balloon = static_cast<int>(i) < level.balloons;
        const int n = balloon ? static_cast<int>(i) : static_cast<int>(i) - level.balloons;
        std::shared_ptr<Sprite> sprite =
            balloon ? balloonSprite
                    : (otherSprites.empty()
                           ? nullptr
                           : otherSprites[static_cast<size_t>(n) % otherSprites.size()]);
        Button* b = ui::MakeButton(board.get(), (balloon ? "Balloon" : "Other") + std::to_string(n),
                                   sprite, slots[i], {240, 240});
        auto* picture = b->gameObject()->AddComponent<Balloon_Pop_Picture>();
        picture->game = this;
        picture->isBalloon = balloon;
        b->onClick.AddPersistentListener(picture, &Balloon_Pop_Picture::Tap);
    }
    // The board has ten slots at most, so this count can reach zero only for levels within the
    // limit that Parse_Levels enforces.
    balloonsLeft = level.balloons;
}

void Balloon_Pop_Game::Pop(GameObject* balloon) {
    PlaySfx(popSFX);
    engine::Destroy(balloon);
    --balloonsLeft;
    ++score;
    ShowCounters();
    if (balloonsLeft > 0) return;
    if (Game_Over_Manager::isLevel)
        Finish(true);
    else
        Deal(levels.back());
}

void Balloon_Pop_Game::Mistake(GameObject* picture) {
    PlaySfx(mistakeSFX);
    ++mistakes;
    if (auto* img = picture->GetComponent<Image>()) img->color = Color{1, 1, 1, 0.35f};
    // A disabled picture cannot cost a second mistake.
    if (auto* btn = picture->GetComponent<Button>()) btn->interactable = false;
    ShowCounters();
    if (mistakes >= Balloon_Pop_Rules::MISTAKES_TO_LOSE) Finish(false);
}

void Balloon_Pop_Game::Finish(bool isWin) {
    if (!gameOverMan) return;
    // The endless mode has no win or loss: isWin is ignored and the score is handed over.
    if (!Game_Over_Manager::isLevel) {
        gameOverMan->In_Game_Score_Panel_Handler(score);
        return;
    }
    if (isWin)
        gameOverMan->WinLoseLevelManager(true, Balloon_Pop_Rules::Stars_For(mistakes));
    else
        gameOverMan->WinLoseLevelManager(false);
}

void Balloon_Pop_Game::ShowCounters() {
    if (scoreTxt) scoreTxt->text = std::to_string(score);
    if (mistakesTxt) {
        std::string hearts;
        for (int i = mistakes; i < Balloon_Pop_Rules::MISTAKES_TO_LOSE; ++i) hearts += "❤️";
        mistakesTxt->text = hearts;
    }
    // Adding 0.999 before the cut rounds up: 29.2 shows 30 and 0.5 shows 1, while a negative rest
    // shows 0.
    if (timerTxt)
        timerTxt->text = std::to_string(static_cast<int>(std::max(0.0f, timeLeft_) + 0.999f));
}

void Balloon_Pop_Game::PlaySfx(const AudioClipPtr& clip) {
    Play_Game_Effect(effects, clip);
}

}  // namespace rubo
