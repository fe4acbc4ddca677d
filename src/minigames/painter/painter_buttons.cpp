/*
 * Hands clicks on the palette and pen buttons to the painter manager, which keeps the selection; a
 * pen then follows its isSelected flag by choosing its sprite every frame.
 */
#include "minigames/painter/painter_buttons.h"

#include "minigames/painter/painter_manager.h"

namespace rubo {

void Painter_ColorBtn::Color_Selection() {
    if (painterMan) painterMan->Set_Current_Col(this);
}

engine::Color Painter_ColorBtn::Get_Color() const {
    return myColorImg ? myColorImg->color : engine::Color::white();
}

void Painter_Pen::Awake() {
    if (myImg && !initSprite) initSprite = myImg->sprite;
}

void Painter_Pen::Update() {
    // Without a selected sprite the pen keeps its resting one.
    if (myImg) myImg->sprite = isSelected && selectedSprite ? selectedSprite : initSprite;
}

void Painter_Pen::Pen_Selection() {
    if (painterMan) painterMan->Pen_Selection(this);
}

}  // namespace rubo
