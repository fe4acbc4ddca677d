// The shapes memory game's play: one endless run of turns. Each turn lays out shapes, some
// picked in earlier turns and some new, in random places; a pick of a new shape scores, a wave
// of the sea washes the board and the next, larger turn is laid out under it. A shape picked a
// second time ends the run: every pick is laid out, the repeated one marked wrong, and the score
// goes to the result manager 5 s later. The run also ends, complete, when nearly every shape has
// been picked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/memorize_my_shape/memorize_my_shape_element.h"
#include "minigames/memorize_my_shape/memorize_my_shape_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;

class Memorize_My_Shape_Game_Manager : public engine::Behaviour {
public:
    static constexpr int16_t GROUP_SPRITES_LENGTH = Memorize_My_Shape_Rules::GROUP_SPRITES_LENGTH;
    static inline const std::string SEA_STATE = "Sea_Animation_Next_Level";
    static inline const std::string FINAL_STATE = "Final_Phase_Animation";
    // Seconds of the turn's steps: the wave comes in, the new turn waits under it.
    static constexpr float WAVE_IN_SECONDS = 1;
    static constexpr float WAVE_OUT_SECONDS = 2.5f;
    static constexpr float END_DISPLAY_SECONDS = 5;

    engine::Ref<Game_Over_Manager> gameOverMan;
    engine::Prefab element;
    engine::Ref<engine::GameObject> elementsSpawnLocation, finalElementsSpawnLocation;
    // Where a turn's picked shape waits, hidden, for the turns that show it again.
    engine::Ref<engine::GameObject> pickedElementsHolder;
    std::vector<std::shared_ptr<engine::Sprite>> Group_0_Sprites_Like, Group_1_Sprites_Like,
        Group_2_Sprites_Like, Group_3_Sprites_Like, Group_4_Sprites_Like, Group_5_Sprites_Like;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::Text> scoreTxt;
    engine::Ref<engine::GameObject> Sea_Blocker;
    engine::Ref<engine::AudioSource> myAudioSource, myAudioSource1;
    engine::AudioClipPtr correctClip, wrongClip, beachSea;
    // Cells of the board and of the end display (in their containers' units), and their rows.
    float cellSize = 300, finalCellSize = 300;
    int perRow = 4, finalPerRow = 9;

    int32_t totalSahpesCount = 0;
    std::vector<engine::Ref<Memorize_My_Shape_Element>> selectedElements;
    std::vector<engine::Ref<Memorize_My_Shape_Element>> spawnedElements;
    int32_t solvedPatterns = 0;
    int32_t score = 0;
    bool canPlay = true;

    void Start() override;
    void Spawn_Elements(int totalElementsLength, int newElementsLength);
    // Gives `shape` a shape neither picked nor on the board; false when none is left.
    bool Spawn_New_Elements(Memorize_My_Shape_Element* shape);
    void Save_Element(Memorize_My_Shape_Element* picked);
    void Level_Scale_Manager();
    bool Is_Element_Exists(Shape_Id id) const { return Is_Shape_Saved(id) || Is_Shape_Spawned(id); }
    bool Is_Shape_Saved(Shape_Id id) const;
    bool Is_Shape_Spawned(Shape_Id id) const;

private:
    std::vector<std::shared_ptr<engine::Sprite>>* Group(int g);
    std::vector<int> Group_Lengths();
    Memorize_My_Shape_Element* Create_Shape(engine::GameObject* parent, int number);
    void Place_Children(engine::GameObject* parent, float cell, int columns);
    void Show_Score();
    void Set_Sea_Order(int index);
    engine::Routine Next_Turn();
    engine::Routine Loss();
};

}  // namespace rubo
