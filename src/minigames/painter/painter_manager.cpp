/*
 * Turns presses into trails and finished trails into pixels of the board's picture. Start sets the
 * symmetry from the level, gathers the palette and pen buttons and selects a colour and a pen.
 * Can_Draw creates the pointer's stroke and its mirrors, Update moves them, and Cannot_Draw paints
 * them into the picture and removes them; canDraw is true between those two calls. A stroke takes
 * its colour and width when it is created, so a new choice of button shows from the next stroke
 * on.
 */
#include "minigames/painter/painter_manager.h"

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace rubo {

using namespace engine;

void Painter_Manager::Start() {
    Level_Manager(Game_Over_Manager::levelIndex);
    colorBtns.clear();
    pens.clear();
    if (colorsPaletteContainer) {
        Transform* t = colorsPaletteContainer->transform();
        for (int i = 0; i < static_cast<int>(t->childCount()); ++i)
            if (auto* b = t->GetChild(i)->gameObject()->GetComponent<Painter_ColorBtn>())
                colorBtns.push_back(b);
    }
    if (pensContainer) {
        Transform* t = pensContainer->transform();
        for (int i = 0; i < static_cast<int>(t->childCount()); ++i)
            if (auto* p = t->GetChild(i)->gameObject()->GetComponent<Painter_Pen>())
                pens.push_back(p);
    }
    // The buttons must be gathered first, since the random colour and the starting pen are taken
    // from these lists.
    Select_Random_Color();
    if (!pens.empty())
        Pen_Selection(
            pens[static_cast<size_t>(Painter_Rules::Start_Pen_Index(static_cast<int>(pens.size())))]
                .get());
}

void Painter_Manager::Update() {
    if (canDraw) Move_Strokes(Pointer_World_Position());
}

Painter_Mirror Painter_Manager::Mirror() const {
    if (isMirrorHorizontalAndVertical) return Painter_Mirror::Both;
    if (isMirrorVertical) return Painter_Mirror::Vertical;
    if (isMirrorHorizontal) return Painter_Mirror::Horizontal;
    return Painter_Mirror::None;
}

void Painter_Manager::Level_Manager(int levelIndex) {
    const Painter_Mirror mirror = Painter_Rules::Mirror_For_Level(levelIndex);
    isMirrorVertical = mirror == Painter_Mirror::Vertical;
    isMirrorHorizontal = mirror == Painter_Mirror::Horizontal;
    isMirrorHorizontalAndVertical = mirror == Painter_Mirror::Both;
    const bool both = isMirrorHorizontalAndVertical;
    if (dashedLineVertical) dashedLineVertical->SetActive(isMirrorVertical || both);
    if (dashedLineHorizontal) dashedLineHorizontal->SetActive(isMirrorHorizontal || both);
}

void Painter_Manager::PlaySelection() {
    Play_Game_Effect(myAudioSource.get(), selectionClip);
}

void Painter_Manager::Select_Random_Color() {
    if (colorBtns.empty()) return;
    Set_Current_Col(
        colorBtns[static_cast<size_t>(Random::Range(0, static_cast<int>(colorBtns.size())))].get());
}

void Painter_Manager::Set_Current_Col(Painter_ColorBtn* button) {
    if (!button) return;
    PlaySelection();
    // The old frame goes off before the new one comes on, so choosing the current colour again
    // leaves its frame visible.
    if (currentColorBtn && currentColorBtn->myFrame) currentColorBtn->myFrame->SetActive(false);
    if (button->myFrame) button->myFrame->SetActive(true);
    currentColorBtn = button;
}

void Painter_Manager::Set_Current_Pen(Painter_Pen* pen) {
    PlaySelection();
    // Cleared before it is set, so that selecting the current pen again keeps it selected.
    if (currentPen) currentPen->isSelected = false;
    pen->isSelected = true;
    currentPen = pen;
}

void Painter_Manager::Pen_Selection(Painter_Pen* pen) {
    if (!pen) return;
    Set_Current_Pen(pen);
    if (pen->isPen) {
        // Only a return from the eraser draws a new random colour; changing from one pen to
        // another keeps the child's colour.
        if (!isPenSelected) {
            isPenSelected = true;
            Select_Random_Color();
        }
    } else {
        isPenSelected = false;
    }
}

Vector2 Painter_Manager::Pointer_World_Position() {
    Camera* cam = Camera::main();
    const Vector2 screen = Input::mousePosition();
    // Without a main camera the screen position is returned unconverted.
    if (!cam) return screen;
    const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 10});
    return {w.x, w.y};
}

GameObject* Painter_Manager::Create_Stroke(Vector2 at) {
    const Prefab& templ = isPenSelected ? point : ereaserPoint;
    // Callers store the null as an empty reference, which Current_Strokes leaves out.
    if (!templ || !pointsContainer) return nullptr;
    GameObject* stroke = Instantiate(templ, pointsContainer->transform());
    stroke->transform()->SetPosition({at.x, at.y, 0});
    if (auto* trail = stroke->GetComponent<TrailRenderer>()) {
        // An eraser stroke keeps the colour of its own template.
        if (isPenSelected && currentColorBtn)
            trail->startColor = trail->endColor = currentColorBtn->Get_Color();
        trail->numCapVertices = 10;
        // The order rises with each press, so a newer stroke covers the older ones; a stroke and
        // its mirrors share one value.
        trail->sortingOrder = orderInLayerIndex;
        if (currentPen) trail->startWidth = trail->endWidth = currentPen->penSize;
        // Drops any points recorded before the move to the start position, which would otherwise
        // show as a line leading to it.
        trail->Clear();
    }
    return stroke;
}

void Painter_Manager::Can_Draw() {
    if (Game_Over_Manager::isOver || Time::timeScale() == 0) return;
    // A second press without a release finishes the earlier strokes first; otherwise their
    // references would be overwritten and they would never be painted into the picture.
    if (canDraw) Cannot_Draw();
    canDraw = true;
    const auto at = Painter_Rules::Stroke_Positions(Mirror(), Pointer_World_Position());
    currentPoint = Create_Stroke(at[0]);
    currentPoint1 = nullptr;
    for (auto& p : currentPoints) p = nullptr;
    // Two positions mean one mirror axis; five mean both axes, with the pointer's at index 0 and
    // the other four in currentPoints.
    if (at.size() == 2) currentPoint1 = Create_Stroke(at[1]);
    if (at.size() == 5)
        for (size_t i = 0; i < currentPoints.size(); ++i)
            currentPoints[i] = Create_Stroke(at[i + 1]);
    ++orderInLayerIndex;
}

std::vector<GameObject*> Painter_Manager::Current_Strokes() const {
    std::vector<GameObject*> out;
    if (currentPoint) out.push_back(currentPoint.get());
    if (currentPoint1) out.push_back(currentPoint1.get());
    for (const auto& p : currentPoints)
        if (p) out.push_back(p.get());
    return out;
}

void Painter_Manager::Move_Strokes(Vector2 p) {
    const auto at = Painter_Rules::Stroke_Positions(Mirror(), p);
    const auto strokes = Current_Strokes();
    // Strokes and positions are paired by index, so Current_Strokes must list them in the order in
    // which Can_Draw created them.
    for (size_t i = 0; i < strokes.size() && i < at.size(); ++i)
        strokes[i]->transform()->SetPosition({at[i].x, at[i].y, 0});
}

void Painter_Manager::Cannot_Draw() {
    // A release with no stroke under way, such as after a press that Can_Draw refused, does
    // nothing.
    if (!canDraw) return;
    canDraw = false;
    for (GameObject* stroke : Current_Strokes()) Merge_Into_Board(stroke);
    currentPoint = currentPoint1 = nullptr;
    for (auto& p : currentPoints) p = nullptr;
}

void Painter_Manager::Merge_Into_Board(GameObject* stroke) {
    auto* trail = stroke->GetComponent<TrailRenderer>();
    if (boardPicture && trail) {
        const float halfW = static_cast<float>(boardPicture->width()) / 2;
        const float halfH = static_cast<float>(boardPicture->height()) / 2;
        // The world's origin falls on the middle of the picture: with a width of 200 and 100
        // pixels a unit, x 0.5 becomes pixel 0.5 * 100 + 100 = 150.
        auto pixel = [&](Vector3 w) {
            return Vector2{w.x * boardPixelsPerUnit + halfW, w.y * boardPixelsPerUnit + halfH};
        };
        std::vector<Vector2> path;
        for (int i = 0; i < trail->positionCount(); ++i)
            path.push_back(pixel(trail->GetPosition(i)));
        // The trail may not yet have recorded its latest position, so the stroke's own is added; a
        // tap without movement thus still has a point to stamp.
        path.push_back(pixel(stroke->transform()->position()));
        // The radius is half the trail's width in pixels: a width of 0.2 at 100 pixels a unit
        // gives 10.
        Painter_Rules::Stamp_Stroke(*boardPicture, path, trail->startWidth / 2 * boardPixelsPerUnit,
                                    trail->startColor);
    }
    // The stroke is removed even when there is no picture or trail to paint from.
    DestroyImmediate(stroke);
}

void Painter_Manager::Show_Are_You_Sure_Panel_Btn() {
    PlaySelection();
    if (myAnim) myAnim->Play(DISPLAY_STATE);
}

void Painter_Manager::Hide_Are_You_Sure_Panel_Btn() {
    PlaySelection();
    if (myAnim) myAnim->Play(HIDE_STATE);
}

void Painter_Manager::New_ArtBoard_Btn() {
    if (gameOverMan) gameOverMan->RetryLevel();
}

}  // namespace rubo
