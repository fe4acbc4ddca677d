// The six games' own result managers on Result_Manager. Each states its key form, its scenes
// and what it adds; everything else is shared.
//
//   manager                        stars key                          next / retry / quit
//   Draw_Letter_Game_Over_Manager  game_data_level + id _ letter      letter + 1 / play / menu
//   Memory_Game_GameOver_Manager   game_data_level + id _ level       level + 1 / reload / menu
//   Flags_Game_GameOver_Manager    game_data_level + country (phase C) phase or country / play /
//   menu Game_110_Game_Over_Manager     game_data_level + game _ inner     finish or reload /
//   reload / map Game_160_Game_Over_Manager     as 110, also on a loss             advance, finish
//   or reload Quiz_Game_Over_Manager         game_data_level + game             once: quiz + 1 /
//   reload / map
//
// The flags game's keys carry no game name; the first two carry the item's level id (they once
// shared "game_data_level" + N, adopted once by their menus).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "minigames/framework/result_manager.h"

namespace rubo {

// A manager whose keys carry the item's level id and the level index of its game
// (`gameLevelIndex`, the game's process-wide index, set in the scene).
template <class Self>
class Unnamed_Result_Manager : public Result_Manager_Of<Self> {
public:
    uint8_t* gameLevelIndex = nullptr;

    std::string StarsKey() const override;
    using Result_Manager::WinLoseLevelManager;
    // A win of an item started from the map also marks the game finished there (under
    // `levelMapGameName`), so that its node finishes and the next one opens.
    void WinLoseLevelManager(bool isWin, int starsCount) override;
    // Appends the game to "Level_Reached" and rates it over the stored levels up to this one.
    void Set_Level_As_Finished();

protected:
    int Level() const { return gameLevelIndex ? *gameLevelIndex : 0; }
};

class Draw_Letter_Game_Over_Manager : public Unnamed_Result_Manager<Draw_Letter_Game_Over_Manager> {
public:
    static inline const std::string PLAY_SCENE = "Draw_Letter_Game_02_Main_Scene";
    static inline const std::string MENU_SCENE = "Draw_Letter_Game_01_Main_Menu_Scene";
    void Awake() override;
    void RetryLevel() override;
    void NextLevel() override;
    void Quit() override;
};

// The memory and flags games go back to the scene that started them: their fields join the
// ones the content loader fills.
void Add_Result_Manager_Return_Paths();

class Memory_Game_GameOver_Manager : public Unnamed_Result_Manager<Memory_Game_GameOver_Manager> {
public:
    static inline const std::string MENU_SCENE = "Memory_Game_Main_01_Menu";
    // The scene that started the content; empty: the map or the main menu by
    // "Dlc_Is_Open_From_Map".
    static inline std::string gameSlectorScenePath;
    void Awake() override;
    void RetryLevel() override;
    void NextLevel() override;
    void Quit() override;
    void Quit_Game_Btn();
};

class Flags_Game_GameOver_Manager : public Result_Manager_Of<Flags_Game_GameOver_Manager> {
public:
    static inline const std::string PLAY_SCENE = "Flags_Game_Main_02_Game_Scene";
    static inline const std::string MENU_SCENE = "Flags_Game_Main_01_Menu_Scene";
    static inline std::string mainGameSelectorGamePath;
    // The country being played and its phase (0, 1, 2 = A, B, C), read by the game's scenes.
    static inline int32_t countryIndex = 0;
    static inline int32_t levelPhase = 0;
    engine::Ref<engine::Text> helpTxt;

    Flags_Game_GameOver_Manager();
    void Awake() override;
    void Start() override;
    std::string StarsKey() const override;
    void RetryLevel() override;
    void NextLevel() override;
    void Quit() override;
    void QuitToGameSelect();
    using Result_Manager::HowToPlayBtn;
    void HowToPlayBtn(const std::string& text);
    static void ResetStatics();

protected:
    bool StoresStars(bool) const override { return levelPhase == 2; }
};

// The managers of games with inner levels (games 110 and 160).
template <class Self>
class Inner_Levels_Result_Manager : public Result_Manager_Of<Self> {
public:
    bool isReachedLastLevel = false;
    uint8_t innerLevelReached = 0;

    std::string StarsKey() const override;
    using Result_Manager::WinLoseLevelManager;
    void WinLoseLevelManager(bool isWin, int starsCount, int innerLevel);
    // Appends the game to "Level_Reached" and rates it over its stored inner levels.
    void Set_Level_As_Finished();
    void RetryLevel() override;
    void Quit() override;
};

class Game_110_Game_Over_Manager : public Inner_Levels_Result_Manager<Game_110_Game_Over_Manager> {
public:
    Game_110_Game_Over_Manager();
    void Awake() override;
    void NextLevel() override;
};

class Game_160_Game_Over_Manager : public Inner_Levels_Result_Manager<Game_160_Game_Over_Manager> {
public:
    engine::Ref<engine::GameObject> starsContainer;
    engine::Ref<engine::AudioSource> musicSource;
    // The scene's Game_160_Game_Manager::Current_Level_Incrementor.
    std::function<void()> Current_Level_Incrementor;

    Game_160_Game_Over_Manager();
    void Awake() override;
    void Start() override;
    using Inner_Levels_Result_Manager::WinLoseLevelManager;
    void WinLoseLevelManager(bool isWin, int starsCount) override;
    void NextLevel() override;
    void MusicBtn() override;
};

class Quiz_Game_Over_Manager : public Result_Manager_Of<Quiz_Game_Over_Manager> {
public:
    static inline const std::string MUSIC_PLAYER = "Music_Player";
    bool isButtonSupposedToClickOnce = false;
    // The quiz game's process-wide level index, set in the scene.
    int32_t* currentLevelIndex = nullptr;

    Quiz_Game_Over_Manager();
    void Awake() override;
    void Start() override;
    std::string StarsKey() const override;
    void RetryLevel() override;
    void NextLevel() override;
    void Quit() override;
    void MusicBtn() override;
    // Appends the quiz to "Level_Reached"; its rating is its stored stars (0 if absent).
    void Set_Level_As_Finished();

private:
    void ApplyMusic();
};

}  // namespace rubo
