// The shadow cube's way in and out: the menu scene's start and back, and the buttons of its
// other scenes (start the questions, quit, pause), which also keep the scene's music playing
// exactly while the music switch is on.
#pragma once

#include <string>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"

namespace rubo {

class Game_110_Game_Over_Manager;

class Game_110_Menu_Manager : public engine::Behaviour {
public:
    static inline const std::string INTRO_SCENE = "Game_110_02_Main_Scene";
    void Start() override;
    void StartGame();
    void BackToGameSelectBtn();
};

class Game_110_UI_Manager : public engine::Behaviour {
public:
    static inline const std::string PLAY_SCENE = "Game_110_03_Main_Scene";
    engine::Ref<Game_110_Game_Over_Manager> gameOverManager;
    engine::Ref<engine::AudioSource> musicPlayer;

    void Update() override;
    void StartBtn();
    void QuitBtn();
    void OptionsBtn();
};

}  // namespace rubo
