#include "minigames/framework/per_game_result_managers.h"

#include "content/bundle_handler.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_results.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "shell/constants.h"

namespace rubo {

using engine::PlayerPrefs;

namespace {
bool StartedFromMap() {
    return PlayerPrefs::GetInt(Constants::DLC_IS_OPEN_FROM_MAP, 0) != 0;
}
}  // namespace

// Games keyed by their level id and level (the shared keys of older versions adopted by
// their menus, Game_Results::AdoptSharedLevelKeys).

template <class Self>
std::string Unnamed_Result_Manager<Self>::StarsKey() const {
    if (!this->levelMapGameName.empty())
        return Game_Results::StarsKey(this->levelMapGameName, Level());
    return Game_Results::GAME_DATA_KEY + std::to_string(Level());
}

template <class Self>
void Unnamed_Result_Manager<Self>::WinLoseLevelManager(bool isWin, int starsCount) {
    // The base call comes first because it stores the stars that the rating in
    // Set_Level_As_Finished reads back.
    Result_Manager::WinLoseLevelManager(isWin, starsCount);
    if (StartedFromMap() && !this->levelMapGameName.empty()) Set_Level_As_Finished();
}

template <class Self>
void Unnamed_Result_Manager<Self>::Set_Level_As_Finished() {
    Game_Results::SetLevelAsFinished(this->levelMapGameName, Level());
}

// The template bodies are visible only in this .cpp, so a further manager that uses them needs its
// own line here or it will not link.
template class Unnamed_Result_Manager<Draw_Letter_Game_Over_Manager>;
template class Unnamed_Result_Manager<Memory_Game_GameOver_Manager>;

void Draw_Letter_Game_Over_Manager::Awake() {
    Reset_Statics_With_Engine(&ResetSwitches);
}
void Draw_Letter_Game_Over_Manager::RetryLevel() {
    LoadScene(PLAY_SCENE);
}
void Draw_Letter_Game_Over_Manager::NextLevel() {
    // The index moves before the load, so the play scene already finds the new letter when it
    // starts.
    if (gameLevelIndex) ++*gameLevelIndex;
    LoadScene(PLAY_SCENE);
}
void Draw_Letter_Game_Over_Manager::Quit() {
    LoadScene(MENU_SCENE);
}

void Add_Result_Manager_Return_Paths() {
    GameSelect_AssetBundleHandler::Add_Return_Path_Field(
        &Memory_Game_GameOver_Manager::gameSlectorScenePath);
    GameSelect_AssetBundleHandler::Add_Return_Path_Field(
        &Flags_Game_GameOver_Manager::mainGameSelectorGamePath);
}

void Memory_Game_GameOver_Manager::Awake() {
    // A lambda without captures becomes the same function pointer at each Awake, so it too is
    // registered only once.
    Reset_Statics_With_Engine([] {
        ResetSwitches();
        gameSlectorScenePath.clear();
    });
}
void Memory_Game_GameOver_Manager::RetryLevel() {
    ReloadActiveScene();
}
void Memory_Game_GameOver_Manager::NextLevel() {
    if (gameLevelIndex) ++*gameLevelIndex;
    ReloadActiveScene();
}
void Memory_Game_GameOver_Manager::Quit() {
    LoadScene(MENU_SCENE);
}
void Memory_Game_GameOver_Manager::Quit_Game_Btn() {
    LoadScene(gameSlectorScenePath.empty() ? Content_Return_Scene() : gameSlectorScenePath);
}

// The flags game's own scenes.

Flags_Game_GameOver_Manager::Flags_Game_GameOver_Manager() {
    openFromZeroSpeed = 2;
}
void Flags_Game_GameOver_Manager::ResetStatics() {
    ResetSwitches();
    mainGameSelectorGamePath.clear();
    countryIndex = 0;
    levelPhase = 0;
}
void Flags_Game_GameOver_Manager::Awake() {
    Reset_Statics_With_Engine(&ResetStatics);
}
void Flags_Game_GameOver_Manager::Start() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    Result_Manager::Start();
}
// The key names the country but not the phase. StoresStars lets only phase 2 write it, so a
// country's stars come from its last phase alone.
std::string Flags_Game_GameOver_Manager::StarsKey() const {
    return Game_Results::GAME_DATA_KEY + std::to_string(countryIndex);
}
void Flags_Game_GameOver_Manager::RetryLevel() {
    // A retry replays the country from its first phase, whichever phase was reached.
    levelPhase = 0;
    LoadScene(PLAY_SCENE);
}
void Flags_Game_GameOver_Manager::NextLevel() {
    // Country 4 at phase 0 goes to phase 1, then phase 2, then to country 5 at phase 0.
    if (levelPhase == 2) {
        levelPhase = 0;
        ++countryIndex;
    } else {
        ++levelPhase;
    }
    LoadScene(PLAY_SCENE);
}
void Flags_Game_GameOver_Manager::Quit() {
    LoadScene(MENU_SCENE);
}
void Flags_Game_GameOver_Manager::QuitToGameSelect() {
    LoadScene(mainGameSelectorGamePath.empty() ? Content_Return_Scene() : mainGameSelectorGamePath);
}
void Flags_Game_GameOver_Manager::HowToPlayBtn(const std::string& text) {
    // Without a helpTxt the panel still opens, with its text left as it was.
    if (helpTxt) helpTxt->text = text;
    HowToPlayBtn();
}

// Games with inner levels.

template <class Self>
std::string Inner_Levels_Result_Manager<Self>::StarsKey() const {
    return Game_Results::StarsKey(this->levelMapGameName, innerLevelReached);
}

template <class Self>
void Inner_Levels_Result_Manager<Self>::WinLoseLevelManager(bool isWin, int starsCount,
                                                            int innerLevel) {
    // Set before the call below, because StarsKey() reads it when the stars are saved. The value
    // must lie in 0 to 255: 256 would become 0 and share that level's key.
    innerLevelReached = static_cast<uint8_t>(innerLevel);
    // This call is virtual, so an override such as that of Game_160_Game_Over_Manager also runs
    // for the form with an inner level.
    this->WinLoseLevelManager(isWin, starsCount);
}

template <class Self>
void Inner_Levels_Result_Manager<Self>::Set_Level_As_Finished() {
    Game_Results::SetLevelAsFinished(this->levelMapGameName, innerLevelReached);
}

template <class Self>
void Inner_Levels_Result_Manager<Self>::RetryLevel() {
    Result_Manager::ReloadActiveScene();
}

template <class Self>
void Inner_Levels_Result_Manager<Self>::Quit() {
    Result_Manager::LoadScene(Content_Return_Scene());
}

template class Inner_Levels_Result_Manager<Game_110_Game_Over_Manager>;
template class Inner_Levels_Result_Manager<Game_160_Game_Over_Manager>;

Game_110_Game_Over_Manager::Game_110_Game_Over_Manager() {
    playsResultSounds = true;
}
void Game_110_Game_Over_Manager::Awake() {
    Reset_Statics_With_Engine(&ResetSwitches);
}
void Game_110_Game_Over_Manager::NextLevel() {
    // Until the last inner level is reached, going on is just a reload; no index is moved here. On
    // the last one the finish is recorded before the scene is left.
    if (!isReachedLastLevel) {
        RetryLevel();
        return;
    }
    Set_Level_As_Finished();
    Quit();
}

Game_160_Game_Over_Manager::Game_160_Game_Over_Manager() {
    playsResultSounds = true;
    starsFormShowsOutcome = true;
    // With starsFormShowsOutcome alone StoresStars would refuse a loss. This flag lets it through,
    // so a loss shows the failure side and still saves its stars.
    storesStarsOnLoss = true;
}
void Game_160_Game_Over_Manager::Awake() {
    Reset_Statics_With_Engine(&ResetSwitches);
}
void Game_160_Game_Over_Manager::Start() {
    Result_Manager::Start();
    // musicOn outlives the scene, so the new scene's source has to be brought in line with it.
    if (musicSource) musicSource->mute = !musicOn;
}
void Game_160_Game_Over_Manager::WinLoseLevelManager(bool isWin, int starsCount) {
    Result_Manager::WinLoseLevelManager(isWin, starsCount);
    // On a loss this is switched off only after the base has saved the stars and started their
    // sequence.
    if (starsContainer) starsContainer->SetActive(isWin);
}
void Game_160_Game_Over_Manager::NextLevel() {
    // Runs before the reload so that its changes are in place when the scene starts again, and
    // runs on the last level too.
    if (Current_Level_Incrementor) Current_Level_Incrementor();
    if (!isReachedLastLevel) {
        RetryLevel();
        return;
    }
    Set_Level_As_Finished();
    LoadScene(Constants::SCENE_MAIN_MENU);
}
void Game_160_Game_Over_Manager::MusicBtn() {
    Result_Manager::MusicBtn();
    if (musicSource) musicSource->mute = !musicOn;
}

// Quizzes.

Quiz_Game_Over_Manager::Quiz_Game_Over_Manager() {
    playsResultSounds = true;
    starsFormShowsOutcome = true;
}
void Quiz_Game_Over_Manager::Awake() {
    Reset_Statics_With_Engine(&ResetSwitches);
}
void Quiz_Game_Over_Manager::Start() {
    // The stored setting must be read before the base Start, which picks the music button's sprite
    // from musicOn. An absent setting counts as on.
    musicOn = PlayerPrefs::GetInt(Constants::SOUND_ENABLED, 1) == 1;
    Result_Manager::Start();
    ApplyMusic();
}
std::string Quiz_Game_Over_Manager::StarsKey() const {
    return Game_Results::GAME_DATA_KEY + levelMapGameName;
}
void Quiz_Game_Over_Manager::RetryLevel() {
    ReloadActiveScene();
}
void Quiz_Game_Over_Manager::NextLevel() {
    // Without this guard a second press before the reload would skip a quiz, going from 3 to 5.
    // The flag is a plain member, so the reloaded scene's manager starts with it false.
    if (isButtonSupposedToClickOnce) return;
    isButtonSupposedToClickOnce = true;
    if (currentLevelIndex) ++*currentLevelIndex;
    ReloadActiveScene();
}
void Quiz_Game_Over_Manager::Quit() {
    // The index is process-wide, so without this the next visit would begin at the quiz that was
    // left.
    if (currentLevelIndex) *currentLevelIndex = 0;
    LoadScene(Content_Return_Scene());
}
void Quiz_Game_Over_Manager::MusicBtn() {
    Result_Manager::MusicBtn();
    PlayerPrefs::SetInt(Constants::SOUND_ENABLED, musicOn ? 1 : 0);
    ApplyMusic();
}
void Quiz_Game_Over_Manager::ApplyMusic() {
    // The player is looked up by name at each call, since the manager holds no reference to it; if
    // it is absent, only the setting changes.
    engine::GameObject* player = engine::GameObject::Find(MUSIC_PLAYER);
    auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr;
    if (source) source->SetEnabled(musicOn);
}
void Quiz_Game_Over_Manager::Set_Level_As_Finished() {
    Game_Results::AppendFinished(levelMapGameName);
    // Copies the stars already saved under StarsKey() to the rating key, so the result must be
    // reported before this is called.
    PlayerPrefs::SetInt(levelMapGameName + "stars", PlayerPrefs::GetInt(StarsKey(), 0));
}

}  // namespace rubo
