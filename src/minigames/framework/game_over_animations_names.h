// The animator state names of a game's menu and play scenes, each equal to its field name:
// Game_Over_Manager plays them and the scene template builds states of these names.
#pragma once

#include <string>

namespace rubo {

#define RUBO_GAME_OVER_STATE(stateName) static inline const std::string stateName = #stateName;

struct Game_Over_Animations_Names {
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Best_Score_In_Game_Expand_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Best_Score_In_Main_Menu_Collapse_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Best_Score_In_Main_Menu_Expand_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Level_Select_Panel_Exit_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Options_Collapse_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Options_Expand_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Pause_Collapse_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Pause_Expand_Anim)
    RUBO_GAME_OVER_STATE(
        Game_Over_Manager_Transition_From_Level_Select_Panel_To_Choice_Mode_Panel_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Transition_To_Choice_Mode_Panel_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Transition_To_Level_Select_Panel_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_ManagerChoice_Mode_Panel_Exit_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Resume_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Info_Panel_Expand_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Info_Panel_Collapse_Anim)
    RUBO_GAME_OVER_STATE(Game_Over_Manager_Level_Complete_Panel_Anim)
};

#undef RUBO_GAME_OVER_STATE

}  // namespace rubo
