// A connect-the-dots drawing, hosted by a game that polls `isWin`: the child drags a pen head
// that leaves a trail from dot to dot in a fixed order; the pen only slides along the straight
// line toward the next dot, following the finger. Dots come in up to three layers (the
// children of the three layer containers), each drawn with its own trail width by a fresh pen
// starting on its first dot; a layer of one dot is drawn by pressing its pen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/rendering/line_renderer.h"
#include "platform/engine/rendering/sprite_renderer.h"

namespace rubo {

class FM_Connect_Dots_Dot;
class FM_Connect_Dots_Arrow;

class FM_Connect_Dots_Manager : public engine::Behaviour {
public:
    static constexpr int16_t FINISHED_LAYER = 1000;
    static inline const std::string WIN_LOG = "You Win the level of the connecting dots";

    engine::Ref<engine::Transform> layer0Container, layer1Container, layer2Container;
    engine::Prefab arrowGO;  // the pen head: FM_Connect_Dots_Arrow with its trail
    engine::Ref<engine::Transform> arrowContainer;
    std::array<float, 3> arrowTrailSizes{0.3f, 0.2f, 0.15f};
    engine::Ref<engine::GameObject> fingerTutorial;

    std::array<std::vector<engine::Ref<FM_Connect_Dots_Dot>>, 3> dots;
    int16_t layer0DotsCount = 0, layer1DotsCount = 0, layer2DotsCount = 0;
    int32_t targetDotLayer = 0;
    int32_t targetNextPointIndex = 0;
    engine::Ref<FM_Connect_Dots_Arrow> arrow;
    bool isOnePoint = false;  // the current layer holds a single dot
    bool canPlay = true;
    bool isWin = false;
    bool isTutorialPlayed = false;

    void Start() override;
    void FixedUpdate() override;

    void Set_Dots();
    void Spawn_Point_Trail();
    bool isMeNext(int dotIndex, int dotLayer) const;
    // A dot's trigger entered by the pen: the target dot, reached while the pen is held,
    // moves the target on.
    void Dot_Reached(FM_Connect_Dots_Dot& dot);
    void Right_Dot_Behavior();
    void Remove_Tuorial();
    FM_Connect_Dots_Dot* Target_Dot() const;
    int16_t& Count_Of(int layer);

private:
    void Point_Exception();
    void Flow_Exception();
    void Arrow_Pointing();
    void Finish_Pen();
    engine::Routine Hint_Hand();
};

class FM_Connect_Dots_Dot : public engine::Behaviour {
public:
    int32_t myIndex = 0;  // its place in its layer's list
    int32_t myLayer = -1;
    engine::Ref<FM_Connect_Dots_Manager> dotsMan;
    engine::Ref<engine::SpriteRenderer> dotImg;
    bool isPressed = false;  // reached

    void Start() override;
    void Set_Me(int index, int layer, FM_Connect_Dots_Manager* manager);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    engine::Vector2 Position() const;
};

class FM_Connect_Dots_Arrow : public engine::Behaviour {
public:
    bool isPressed = false;
    bool isHidden = false;
    engine::Ref<engine::Rigidbody2D> myRig;
    engine::Ref<engine::SpriteRenderer> myImg;
    std::shared_ptr<engine::Sprite> lastPointSprite, checkedPointSprite;
    engine::Ref<engine::TrailRenderer> myTrail;
    engine::Vector2 mousePos;

    void FixedUpdate() override;
    void OnPointerDown();
    void OnPointerUp();
    void OnMouseDown() override { OnPointerDown(); }
    void OnMouseUp() override { OnPointerUp(); }
    void Move_To_Mouse_Pos();
    // A single dot's pen when its layer is done: the checked face, no trail, still.
    void Change_My_Point_Color();
    // A pen whose layer is done: fully transparent and still.
    void Hide_Me();
    engine::Vector2 Position() const;
    engine::Vector2 Up() const;
};

// The area around a pen head that the finger presses, on a child of the pen.
class FM_Connect_Dots_Press_Area : public engine::Behaviour {
public:
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    FM_Connect_Dots_Arrow* Pen() const;
};

// The pointer in the world, seen through the main camera.
engine::Vector2 Pointer_In_World();

}  // namespace rubo
