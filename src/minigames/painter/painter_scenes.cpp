// The painter's two bundle scenes on the shared game template: the menu, whose play button
// opens the grid of its four symmetry levels, and the board: the paper in the world under the
// template's panels, the guide lines of the level's mirrors, the palette on the right, the pens
// and the eraser on the left, the new-board button with its confirmation, and the spoken
// instruction of the level. Both read their pictures, texts and palette from the open bundle.
#include "minigames/painter/painter_scenes.h"

#include <string>

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/painter/painter_main_menu.h"
#include "minigames/painter/painter_manager.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/rendering/line_renderer.h"
#include "platform/engine/rendering/sprite_renderer.h"

namespace rubo {

using namespace engine;

namespace {

// The paper: 12.4 by 8 world units at 100 pixels a unit, centred on the world's origin, which
// the camera shows 50 canvas units below the screen's centre.
constexpr int kBoardWidth = 1240, kBoardHeight = 800;
constexpr float kPixelsPerUnit = 100;
// Half of 10.8 units. Over a canvas 1080 high, one world unit is 100 canvas units, the same as
// kPixelsPerUnit, so a pixel of the paper covers one canvas unit and the drawing area can use the
// paper's size directly.
constexpr float kCameraHalfHeight = 5.4f;
const Vector2 kBoardOnCanvas{0, -50};
// Also the eraser's stroke colour and the manager's paperColor. Erasing is painting in the paper's
// colour, so these must stay the same value or erased places would show.
const Color kPaper = Color::white();
// Pen widths in world units, thin to thick, and the eraser's.
constexpr float kPenSizes[] = {0.12f, 0.28f, 0.5f};
constexpr float kEraserSize = 0.7f;

// The palette parser takes the place of a level parser, so `c.levels` holds the colours and not
// the mazes or boards of a level list. The deduced return type means this must stay above both
// builders that call it.
auto ReadBundle(Scene& scene) {
    auto c = Read_Game_Bundle_With_Levels(scene, "painter", Painter_Rules::Parse_Palette,
                                          "Levels/palette.txt");
    // The number of colours says nothing about the number of levels, so the count is set here
    // before either template is built from the texts.
    c.texts.levelCount = Painter_Rules::LEVEL_COUNT;
    return c;
}

// Null means either that the path is not there or that its object has no Button. Callers then
// leave the wiring as it is.
Button* Find_Button(Transform* root, const std::string& path) {
    Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<Button>() : nullptr;
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Menu_Scene menu = Build_Game_Menu_Scene(c.texts);
    Game_Over_Manager* m = menu.manager;
    // On the canvas with the result manager, so that the levels are open before the level
    // buttons look at their stars.
    menu.canvas->gameObject()->AddComponent<Painter_MainMenu>()->gameOverMan = m;
    // The painter has levels only: play opens the level grid, whose back button closes it.
    Transform* root = menu.canvas->transform();
    if (Button* play = Find_Button(root, "PlayBtn")) {
        // Listeners already on the button are cleared first. Otherwise a press would run them as
        // well as opening the grid.
        play->onClick.RemoveAllPersistentListeners();
        play->onClick.AddPersistentListener(m, &Game_Over_Manager::Level_Select_Btn, true);
    }
    if (Button* back = Find_Button(root, "LevelSelectPanel/Card/BackBtn")) {
        back->onClick.RemoveAllPersistentListeners();
        back->onClick.AddPersistentListener(m, &Game_Over_Manager::Level_Select_Btn, false);
    }
    // Each level's button shows a picture of its symmetry.
    for (int i = 0; i < Painter_Rules::LEVEL_COUNT; ++i)
        if (Transform* level = root->Find("LevelSelectPanel/Card/Levels/Level" + std::to_string(i)))
            ui::MakeImage(
                level, "Mirror",
                Load_Bundle_Sprite(c.bundle.get(), "Sprites/level_" + std::to_string(i) + ".png"),
                {0, 110}, {110, 110})
                ->raycastTarget = false;
    // The back key's entry for the grid is found by comparing objects, and its close action
    // becomes the same call the grid's back button makes. If there is no LevelSelectPanel, no
    // entry is changed.
    Transform* select = root->Find("LevelSelectPanel");
    for (auto& panel : menu.back->panels)
        if (select && panel.object.get() == select->gameObject())
            panel.close = [m] { m->Level_Select_Btn(false); };
}

// Both the pens and the eraser draw with a trail made here, differing only in colour. No width is
// set, since the widths belong to the Painter_Pen buttons.
Prefab Stroke_Template(const std::string& name, Color color) {
    Prefab p = Prefab::Create(name);
    auto* trail = p.root()->AddComponent<TrailRenderer>();
    trail->time = 1e9f;  // the stroke stays until it is painted into the board
    // World units: at 100 pixels a unit, a new vertex needs about two picture pixels of movement,
    // which limits the points of a slow stroke.
    trail->minVertexDistance = 0.02f;
    trail->startColor = trail->endColor = color;
    trail->numCapVertices = 10;
    return p;
}

// A dashed guide line along one world axis across the paper.
GameObject* Guide(Transform* parent, const std::string& name, bool vertical) {
    GameObject* guide = GameObject::Create(name, parent);
    // Half the paper's extent along the line: 800 / 100 / 2 = 4 units for the vertical guide and
    // 6.2 for the horizontal one.
    const float half =
        vertical ? kBoardHeight / kPixelsPerUnit / 2 : kBoardWidth / kPixelsPerUnit / 2;
    constexpr float kDash = 0.25f, kGap = 0.15f;
    int n = 0;
    for (float from = -half; from < half; from += kDash + kGap) {
        // Dashes start every 0.4 units, from -4, -3.6 and so on for the vertical guide. The
        // minimum stops one that starts near the edge from running off the paper.
        const float to = std::min(half, from + kDash);
        auto* line = GameObject::Create("Dash" + std::to_string(n++), guide->transform())
                         ->AddComponent<LineRenderer>();
        line->positions = vertical ? std::vector<Vector3>{{0, from, 0}, {0, to, 0}}
                                   : std::vector<Vector3>{{from, 0, 0}, {to, 0, 0}};
        line->SetWidth(0.05f);
        line->SetColor(Color{kGameInk.r, kGameInk.g, kGameInk.b, 0.5f});
        // Above the frame at 0 and the paper at 1, so the guide stays visible over what has been
        // painted into the board.
        line->sortingOrder = 5;
    }
    // Guides are built hidden. BuildPlay hands them to the manager's two dashedLine fields, and
    // nothing in the scene building turns them on.
    guide->SetActive(false);
    return guide;
}

void Add_Palette(Painter_Manager* game, GameObject* board, const AssetBundle* b,
                 const std::vector<Color>& palette) {
    ui::MakeImage(board, "PaletteBack", Game_Picture("panel_white"), {820, -10}, {250, 780}, false)
        ->raycastTarget = false;
    GameObject* container = ui::MakeObject(board, "Palette", {820, -10}, {250, 780});
    game->colorsPaletteContainer = container;
    const auto paint = Load_Bundle_Sprite(b, "Sprites/paint.png");
    const auto frame = Load_Bundle_Sprite(b, "Sprites/paint_frame.png");
    // Two colours to a row, rounded up: five colours need three rows, the last one half filled.
    const int rows = (static_cast<int>(palette.size()) + 1) / 2;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int row = static_cast<int>(i) / 2, column = static_cast<int>(i) % 2;
        // Even indices go to the right-hand column and odd ones to the left. Rows are centred on
        // the container: with three rows, y is 170, 0 and -170.
        const Vector2 at{column == 0 ? 55.0f : -55.0f,
                         170.0f * (static_cast<float>(rows - 1) / 2 - static_cast<float>(row))};
        Button* button =
            ui::MakeButton(container, "Color" + std::to_string(i), frame, at, {110, 110});
        auto* btn = button->gameObject()->AddComponent<Painter_ColorBtn>();
        Image* ring = button->gameObject()->GetComponent<Image>();
        // A second picture of the frame, apart from the button's own image, so that the selection
        // can be switched on and off without losing the tap target. It ignores touches and starts
        // hidden.
        btn->myFrame = ui::MakeImage(button, "Frame", frame, {0, 0}, {110, 110})->gameObject();
        btn->myFrame->GetComponent<Image>()->raycastTarget = false;
        btn->myFrame->SetActive(false);
        ring->color = Color{1, 1, 1, 0.01f};  // the tap target; the frame shows the selection
        // At 84 across inside the 110 frame, the paint leaves the ring visible around it. Ignoring
        // touches lets them reach the button's image beneath.
        Image* dot = ui::MakeImage(button, "Paint", paint, {0, 0}, {84, 84});
        dot->color = palette[i];
        dot->raycastTarget = false;
        btn->myColorImg = dot;
        btn->painterMan = game;
        button->onClick.AddPersistentListener(btn, &Painter_ColorBtn::Color_Selection);
    }
}

void Add_Pens(Painter_Manager* game, GameObject* board, const AssetBundle* b) {
    ui::MakeImage(board, "PensBack", Game_Picture("panel_white"), {-820, -10}, {210, 780}, false)
        ->raycastTarget = false;
    GameObject* container = ui::MakeObject(board, "Pens", {-820, -10}, {210, 780});
    game->pensContainer = container;
    // Makes one tool button with its normal and selected pictures. The eraser goes through the
    // same steps as the pens and differs by its size and by `isPen` being false.
    auto add = [&](const std::string& name, const std::string& picture, float size, bool isPen,
                   float y) {
        Button* button =
            ui::MakeButton(container, name, Load_Bundle_Sprite(b, "Sprites/" + picture + ".png"),
                           {0, y}, {150, 150});
        auto* pen = button->gameObject()->AddComponent<Painter_Pen>();
        pen->penSize = size;
        pen->isPen = isPen;
        pen->myImg = button->gameObject()->GetComponent<Image>();
        // Taken from the image just built, so that the unselected look can be put back after
        // selectedSprite has been shown.
        pen->initSprite = pen->myImg->sprite;
        pen->selectedSprite = Load_Bundle_Sprite(b, "Sprites/" + picture + "_selected.png");
        pen->painterMan = game;
        button->onClick.AddPersistentListener(pen, &Painter_Pen::Pen_Selection);
        return button;
    };
    for (int i = 0; i < 3; ++i)
        add("Pen" + std::to_string(i), "pen_" + std::to_string(i), kPenSizes[i], true,
            270.0f - 180.0f * static_cast<float>(i));
    // The eraser must be added after the pens, because Start_Pen_Index treats the last button as
    // the eraser. Its y of -270 continues the pens' spacing of 180: 270, 90, -90.
    add("Eraser", "eraser", kEraserSize, false, -270)
        ->gameObject()
        ->AddComponent<Painter_Ereaser>();
}

// The clips address objects by path from the holder that carries the Animator, so
// "AreYouSurePanel" and its "Card" must keep these names. No transitions are added: the states
// take their names from the manager's constants.
std::shared_ptr<AnimatorController> Confirmation_Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    auto show = std::make_shared<AnimationClip>(Painter_Manager::DISPLAY_STATE, 0.25f);
    // The panel becomes active at time 0, so the card's growth from 0.2 to full size can be seen.
    show->Active("AreYouSurePanel", {{0, true}});
    show->Scale("AreYouSurePanel/Card", {{0, 0.2f}, {0.25f, 1}}, Interpolation::EaseInOut);
    c->AddState(show->name, show);
    auto hide = std::make_shared<AnimationClip>(Painter_Manager::HIDE_STATE, 0.25f);
    hide->Scale("AreYouSurePanel/Card", {{0, 1}, {0.25f, 0.2f}}, Interpolation::EaseInOut);
    // The panel is switched off only at 0.25, the end of the clip. Doing it earlier would hide the
    // card before it had shrunk.
    hide->Active("AreYouSurePanel", {{0.25f, false}});
    c->AddState(hide->name, hide);
    return c;
}

void Add_Confirmation(Painter_Manager* game, const Game_Play_Scene& play, const AssetBundle* b) {
    GameObject* holder = ui::MakeObject(play.canvas, "Confirmation", {0, 0}, {1920, 1080});
    GameObject* panel = Game_Panel(holder, "AreYouSurePanel", {1100, 560}, "panel_yellow");
    Transform* card = panel->transform()->Find("Card");
    Game_Label(card, "Message", Load_Bundle_Text(b, "Texts/new_board.txt"), 60, {0, 110},
               {950, 200});
    // Only this button leads to a new board. The "No" button and the back key both run the hide
    // call and leave the picture as it is.
    Game_Round_Button(card, "YesBtn", "button_ok", {150, -140}, 170)
        ->onClick.AddPersistentListener(game, &Painter_Manager::New_ArtBoard_Btn);
    Game_Round_Button(card, "NoBtn", "button_close", {-150, -140}, 170)
        ->onClick.AddPersistentListener(game, &Painter_Manager::Hide_Are_You_Sure_Panel_Btn);
    Speak_When_Shown(panel, Load_Bundle_Sound(b, "Sounds/new_board.ogg"));
    game->myAnim = holder->AddComponent<Animator>(Confirmation_Controller());
    // Unscaled time lets the panel open and close even while the game's time scale is 0.
    game->myAnim->updateMode = Animator::UpdateMode::UnscaledTime;
    play.back->Add_Panel(panel, [game] { game->Hide_Are_You_Sure_Panel_Btn(); });
    // Under the template's pause, message and loading panels.
    if (Transform* pause = play.canvas->transform()->Find("PausePanel"))
        holder->transform()->SetSiblingIndex(pause->GetSiblingIndex());
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    // Borrowed from `c`, so it is good only while this function runs. The listeners and the
    // back-key action keep the manager instead.
    const AssetBundle* b = c.bundle.get();
    // The enum's numeric value picks the instruction's text and sound: None is 0, Vertical 1,
    // Horizontal 2, Both 3. Reordering Painter_Mirror would therefore pair levels with the wrong
    // instruction. A level index outside 1 to 3 uses number 0.
    const std::string level = std::to_string(
        static_cast<int>(Painter_Rules::Mirror_For_Level(Game_Over_Manager::levelIndex)));
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction_" + level + ".txt");
    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction_" + level + ".ogg"));

    // The paper lives in the world, seen through the canvas above it.
    if (Transform* bg = play.canvas->transform()->Find("Background"))
        bg->gameObject()->SetActive(false);
    // The camera sits at (0, 0.5), the board's canvas offset negated and divided by 100. Raising
    // the camera by half a unit moves the paper 50 canvas units down.
    Set_Up_World_Camera({-kBoardOnCanvas.x / kPixelsPerUnit, -kBoardOnCanvas.y / kPixelsPerUnit},
                        kCameraHalfHeight, Color{1.0f, 0.95f, 0.88f, 1});
    GameObject* world = GameObject::Create("Painting");
    const float w = kBoardWidth / kPixelsPerUnit, h = kBoardHeight / kPixelsPerUnit;
    {
        GameObject* frame = GameObject::Create("Frame", world->transform());
        auto sprite = Load_Bundle_Sprite(b, "Sprites/frame.png");
        frame->AddComponent<SpriteRenderer>(sprite)->sortingOrder = 0;
        // The size is needed to scale the frame to 12.8 by 8.4 units, 0.2 beyond the paper on each
        // side. Without a sprite there is no size to divide by, so the scale is left alone.
        if (sprite)
            frame->transform()->SetLocalScale(
                {(w + 0.4f) / sprite->size().x, (h + 0.4f) / sprite->size().y, 1});
    }
    // One texture is shared by the paper's sprite and the manager's boardPicture, so strokes
    // stamped through the manager change the picture that is on show.
    auto picture =
        std::make_shared<Texture2D>(kBoardWidth, kBoardHeight, Color32::FromColor(kPaper));
    picture->name = "painter board";
    GameObject* paper = GameObject::Create("Board", world->transform());
    paper->AddComponent<SpriteRenderer>(Sprite::FromTexture(picture, kPixelsPerUnit))
        ->sortingOrder = 1;
    GameObject* strokes = GameObject::Create("Strokes", world->transform());

    auto* game = play.canvas->gameObject()->AddComponent<Painter_Manager>();
    game->gameOverMan = play.manager;
    game->boardPicture = picture;
    game->boardPixelsPerUnit = kPixelsPerUnit;
    game->paperColor = kPaper;
    game->point = Stroke_Template("Point", kGameInk);
    game->ereaserPoint = Stroke_Template("EraserPoint", kPaper);
    game->pointsContainer = strokes;
    game->dashedLineVertical = Guide(world->transform(), "GuideVertical", true);
    game->dashedLineHorizontal = Guide(world->transform(), "GuideHorizontal", false);
    game->myAudioSource = Add_Effects_Player(play.canvas->gameObject());
    game->selectionClip = Load_Bundle_Sound(b, "Sounds/select.ogg");

    GameObject* board = play.board;
    // Almost transparent, it serves only to catch touches. The added 40 puts it at y = -10 within
    // the board object, level with the palette and the pens.
    Image* area = ui::MakeImage(
        board, "DrawingArea", Color{1, 1, 1, 0.01f}, {kBoardOnCanvas.x, kBoardOnCanvas.y + 40},
        {static_cast<float>(kBoardWidth), static_cast<float>(kBoardHeight)});
    area->gameObject()->AddComponent<Painter_Drawing_Area>()->painterMan = game;
    Add_Palette(game, board, b, c.levels);
    Add_Pens(game, board, b);
    // This only opens the question, so a stray tap does not wipe the drawing.
    ui::MakeButton(play.canvas, "NewBoardBtn", Load_Bundle_Sprite(b, "Sprites/new_board.png"),
                   {840, 430}, {120, 120})
        ->onClick.AddPersistentListener(game, &Painter_Manager::Show_Are_You_Sure_Panel_Btn);
    Add_Confirmation(game, play, b);
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::painter {

void RegisterScenes() {
    // The builders are passed as functions and not run here. The game name is the same one
    // ReadBundle uses.
    Register_Game_Scenes("painter", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::painter
