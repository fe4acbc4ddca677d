// The picture puzzle's two bundle scenes on the shared game template: the menu, and the play
// scene with the picture (each level's picture cut into 5 x 5 pieces), the places of the
// candidate patches, the first level's hint hand, and the spoken instruction and wrong-drop
// line. Both read their pictures, texts, sounds and level table from the open bundle.
#include "minigames/missing_pieces/missing_pieces_scenes.h"

#include <string>

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/missing_pieces/missing_pieces_game.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;
using Rules = Missing_Pieces_Rules;

namespace {

// Both scenes read the bundle through here, so the menu and the play scene apply the same level
// table rule, Parse_Levels.
auto ReadBundle(Scene& scene) {
    return Read_Game_Bundle_With_Levels(scene, "picture puzzle", Rules::Parse_Levels);
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Build_Game_Menu_Scene(c.texts);
}

// The picture cut into GRID x GRID pieces, row by row from the top left.
std::vector<std::shared_ptr<Sprite>> Cut(const std::shared_ptr<Sprite>& picture) {
    std::vector<std::shared_ptr<Sprite>> pieces;
    // A picture that did not load gives an empty list rather than 25 null pieces.
    if (!picture) return pieces;
    // The pieces are offset by the picture's own rect, so a picture that is only a region of a
    // larger texture is cut correctly too.
    const Rect r = picture->rect();
    const float w = r.width / Rules::GRID, h = r.height / Rules::GRID;
    for (int i = 0; i < Rules::GRID * Rules::GRID; ++i) {
        // The index counts as in the rules, from the top left. In a 500 x 500 picture piece 0
        // starts at x 0, y 400 and piece 24 at x 400, y 0, relative to the rect.
        const int row = i / Rules::GRID, col = i % Rules::GRID;
        // Texture rows count from the bottom.
        pieces.push_back(Sprite::Create(
            picture->texture(), Rect(r.x + w * static_cast<float>(col),
                                     r.y + h * static_cast<float>(Rules::GRID - 1 - row), w, h)));
    }
    return pieces;
}

// The tracks find their targets by the names Picture and WrongTxt, which BuildPlay gives to
// children of the board; renaming one there means renaming it here.
std::shared_ptr<AnimatorController> Answer_Animations() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    auto right = std::make_shared<AnimationClip>("CorrectAnswer", 0.6f);
    right->Scale("Picture", {{0, 1}, {0.25f, 1.08f}, {0.6f, 1}}, Interpolation::EaseInOut);
    controller->AddState("CorrectAnswer", right);
    // The clip outlasts the shake, which ends at 0.32 seconds, because its length also sets how
    // long the wrong-drop line stays visible.
    auto wrong = std::make_shared<AnimationClip>("WrongAnswer", 1.6f);
    wrong->Track("Picture", AnimProperty::LocalRotationZ,
                 {{0, 0}, {0.08f, -4}, {0.16f, 4}, {0.24f, -2}, {0.32f, 0}});
    wrong->Active("WrongTxt", {{0, true}, {1.6f, false}});
    controller->AddState("WrongAnswer", wrong);
    return controller;
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    // With unreadable content the template's scene stays as built and gets no game manager, so
    // nothing below may be assumed to exist in that case.
    if (!c.texts.contentReadable) return;
    const AssetBundle* b = c.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");

    auto* game = play.canvas->gameObject()->AddComponent<Game_000310_Game_Manager>();
    game->gameOverMan = play.manager;
    game->levels = c.levels;
    // Adds one entry per level even when its picture is missing, so that framesLists and levels
    // keep the same index: level 0 uses picture_0.png.
    for (size_t level = 0; level < c.levels.size(); ++level)
        game->framesLists.push_back(
            Cut(Load_Bundle_Sprite(b, "Sprites/picture_" + std::to_string(level) + ".png")));
    game->puzzleChunkSprite = Load_Bundle_Sprite(b, "Sprites/hole.png");
    game->patchBgSprite = Load_Bundle_Sprite(b, "Sprites/patch_bg.png");
    game->patchStrokeSprite = Load_Bundle_Sprite(b, "Sprites/patch_stroke.png");

    // Five cells of 110 and four gaps of 4 make 566; the frame, at 616, shows a border of 25 on
    // each side.
    const float side = Rules::GRID * 110.0f + (Rules::GRID - 1) * 4.0f;
    ui::MakeImage(play.board, "PictureFrame", Load_Bundle_Sprite(b, "Sprites/frame.png"),
                  {-420, 40}, {side + 50, side + 50}, false)
        ->raycastTarget = false;
    GameObject* picture = ui::MakeObject(play.board, "Picture", {-420, 40}, {side, side});
    auto* grid = picture->AddComponent<GridLayoutGroup>();
    // The cell size and spacing must match the 110 and 4 used for the side above, or the pieces no
    // longer fill the frame's opening.
    grid->cellSize = {110, 110};
    grid->spacing = {4, 4};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = Rules::GRID;
    // Reading order left to right, whatever the canvas's direction.
    grid->startCorner = IsRightToLeft(picture) ? GridLayoutGroup::Corner::UpperRight
                                               : GridLayoutGroup::Corner::UpperLeft;
    game->puzzleContainer = picture;
    game->gridLayoutGroup = grid;

    GameObject* patches = ui::MakeObject(play.board, "Patches", {0, 0}, {1920, 900});
    game->puzzleSetContainer = patches;
    // The places are in the units of the Patches object, which shares the board's centre. The
    // nearest one is 480 from the picture's centre at x -420, beyond DROP_DISTANCE, so a patch let
    // go at its place does not count as dropped on the picture.
    game->puzzelSetPositions = {{60, 40}, {420, 40}, {780, 40}};

    // The wrong-drop line, on a light card so that it reads over the grass.
    Image* wrong = ui::MakeImage(play.board, "WrongTxt", Game_Picture("panel_white"), {420, -300},
                                 {1000, 130}, false);
    // The card overlaps the area of the patches, so it must not take their presses while it is
    // shown.
    wrong->raycastTarget = false;
    Game_Label(wrong, "Text", Load_Bundle_Text(b, "Texts/wrong.txt"), 60, {0, 0}, {960, 110});
    Speak_When_Shown(wrong->gameObject(), Load_Bundle_Sound(b, "Sounds/wrong.ogg"));
    // Starts hidden; the WrongAnswer animation switches it on and, at its last key, off again.
    wrong->gameObject()->SetActive(false);
    // The animator sits on the board, the parent of both objects that its clips name.
    game->myAnim = play.board->AddComponent<Animator>(Answer_Animations());

    Image* hand = ui::MakeImage(play.board, "HintHand", Load_Bundle_Sprite(b, "Sprites/hand.png"),
                                {0, 0}, {150, 150});
    // The hand is only a picture: as a raycast target it would catch the press meant for the patch
    // beneath it.
    hand->raycastTarget = false;
    game->fingerTutorial = hand->rectTransform();

    game->myAS = Add_Effects_Player(play.canvas->gameObject());
    game->correctAnswerClip = Load_Bundle_Sound(b, "Sounds/correct.ogg");
    // This is the effect of a wrong drop, separate from wrong.ogg, which belongs to the text card.
    game->wrongAnswerClip = Load_Bundle_Sound(b, "Sounds/wrong_drop.ogg");
    game->clickClip = Load_Bundle_Sound(b, "Sounds/pick.ogg");
    game->dropClip = Load_Bundle_Sound(b, "Sounds/drop.ogg");

    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::missing_pieces {

void RegisterScenes() {
    // isSceneLoaded is static and outlives a scene, so the registration also hands over the
    // function that clears it.
    Register_Game_Scenes("missing_pieces", BuildMenu, BuildPlay,
                         &Game_000310_Game_Manager::ResetStatics);
}

}  // namespace rubo::minigames::missing_pieces
