// The painter's board: the child picks a colour and a pen (or the eraser) and draws with a
// finger; each stroke is a trail in the world, repeated across the vertical axis, the horizontal
// axis or both by the level's symmetry mode. A finished stroke is painted into the board's
// picture and its trails go, so a long drawing costs no more per frame than a short one. A new
// board, behind a confirmation, reloads the scene.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "minigames/painter/painter_buttons.h"
#include "minigames/painter/painter_rules.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/line_renderer.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui/event_system.h"

namespace rubo {

class Game_Over_Manager;

class Painter_Manager : public engine::Behaviour {
public:
    static inline const std::string DISPLAY_STATE = "Display_Are_You_Sure_Panel";
    static inline const std::string HIDE_STATE = "Hide_Are_You_Sure_Panel";
    static constexpr int FIRST_ORDER_IN_LAYER = 10;

    engine::Ref<Game_Over_Manager> gameOverMan;
    engine::Prefab point, ereaserPoint;
    engine::Ref<engine::GameObject> pointsContainer, colorsPaletteContainer, pensContainer;
    engine::Ref<engine::GameObject> dashedLineVertical, dashedLineHorizontal;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr selectionClip;
    engine::Ref<engine::Animator> myAnim;
    // The board's picture, centred on the world's origin, `boardPixelsPerUnit` pixels a world
    // unit, and the colour of its paper (what the eraser paints).
    std::shared_ptr<engine::Texture2D> boardPicture;
    float boardPixelsPerUnit = 100;
    engine::Color paperColor = engine::Color::white();

    std::vector<engine::Ref<Painter_ColorBtn>> colorBtns;
    std::vector<engine::Ref<Painter_Pen>> pens;
    engine::Ref<Painter_ColorBtn> currentColorBtn;
    engine::Ref<Painter_Pen> currentPen;
    bool isPenSelected = true;
    bool canDraw = false;
    engine::Ref<engine::GameObject> currentPoint, currentPoint1;
    std::array<engine::Ref<engine::GameObject>, 4> currentPoints;
    bool isMirrorVertical = false, isMirrorHorizontal = false,
         isMirrorHorizontalAndVertical = false;
    int32_t orderInLayerIndex = FIRST_ORDER_IN_LAYER;

    void Start() override;
    void Update() override;

    void Level_Manager(int levelIndex);
    void Select_Random_Color();
    void Set_Current_Col(Painter_ColorBtn* button);
    void Pen_Selection(Painter_Pen* pen);
    void Set_Current_Pen(Painter_Pen* pen);
    void Can_Draw();
    void Cannot_Draw();
    void Show_Are_You_Sure_Panel_Btn();
    void Hide_Are_You_Sure_Panel_Btn();
    void New_ArtBoard_Btn();

    Painter_Mirror Mirror() const;
    // Where the pointer is in the world.
    static engine::Vector2 Pointer_World_Position();
    // The strokes under way: the finger's first, then its mirrors.
    std::vector<engine::GameObject*> Current_Strokes() const;

private:
    engine::GameObject* Create_Stroke(engine::Vector2 at);
    void Move_Strokes(engine::Vector2 p);
    // Paints the stroke's path into the board's picture and removes the stroke.
    void Merge_Into_Board(engine::GameObject* stroke);
    void PlaySelection();
};

// The drawing area: a press starts a stroke, the release ends it (wherever the finger is then).
class Painter_Drawing_Area : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    engine::Ref<Painter_Manager> painterMan;
    void OnPointerDown(engine::PointerEventData&) override {
        if (painterMan) painterMan->Can_Draw();
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (painterMan) painterMan->Cannot_Draw();
    }
};

}  // namespace rubo
