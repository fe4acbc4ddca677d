// The painter's palette and pen buttons: a colour of the palette with its selection frame, and
// a pen (a trail width) or the eraser with its sprite at rest and when selected.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Painter_Manager;

class Painter_ColorBtn : public engine::Behaviour {
public:
    engine::Ref<Painter_Manager> painterMan;
    engine::Ref<engine::Image> myColorImg;
    engine::Ref<engine::GameObject> myFrame;

    void Color_Selection();
    engine::Color Get_Color() const;
};

class Painter_Pen : public engine::Behaviour {
public:
    float penSize = 0.2f;
    bool isPen = true;
    bool isSelected = false;
    engine::Ref<engine::Image> myImg;
    std::shared_ptr<engine::Sprite> initSprite, selectedSprite;
    engine::Ref<Painter_Manager> painterMan;

    void Awake() override;
    void Update() override;
    void Pen_Selection();
};

// Marks the eraser's button; it behaves as a pen whose strokes paint the paper.
class Painter_Ereaser : public engine::Behaviour {};

}  // namespace rubo
