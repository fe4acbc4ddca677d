// The panels of a play scene whose game keeps its own Result_Manager: the top bar (pause,
// how to play, the music and effect switches), the pause panel (resume, retry, quit), the
// spoken how-to-play panel and the result panel (its container opened by code, success and
// failure sides, three stars, next, retry and quit). The manager is the caller's; the game
// adds its board under them. Also the level button of the games keyed by level only.
#pragma once

#include <string>

#include "minigames/framework/result_manager.h"
#include "minigames/framework/stored_level_btn.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

// The menu scene of a game keyed by level only: the camera, the backdrop, the bundle's title
// ("Texts/title.txt") and cover, its instruction ("Texts/menu.txt") spoken ("Sounds/menu.ogg"),
// the back button (top corner where reading starts) and "Levels", the object for the level
// buttons. The caller wires the back button; the back key presses it.
class Game_Back_Key;
struct Result_Menu_Scene {
    engine::Canvas* canvas = nullptr;
    engine::GameObject* levels = nullptr;
    engine::Button* back = nullptr;
    engine::Text* instruction = nullptr;
    Game_Back_Key* backKey = nullptr;  // a game adds the panels it builds
};
Result_Menu_Scene Build_Result_Menu_Scene(const engine::AssetBundle* bundle);

// A bundle whose tables cannot be read: `message` shows the faulty-bundle text and the file
// is deleted, so that the next start downloads it again; the scene's buttons still leave.
void Show_Unreadable_Bundle(engine::Text* message, const engine::AssetBundle* bundle);

struct Result_Panel_Texts {
    std::string howToPlay;                // the how-to-play panel's text
    engine::AudioClipPtr howToPlayVoice;  // the clip that speaks it (null for none)
};

// Wires `manager` to new panels on `canvas`: GameOverPanel ("GameOverPanel/Container/..."),
// PausedPanel, HowToPlayPanel, and the buttons "PauseBtn", "HelpBtn", "MusicBtn", "SfxBtn";
// the back key closes the open panel as its button does, else pauses.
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
