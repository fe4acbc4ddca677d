/*
 * Shows a picture with some pieces missing and lets the player drag one of several patches onto
 * it. Start picks the level's picture, draws the missing set, lays out the patches and then the
 * picture with its holes. A set of pieces is a string of indexes, and that string decides
 * everything: one patch carries the same string as the holes. Each patch fills its own frame,
 * follows the pointer while pressed, and on release compares its string with the manager's. It
 * then calls Win_Behaviour, or Lose_Behaviour and goes back to its place.
 */
#include "minigames/missing_pieces/missing_pieces_game.h"

#include <algorithm>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

using namespace engine;
using Rules = Missing_Pieces_Rules;

namespace {
// Cell size and gap of a patch. A side of n cells measures n * 110 + (n - 1) * 4, so 2 cells take
// 224 and 3 take 338.
constexpr float kCell = 110;
constexpr float kGap = 4;
}  // namespace

// The game.

void Game_000310_Game_Manager::Start() {
    // Built once, on the laid-out scene (no second load of the scene).
    Level_Manager();
    // The order matters: the pattern needs the difficulty that Level_Manager has just set, and
    // both the patches and the holes are made from the pattern.
    Generate_Pattern();
    Generate_Puzzle_Set_Panel();
    Generate_Puzzle_Chunks(true);
    isSceneLoaded = true;
    if (fingerTutorial) fingerTutorial->gameObject()->SetActive(false);
    if (Game_Over_Manager::levelIndex == 0 && fingerTutorial) StartCoroutine(Hint_Hand());
}

// Both tables must cover the level. If either is too short, the picture and the difficulty keep
// the values they had.
void Game_000310_Game_Manager::Level_Manager() {
    const int level = Game_Over_Manager::levelIndex;
    if (level < 0 || level >= static_cast<int>(levels.size()) ||
        level >= static_cast<int>(framesLists.size()))
        return;
    curretWorkingFrame = framesLists[static_cast<size_t>(level)];
    difficultyLength = static_cast<uint8_t>(levels[static_cast<size_t>(level)]);
}

void Game_000310_Game_Manager::Generate_Pattern() {
    chunksToBeElimnated = Rules::Generate_Pattern(difficultyLength);
}

// Makes one candidate for each position, handing each call the missing set and the candidates so
// far, then overwrites one at random with the missing set itself. With 3 positions and
// rightChoiceIndex 1, patches 0 and 2 keep their candidates and patch 1 is the answer.
void Game_000310_Game_Manager::Generate_Puzzle_Set_Panel() {
    if (!puzzleSetContainer || puzzelSetPositions.empty()) return;
    std::vector<std::string> sets;
    for (size_t p = 0; p < puzzelSetPositions.size(); ++p)
        sets.push_back(Rules::Generate_Candidate(difficultyLength, chunksToBeElimnated, sets));
    rightChoiceIndex =
        static_cast<int16_t>(Random::Range(0, static_cast<int>(puzzelSetPositions.size())));
    sets[static_cast<size_t>(rightChoiceIndex)] = chunksToBeElimnated;
    const float side = Rules::PATCH * kCell + (Rules::PATCH - 1) * kGap;
    for (size_t p = 0; p < sets.size(); ++p) {
        // Named by what it holds: "Patch_6-12-17-".
        GameObject* go = ui::MakeObject(puzzleSetContainer.get(), "Patch_" + sets[p],
                                        puzzelSetPositions[p], {side + 64, side + 64});
        // The patch rests at 0.8 of its size. Its Start records this scale, a press raises it to
        // 1, and Go_Back restores it.
        go->transform()->SetLocalScale({0.8f, 0.8f, 1});
        // Its coloured stroke, under a white card that takes the pointer, under the pieces.
        Image* stroke =
            ui::MakeImage(go, "Stroke", patchStrokeSprite, {0, 0}, {side + 64, side + 64}, false);
        stroke->raycastTarget = false;
        Image* bg = ui::MakeImage(go, "Bg", patchBgSprite, {0, 0}, {side + 40, side + 40}, false);
        GameObject* frame = ui::MakeObject(go, "Frame", {0, 0}, {side, side});
        auto* set = go->AddComponent<Game_000310_PuzzlSet>();
        set->missingChunksIndexes = sets[p];
        set->gameMan = this;
        set->frame = frame;
        set->bgImg = bg;
        set->strokeImg = stroke;
        generatedPuzzleSets.push_back(set);
    }
}

// Called with holes at the start and without them after the win, when the same loop lays out the
// whole picture. A set that can't be parsed gives no holes, and an index beyond the picture's
// sprites gives a piece without a sprite.
void Game_000310_Game_Manager::Generate_Puzzle_Chunks(bool withHoles) {
    if (!puzzleContainer) return;
    const auto holes = Rules::Parse_Set(chunksToBeElimnated).value_or(std::vector<int>{});
    for (int i = 0; i < Rules::GRID * Rules::GRID; ++i) {
        const bool hole = withHoles && std::find(holes.begin(), holes.end(), i) != holes.end();
        // A hole is named by the set that is missing: "Hole_6-12-17-".
        Image* img =
            ui::MakeImage(puzzleContainer.get(),
                          hole ? "Hole_" + chunksToBeElimnated : "Piece" + std::to_string(i),
                          hole ? puzzleChunkSprite
                               : (static_cast<size_t>(i) < curretWorkingFrame.size()
                                      ? curretWorkingFrame[static_cast<size_t>(i)]
                                      : nullptr),
                          {}, {kCell, kCell}, false);
        img->raycastTarget = false;
        if (hole) img->color = bgCol;
        auto* chunk = img->gameObject()->AddComponent<Game_000310_PuzzlChunk>();
        chunk->myIndex = static_cast<uint8_t>(i);
        chunk->myImg = img;
    }
}

// Goes through world space, because the picture and the asker have different parents. The result
// can be compared with an anchoredPosition under the given transform.
Vector2 Game_000310_Game_Manager::Picture_Centre_In(const Transform& space) const {
    if (!puzzleContainer) return {};
    const Vector3 p = space.InverseTransformPoint(puzzleContainer->transform()->position());
    return {p.x, p.y};
}

void Game_000310_Game_Manager::Win_Behaviour(Game_000310_PuzzlSet&) {
    // Ends the loops of Hint_Hand and makes OnPointerDown refuse further drags.
    isSolved = true;
    if (myAnim) myAnim->Play("CorrectAnswer", -1, 0);
    if (fingerTutorial) fingerTutorial->gameObject()->SetActive(false);
    isSceneLoaded = false;
    Play(correctAnswerClip);
    Game_Over_Manager::isOver = true;
    // Closes the gaps, so that the pieces join into one picture.
    if (gridLayoutGroup) gridLayoutGroup->spacing = {0, 0};
    if (puzzleContainer) {
        Transform* t = puzzleContainer->transform();
        // Counting down keeps the remaining indexes valid even if a destroyed child leaves the
        // list at once.
        for (int i = static_cast<int>(t->childCount()) - 1; i >= 0; --i)
            engine::Destroy(t->GetChild(i)->gameObject());
    }
    // This includes the patch whose OnPointerUp is still running, which is why that method returns
    // straight after the win.
    for (Game_000310_PuzzlSet* set : generatedPuzzleSets)
        if (set) engine::Destroy(set->gameObject());
    generatedPuzzleSets.clear();
    Generate_Puzzle_Chunks(false);
    if (gameOverMan) gameOverMan->WinLoseLevelManager(true, starsOwned);
}

// The round goes on after a wrong patch: only the stars shrink, and they are reported at the win.
void Game_000310_Game_Manager::Lose_Behaviour() {
    if (myAnim) myAnim->Play("WrongAnswer", -1, 0);
    isSceneLoaded = false;
    Play(wrongAnswerClip);
    starsOwned = Rules::Stars_After_Wrong(starsOwned);
}

void Game_000310_Game_Manager::Play(const AudioClipPtr& clip) {
    Play_Game_Effect(myAS, clip);
}

// Moves the hand from the right patch to the picture again and again until the puzzle is solved.
// The hand is tested again on each round because it may be gone after a wait.
Routine Game_000310_Game_Manager::Hint_Hand() {
    co_await NextFrame();  // the patches have their places
    RectTransform* hand = fingerTutorial.get();
    if (!hand) co_return;
    hand->gameObject()->SetActive(true);
    const auto right = static_cast<size_t>(rightChoiceIndex);
    while (!isSolved && hand && right < puzzelSetPositions.size()) {
        Transform* space = hand->parent();
        // From the patch container's space through world space into that of the hand's parent,
        // where anchoredPosition is set.
        Vector3 from = space->InverseTransformPoint(puzzleSetContainer->transform()->TransformPoint(
            {puzzelSetPositions[right].x, puzzelSetPositions[right].y, 0}));
        Vector2 at{from.x, from.y};
        const Vector2 to = Picture_Centre_In(*space);
        while (!isSolved && Vector2::Distance(at, to) > 50) {
            const Vector2 way = to - at;
            // Moves 600 units a second: a frame of 1/60 second covers 10 units, or 0.025 of a way
            // of 400. The cap at 1 prevents overshooting in a long frame, and the loop's test
            // keeps the divisor above 50.
            at += way * std::min(1.0f, 600 * Time::deltaTime() / way.magnitude());
            hand->anchoredPosition = at;
            co_await NextFrame();
        }
        co_await WaitForSeconds(0.4f);
    }
    if (hand) hand->gameObject()->SetActive(false);
}

// A patch.

void Game_000310_PuzzlSet::Start() {
    auto* rt = gameObject()->rectTransform();
    // Taken before any drag, as the place and scale that Go_Back returns to.
    initPos = rt ? rt->anchoredPosition : Vector2{};
    const Vector3 s = transform()->localScale();
    initScale = {s.x, s.y};
    if (!frame || !gameMan) return;
    auto* grid = frame->AddComponent<GridLayoutGroup>();
    grid->cellSize = {kCell, kCell};
    grid->spacing = {kGap, kGap};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = Rules::PATCH;
    // Reading order left to right, whatever the canvas's direction.
    grid->startCorner = IsRightToLeft(frame.get()) ? GridLayoutGroup::Corner::UpperRight
                                                   : GridLayoutGroup::Corner::UpperLeft;
    const auto pieces = Rules::Patch_Pieces(missingChunksIndexes);
    // Every cell gets an image, even one that shows no piece, because the layout places children
    // by their order and a left-out cell would shift the rest.
    for (int cell = 0; cell < Rules::PATCH * Rules::PATCH; ++cell) {
        auto shown = std::find_if(pieces.begin(), pieces.end(),
                                  [cell](const auto& p) { return p.first == cell; });
        const int piece = shown == pieces.end() ? -1 : shown->second;
        const auto& sprites = gameMan->curretWorkingFrame;
        Image* img = ui::MakeImage(
            frame.get(),
            shown == pieces.end() ? "Cell" + std::to_string(cell) : "Piece" + std::to_string(piece),
            piece >= 0 && static_cast<size_t>(piece) < sprites.size()
                ? sprites[static_cast<size_t>(piece)]
                : nullptr,
            {}, {kCell, kCell}, false);
        img->raycastTarget = false;
        img->SetEnabled(shown != pieces.end());  // a hidden cell keeps its place in the frame
        auto* chunk = img->gameObject()->AddComponent<Game_000310_PuzzlChunk>();
        // A hidden cell has piece -1, which an unsigned byte would turn into 255, so it gets 0.
        chunk->myIndex = static_cast<uint8_t>(std::max(piece, 0));
        chunk->myImg = img;
    }
}

void Game_000310_PuzzlSet::Update() {
    if (isPressed) Follow(Input::mousePosition());
}

void Game_000310_PuzzlSet::OnPointerDown(PointerEventData& data) {
    // A refused press leaves isPressed false, so the matching OnPointerUp does nothing. A time
    // scale of 0 means the game is paused.
    if (!gameMan || gameMan->isSolved || Game_Over_Manager::isOver || Time::timeScale() == 0)
        return;
    isPressed = true;
    // Draws the dragged patch above its siblings.
    transform()->SetAsLastSibling();
    transform()->SetLocalScale({1, 1, 1});
    // Card and stroke vanish during the drag, leaving just the pieces. The stroke returns on
    // release, the card in Go_Back.
    if (bgImg) bgImg->SetEnabled(false);
    if (strokeImg) strokeImg->SetEnabled(false);
    gameMan->Play(gameMan->clickClip);
    Follow(data.position);
}

void Game_000310_PuzzlSet::OnPointerUp(PointerEventData& data) {
    if (!isPressed || !gameMan) return;
    isPressed = false;
    // Moves to the release point first, so the distance below isn't measured from the last frame's
    // position.
    Follow(data.position);
    if (strokeImg) strokeImg->SetEnabled(true);
    auto* rt = gameObject()->rectTransform();
    const Vector2 centre = gameMan->Picture_Centre_In(*transform()->parent());
    if (rt &&
        Vector2::Distance(rt->anchoredPosition, centre) < Game_000310_Game_Manager::DROP_DISTANCE) {
        // Compares text, so the right patch must list the same indexes in the same order as the
        // holes.
        if (missingChunksIndexes == gameMan->chunksToBeElimnated) {
            rt->anchoredPosition = centre;
            gameMan->Win_Behaviour(*this);
            return;
        }
        gameMan->Lose_Behaviour();
    } else {
        gameMan->Play(gameMan->dropClip);
    }
    Go_Back();
}

// Puts the patch's own position under the pointer, with no offset for where it was grabbed. Screen
// coordinates are turned into the parent's space first.
void Game_000310_PuzzlSet::Follow(Vector2 screen) {
    currentMousePos = screen;
    auto* rt = gameObject()->rectTransform();
    if (!rt || !transform()->parent()) return;
    const Vector3 local = transform()->parent()->InverseTransformPoint({screen.x, screen.y, 0});
    rt->anchoredPosition = {local.x, local.y};
}

void Game_000310_PuzzlSet::Go_Back() {
    if (auto* rt = gameObject()->rectTransform()) rt->anchoredPosition = initPos;
    transform()->SetLocalScale({initScale.x, initScale.y, 1});
    if (bgImg) bgImg->SetEnabled(true);
}

}  // namespace rubo
