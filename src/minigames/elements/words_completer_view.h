// The word completer's objects on a parent: the picture, the word's row of places, the tray, the
// timer bar (hidden unless the host gives it a length) and the two inactive templates. The host
// then sets the word, the picture, the empty places and the tray size before the first frame.
#pragma once

#include "minigames/elements/words_completer.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

struct Words_Completer_Layout {
    engine::Vector2 picture{0, 250};
    float pictureSize = 300;
    // A word or a tray with more rows than its box holds shrinks to the box's height.
    engine::Vector2 word{0, 20};
    engine::Vector2 wordBox{1700, 140};
    float placeSize = 120;
    engine::Vector2 tray{0, -260};
    engine::Vector2 trayBox{1800, 360};
    float tileSize = 120;
    engine::Vector2 timer{0, 420};
};

// Objects: "<parent>/Tray/Tile<n>", "<parent>/Word/Place<position>", "<parent>/Picture",
// "<parent>/TimerBar"; the tray comes first, so a letter shown on a tile is found before the same
// letter shown in the word.
Words_Completer_Manager* Build_Words_Completer(engine::ui::Parent parent,
                                               const Words_Completer_Layout& layout = {});

}  // namespace rubo
