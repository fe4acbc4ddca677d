// The menu of letter tracing: one button a letter (Stored_Level_Btn's rule) and the way back
// to the scene the content was started from.
#pragma once

#include <string>

#include "minigames/framework/stored_level_btn.h"
#include "platform/engine/component.h"

namespace rubo {

class Draw_Letter_Game_Menu_Manager : public engine::Behaviour {
public:
    // The scene the content was started from; empty: the map or the main menu by
    // "Dlc_Is_Open_From_Map".
    static inline std::string gameSelectScenePath;
    void Start() override;
    void BackToGameSelectBtn();
};

class Draw_Letter_Game_Leve_Btn : public Stored_Level_Btn {
public:
    void PlayLevel() override;
};

}  // namespace rubo
