// The panel of a new accessory set: it shows the set's two accessories and, as it starts,
// adds both to the child's owned accessories.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Accessory_Canvas : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> myCanvas;
    engine::Ref<engine::Text> titleTxt;  // spoken as the panel shows
    int upperAccessoryRef = 0;
    int lowerAccessoryRef = 0;

    void Start() override;
    // Appends both accessories to the owned lists (no membership test) and saves the record.
    void Add_To_Collection();
    void Close_Panel();
};

}  // namespace rubo
