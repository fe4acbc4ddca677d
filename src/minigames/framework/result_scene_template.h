// The panels of a play scene whose game keeps its own Result_Manager: the top bar (pause,
// how to play, the music and effect switches), the pause panel (resume, retry, quit), the
// spoken how-to-play panel and the result panel (its container opened by code, success and
// failure sides, three stars, next, retry and quit). The manager is the caller's; the game
// adds its board under them. Also the level button of the games keyed by level only.
#pragma once

#include <string>

#include "minigames/framework/result_manager.h"
#include "minigames/framework/stored_level_btn.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

struct Result_Panel_Texts {
    std::string howToPlay;       // the how-to-play panel's text
    std::string howToPlayVoice;  // the clip that speaks it ("" for none)
};

// Wires `manager` to new panels on `canvas`: GameOverPanel ("GameOverPanel/Container/..."),
// PausedPanel, HowToPlayPanel, and the buttons "PauseBtn", "HelpBtn", "MusicBtn", "SfxBtn".
void Build_Result_Panels(engine::Canvas* canvas, Result_Manager* manager,
                         const Result_Panel_Texts& texts);

// A level button: its face with the caption and a star row "Stars", carrying a new T (a
// Stored_Level_Btn) wired to them, whose PlayLevel the press calls.
engine::Button* Make_Level_Button_Face(engine::ui::Parent parent, const std::string& name,
                                       const std::string& caption, engine::Vector2 position,
                                       engine::Vector2 size);
void Wire_Stored_Level_Button(engine::Button* button, Stored_Level_Btn* btn);

template <class T>
T* Make_Stored_Level_Button(engine::ui::Parent parent, const std::string& name,
                            const std::string& caption, engine::Vector2 position,
                            engine::Vector2 size, int levelIndex) {
    engine::Button* button = Make_Level_Button_Face(parent, name, caption, position, size);
    T* btn = button->gameObject()->AddComponent<T>();
    btn->levelIndex = levelIndex;
    Wire_Stored_Level_Button(button, btn);
    return btn;
}

}  // namespace rubo
