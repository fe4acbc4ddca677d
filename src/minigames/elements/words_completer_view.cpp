/*
 * Builds the word completer's object tree under a parent and stores each part the manager needs in
 * its fields. The manager is created first, on the root, and the containers, picture, timer and
 * templates are then attached to it one by one. Nothing here sets a word or starts play, so the
 * returned manager still has to be configured by the caller.
 */
#include "minigames/elements/words_completer_view.h"

#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_widgets.h"

namespace rubo {

using namespace engine;

Words_Completer_Manager* Build_Words_Completer(ui::Parent parent,
                                               const Words_Completer_Layout& layout) {
    GameObject* root = ui::MakeObject(parent, "WordsCompleter", {0, 0}, {1920, 1000});
    auto* manager = root->AddComponent<Words_Completer_Manager>();

    GameObject* tray = ui::MakeObject(root, "Tray", layout.tray, layout.trayBox);
    GameObject* word = ui::MakeObject(root, "Word", layout.word, layout.wordBox);
    manager->lettersLocation = tray;
    manager->suggestedWordLocation = word;
    // The typed empty pointer selects the sprite form of MakeImage, so the picture exists before
    // it has a sprite.
    Image* picture = ui::MakeImage(root, "Picture", std::shared_ptr<Sprite>(), layout.picture,
                                   {layout.pictureSize, layout.pictureSize});
    picture->raycastTarget = false;
    manager->suggestedImg = picture;

    Image* timerBack =
        ui::MakeImage(root, "TimerBar", Color{0.85f, 0.87f, 0.9f, 1}, layout.timer, {900, 36});
    timerBack->raycastTarget = false;
    Image* timerFill = ui::MakeImage(timerBack, "Fill", Color::white(), {0, 0}, {900, 36});
    // A filled image shows a share of itself without a change of its rectangle. Back and fill are
    // both 900 by 36, so a full bar covers its back exactly.
    timerFill->type = Image::Type::Filled;
    timerFill->fillOrigin = 1;
    timerFill->raycastTarget = false;
    manager->timerFilledImg = timerFill;
    // The back is the parent of the fill, so switching this one object off hides both.
    manager->timerBar = timerBack->gameObject();

    GameObject* templates = ui::MakeObject(root, "Templates");
    // The inactive parent keeps both templates out of sight; their own active flags are left
    // alone.
    templates->SetActive(false);

    // raycastTarget is not switched off here, unlike on the picture and timer, because the event
    // trigger on the same object needs the image to receive the pointer. At the default size of
    // 120 the letter is 72 high.
    Image* tileImg = ui::MakeImage(templates, "Tile", Game_Picture("level_button"), {},
                                   {layout.tileSize, layout.tileSize}, false);
    auto* tile = tileImg->gameObject()->AddComponent<Words_Completer_FilledLetter>();
    tile->myImg = tileImg;
    tile->myLetter = Game_Label(tileImg, "Letter", "", layout.tileSize * 0.6f, {0, 6},
                                {layout.tileSize, layout.tileSize});
    tile->myEventTrigger = tileImg->gameObject()->AddComponent<EventTrigger>();
    manager->filledLetter = tileImg->gameObject();

    Image* placeImg = ui::MakeImage(templates, "Place", Game_Picture("panel_yellow"), {},
                                    {layout.placeSize, layout.placeSize}, false);
    auto* place = placeImg->gameObject()->AddComponent<Words_Completer_UnfilledLetter>();
    place->myLetterTxt =
        Game_Label(placeImg, "Letter", "", layout.placeSize * 0.6f, {0, 6},
                   {layout.placeSize, layout.placeSize}, Color{0.65f, 0.15f, 0.05f, 1});
    // A place carries two letter colours: this one and the red-brown its label is built with.
    place->colorOfUnremovableLetter = kGameInk;
    place->myEventTrigger = placeImg->gameObject()->AddComponent<EventTrigger>();
    manager->unFilledLetter = placeImg->gameObject();
    return manager;
}

}  // namespace rubo
