// The picture puzzle's play: a picture of 5 x 5 pieces with some inner pieces missing, and
// candidate patches beside it, each a 3 x 3 frame of pieces. The child drags a patch onto the
// picture: the one that holds the missing pieces in their places completes it and wins; a
// wrong one goes back and costs a star (never below one); a drop far from the picture costs
// nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/missing_pieces/missing_pieces_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/layout.h"

namespace rubo {

class Game_Over_Manager;
class Game_000310_PuzzlSet;

// One piece: of the picture, or of a patch.
class Game_000310_PuzzlChunk : public engine::Behaviour {
public:
    uint8_t myIndex = 0;
    engine::Ref<engine::Image> myImg;
};

class Game_000310_Game_Manager : public engine::Behaviour {
public:
    static inline bool isSceneLoaded = false;
    static void ResetStatics() { isSceneLoaded = false; }

    // A drop closer than this to the picture's centre (canvas units) lands on it.
    static constexpr float DROP_DISTANCE = 300;

    engine::Ref<Game_Over_Manager> gameOverMan;
    // The 25 piece pictures of each level's picture (frames_0_List ... frames_8_List).
    std::vector<std::vector<std::shared_ptr<engine::Sprite>>> framesLists;
    std::shared_ptr<engine::Sprite> puzzleChunkSprite;  // the piece template's own picture
    std::vector<engine::Vector2> puzzelSetPositions;
    engine::Ref<engine::GameObject> puzzleContainer, puzzleSetContainer;
    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    engine::Color bgCol{0.93f, 0.9f, 0.84f, 1};
    engine::Ref<engine::RectTransform> fingerTutorial;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::AudioSource> myAS;
    engine::AudioClipPtr correctAnswerClip, wrongAnswerClip, clickClip, dropClip;
    std::shared_ptr<engine::Sprite> patchBgSprite, patchStrokeSprite;
    std::vector<int> levels;  // pieces removed per level (the bundle's table)

    uint8_t difficultyLength = 1;
    std::vector<std::shared_ptr<engine::Sprite>> curretWorkingFrame;
    std::string chunksToBeElimnated;
    std::vector<Game_000310_PuzzlSet*> generatedPuzzleSets;
    int16_t rightChoiceIndex = 0;
    int32_t starsOwned = 3;
    // The game's own state: the picture is complete (it shows holes until then, whatever the
    // framework's flags still say from the last level).
    bool isSolved = false;

    void Start() override;
    void Level_Manager();
    void Generate_Pattern();
    void Generate_Puzzle_Set_Panel();
    void Generate_Puzzle_Chunks(bool withHoles);
    void Win_Behaviour(Game_000310_PuzzlSet& set);
    void Lose_Behaviour();
    void Play(const engine::AudioClipPtr& clip);
    // Where the picture's centre is, in `space`'s local units.
    engine::Vector2 Picture_Centre_In(const engine::Transform& space) const;

private:
    engine::Routine Hint_Hand();
};

// A candidate patch, dragged by the child.
class Game_000310_PuzzlSet : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    std::string missingChunksIndexes;
    engine::Ref<Game_000310_Game_Manager> gameMan;
    engine::Ref<engine::GameObject> frame;  // the 3 x 3 cells
    engine::Ref<engine::Image> bgImg, strokeImg;
    engine::Vector2 initPos, initScale;
    engine::Vector2 currentMousePos;
    bool isPressed = false;

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    void Follow(engine::Vector2 screen);
    void Go_Back();
};

}  // namespace rubo
