// The melody game's play: a row of piano tiles. The game plays the melody so far (each tile
// lights up and sounds), then the child plays it back; a right note moves on, a wrong one costs
// a star and the part is played again from its first note. Level mode wins on the whole
// melody, free play takes every note, the infinite run grows its melody at random and ends
// with its last star.
#pragma once

#include <string>
#include <vector>

#include "minigames/melody_memory/melody_memory_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;
class Game_000230_Piano_Tile_Btn;

struct Game_000230_Animation_Names {
    static inline const std::string TILE_PRESSED_ANIM = "Tile_Pressed";
    static inline const std::string TILE_PRESSED_RIGHT_ANIM = "Tile_Pressed_Right";
    static inline const std::string TILE_PRESSED_WRONG_ANIM = "Tile_Pressed_Wrong";
};

class Game_000230_Game_Manager : public engine::Behaviour, public Game_000230_Play_State {
public:
    engine::Ref<Game_Over_Manager> gameOverMan;
    std::vector<engine::Ref<Game_000230_Piano_Tile_Btn>> btnTiles;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::GameObject> scorePanel;
    engine::Ref<engine::Text> scoreValueTxt;
    engine::Ref<engine::GameObject> helpBtn;
    engine::Ref<engine::GameObject> howToPlayPanel;  // the melody waits while it is open
    engine::Ref<engine::GameObject> memorizeTheComposition, playTheComposition, continueTxt,
        youSuckTxt, freePlayTxt;
    std::vector<engine::Ref<engine::GameObject>> starIcons;  // the stars left, shown on the board
    std::vector<Game_000230_Level> levels;                   // the bundle's melodies
    float listenVoiceSeconds = 0;  // the listen message is heard before the first note

    void Start() override;

    void Level_Manager();
    void Generate_Composition();
    void Auto_Compose();
    // A tapped tile: whether it was the right note.
    bool Check_My_Tile(int16_t index);

private:
    engine::Routine Auto_Compose_Routine();
    bool Help_Open() const;
    void Show_Message(engine::GameObject* shown);
    void Show_Counters();
    engine::Coroutine composing_;
};

class Game_000230_Piano_Tile_Btn : public engine::Behaviour {
public:
    int16_t myIndex = 1;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr myTileBip, errorSFX;
    engine::Ref<engine::Image> myTile;
    engine::Ref<Game_000230_Game_Manager> gameMan;

    // Bound to the tile's button: a tap while the child may play.
    void Press_Me();
    // The game plays this tile.
    void Press_Me_Bot();

private:
    void Play(const engine::AudioClipPtr& clip, const std::string& state);
};

}  // namespace rubo
