/*
 * Alternates between playing a melody and taking it back from the player. Level_Manager picks the
 * melody and the length of its first part, then Auto_Compose plays that part in a coroutine and
 * opens canCompose at its end. A tap enters through the tile's Press_Me, goes to Check_My_Tile,
 * and the rules' verdict decides whether to replay, lengthen, win or end the run. The manager is
 * itself the play state that the rules change, so counters and messages are refreshed after each
 * verdict.
 */
#include "minigames/melody_memory/melody_memory_game.h"

#include <algorithm>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

void Game_000230_Game_Manager::Start() {
    Level_Manager();
}

void Game_000230_Game_Manager::Level_Manager() {
    if (musicSource) musicSource->volume = 0;
    const bool infinite = !Game_Over_Manager::isLevel;
    if (scorePanel) scorePanel->SetActive(infinite);
    if (helpBtn) helpBtn->SetActive(!infinite);
    composition.clear();
    if (infinite) {
        // Set before the call below, which reads it as the number of notes to add; the run so
        // starts from a single note.
        amountOfIncrementByComposition = 1;
        Generate_Composition();
    } else {
        // A negative index becomes 0 first, as the unsigned conversion would otherwise make it
        // huge and select free play. With 10 melodies, index 10 is the first free one.
        const size_t index = static_cast<size_t>(std::max(0, Game_Over_Manager::levelIndex));
        freeMode = index >= levels.size();
        if (!freeMode) {
            composition = levels[index].composition;
            amountOfIncrementByComposition = levels[index].amountOfIncrementByComposition;
        }
    }
    // The first part is one step long: "123456" with step 2 is asked for as 2, then 4, then 6
    // notes.
    targetComposeIndex = amountOfIncrementByComposition;
    Show_Counters();
    if (freeMode) {
        canCompose = true;
        Show_Message(freePlayTxt.get());
        for (auto& star : starIcons)
            if (star) star->SetActive(false);
    } else {
        Auto_Compose();
    }
}

void Game_000230_Game_Manager::Generate_Composition() {
    Melody_Memory_Rules::Generate_Composition(*this, static_cast<int>(btnTiles.size()));
}

void Game_000230_Game_Manager::Auto_Compose() {
    reachedComposeIndex = 0;
    canCompose = false;
    // Two playbacks at once would mix their notes, and the earlier one would open canCompose while
    // the later still plays.
    if (composing_) StopCoroutine(composing_);
    if (!composition.empty()) composing_ = StartCoroutine(Auto_Compose_Routine());
}

bool Game_000230_Game_Manager::Help_Open() const {
    return howToPlayPanel && howToPlayPanel->activeInHierarchy();
}

Routine Game_000230_Game_Manager::Auto_Compose_Routine() {
    // This second leaves the previous verdict's message readable before the next one replaces it.
    co_await WaitForSeconds(1);
    Show_Message(memorizeTheComposition.get());
    co_await WaitForSeconds(listenVoiceSeconds);
    const int notes = std::min(targetComposeIndex, static_cast<int32_t>(composition.size()));
    for (int i = 0; i < notes; ++i) {
        while (Help_Open()) co_await NextFrame();
        // The digits count from 1 and the tiles from 0, so '3' presses btnTiles[2].
        const size_t tile = static_cast<size_t>(composition[static_cast<size_t>(i)] - '1');
        if (tile < btnTiles.size() && btnTiles[tile]) btnTiles[tile]->Press_Me_Bot();
        co_await WaitForSeconds(1);
    }
    co_await WaitForSeconds(0.5f);
    while (Help_Open()) co_await NextFrame();
    Show_Message(playTheComposition.get());
    canCompose = true;
}

bool Game_000230_Game_Manager::Check_My_Tile(int16_t index) {
    const bool level = Game_Over_Manager::isLevel;
    // The rules have already updated stars, score and target here, so a replay started below uses
    // the new target; after a wrong note the target is unchanged and the same part returns.
    const Game_000230_Note note = Melody_Memory_Rules::Check_My_Tile(*this, level, index);
    Show_Counters();
    switch (note) {
        case Game_000230_Note::Wrong:
            Show_Message(youSuckTxt.get());
            Auto_Compose();
            return false;
        case Game_000230_Note::Run_Over:
            Show_Message(youSuckTxt.get());
            if (gameOverMan) gameOverMan->In_Game_Score_Panel_Handler(score);
            return false;
        case Game_000230_Note::Won:
            if (gameOverMan) gameOverMan->WinLoseLevelManager(true, starsOwned);
            break;
        case Game_000230_Note::Step_Done:
            Auto_Compose();
            break;
        case Game_000230_Note::Right:
            break;
    }
    // Won and Step_Done also get here, so the tile that finishes a part still shows as right. Free
    // play keeps its own message.
    if (!freeMode) Show_Message(continueTxt.get());
    return true;
}

void Game_000230_Game_Manager::Show_Message(GameObject* shown) {
    for (GameObject* m : {memorizeTheComposition.get(), playTheComposition.get(), continueTxt.get(),
                          youSuckTxt.get(), freePlayTxt.get()})
        if (m && m != shown) m->SetActive(false);
    if (shown) shown->SetActive(true);
}

void Game_000230_Game_Manager::Show_Counters() {
    if (scoreValueTxt) scoreValueTxt->text = std::to_string(score);
    for (size_t i = 0; i < starIcons.size(); ++i)
        if (starIcons[i]) starIcons[i]->SetActive(!freeMode && i < starsOwned);
}

void Game_000230_Piano_Tile_Btn::Press_Me() {
    // Taps during playback stop here because canCompose is false; Press_Me_Bot skips this test, as
    // it runs in just that phase.
    if (!gameMan || !gameMan->canCompose || Game_Over_Manager::isOver || Time::timeScale() == 0)
        return;
    if (gameMan->Check_My_Tile(myIndex))
        Play(myTileBip, Game_000230_Animation_Names::TILE_PRESSED_RIGHT_ANIM);
    else if (!Game_Over_Manager::isOver)  // the run's end has its own panel and sound
        Play(errorSFX, Game_000230_Animation_Names::TILE_PRESSED_WRONG_ANIM);
}

void Game_000230_Piano_Tile_Btn::Press_Me_Bot() {
    Play(myTileBip, Game_000230_Animation_Names::TILE_PRESSED_ANIM);
}

void Game_000230_Piano_Tile_Btn::Play(const AudioClipPtr& clip, const std::string& state) {
    Play_Game_Effect(myAudioSource, clip);
    // Starting at time 0 restarts the state, so a repeated note such as "11" shows as two presses.
    if (myAnim) myAnim->Play(state, -1, 0);
}

}  // namespace rubo
