// The hook collector's game: it lays the wanted items and the rocks out on the field, shows
// the wanted item and the next one, judges every catch the hook brings in, counts the seconds
// each wanted item may take, and reports the result to the scene's Game_Over_Manager: a level
// won with stars by the seconds left, lost when the time runs out; in the infinite mode points
// for each item, the game sped up as items are collected, and the run's end at a time out.
#pragma once

#include <string>
#include <vector>

#include "minigames/hook_collector/game_000110_collectable.h"
#include "minigames/hook_collector/hook_collector_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Game_Over_Manager;
class Game_000110_Player;

class Game_000110_GameManager : public engine::Behaviour {
public:
    static inline const std::string WELL_DONE_ANIM = "WellDontAnimation";
    // Process-wide: the rocks to keep on the field.
    static inline uint8_t obstaclesLength = 5;
    static constexpr uint8_t INIT_TIME_PER_ITEM = Hook_Collector_Rules::INIT_TIME_PER_ITEM;

    engine::Ref<Game_Over_Manager> gameOverMan;
    engine::Ref<Game_000110_Player> player;
    std::vector<engine::Prefab> Collectables;           // one template a kind
    std::vector<engine::Prefab> ObstaclesCollectables;  // rock templates
    engine::Ref<engine::Transform> boundsLeftX, boundsRightX, boundsLowerY, boundsUpperY;
    engine::Ref<engine::Transform> field;  // where new things are placed
    engine::Ref<engine::Image> previewOfDemandedImg, previewOfNextImg, timerImg;
    engine::Ref<engine::GameObject> scoreBoard, tutorialPanel, RuboGO, ZimoGO;
    engine::Ref<engine::Text> scoreValueTxt, wellDoneTxt, demandedNameTxt;
    engine::Ref<engine::Animator> canvasAnimator;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr collectItemRightSFX, collectItemWrongSFX, dragSFX, explosionSFX;
    std::vector<std::shared_ptr<engine::Sprite>> kindSprites;
    std::vector<engine::AudioClipPtr> kindVoices;
    std::vector<Hook_Kind> kinds;
    std::vector<Hook_Level> levels;

    std::string CollectableSequence;
    std::vector<engine::Ref<Game_000110_Collectable>> spawnedElements, spawnedObstacles;
    uint8_t spawnedObstaclesCount = 0;
    float timerLeft = INIT_TIME_PER_ITEM;
    float totalTime = 0;
    int32_t score = 0;
    int32_t elementsCollectedTotalCount = 0;
    int32_t diffIncTarget = 2;
    int wantedItems = 0;  // of the level, for its stars

    void Start() override;
    void Update() override;

    void Add_Random_Index_To_Collectable_Sequence();
    void Spawn_Collectables();
    Game_000110_Collectable* Spawn_Collectable(int kind);
    void Spawn_Obstacles();
    engine::Vector2 Element_To_Spawn_Pos(float templateScale,
                                         const Game_000110_Collectable* except = nullptr);
    void Fetch_Demanded_Collectable_And_Preview();
    // The hook is back at rest with `c`.
    void Check_Collected_Item(Game_000110_Collectable& c);
    // The dynamite blew `c` up on its way in.
    void Explode_Collected_Item(Game_000110_Collectable& c);
    // Whether a tap may throw the hook now (the run goes on and no panel is up).
    bool Is_Playing() const;

    static void ResetStatics();

private:
    void Level_Mode_Behaviour();
    void Inifinite_Mode_Behaviour();
    void Score_Inc();
    void Score_Manager();
    // A later-wanted item caught or blown up: a new one of its kind elsewhere.
    void Replace_Item(Game_000110_Collectable& c);
    // A rock caught or blown up: it leaves the field and grows back 1 to 4 s later.
    void Remove_Rock(Game_000110_Collectable& c);
    engine::Routine Regrow_Rocks(int seconds);
    void PlaySfx(const engine::AudioClipPtr& clip);
    void Finish(bool isWin);
    int shownKind_ = -1;
};

}  // namespace rubo
