// The menu of the memory cards: a button a level (Stored_Level_Btn's rule, the keys shared
// with letter tracing) and the play scene it starts.
#pragma once

#include <string>

#include "minigames/framework/stored_level_btn.h"
#include "platform/engine/component.h"

namespace rubo {

class Memory_Game_Main_Menu_Manager : public engine::Behaviour {
public:
    static inline const std::string PLAY_SCENE = "Memory_Game_Main_02_Game";
    void Start() override;
    void LoadMainGameScene();
};

class Memory_Game_Level_Btn : public Stored_Level_Btn {
public:
    engine::Ref<Memory_Game_Main_Menu_Manager> mainMenuManager;
    void PlayLevel() override;
};

}  // namespace rubo
