// The preview panel of a content item: large picture, title, description, category chips, a
// strip of screenshots that show large when tapped, and the play, download and delete buttons,
// coloured and pictured after the item's category.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class DownloadOrPlayBtn;
class Game_Stuff_Handler;

class Preview_Handler : public engine::Behaviour {
public:
    engine::Ref<engine::Image> gamePreviewImg;
    engine::Ref<engine::Text> gameTitleTxt, gameDescriptionTxt;
    engine::Ref<engine::Image> downImg, playImg;
    engine::Ref<engine::Text> downloadTxt;
    engine::Ref<engine::Image> backGroundImg;
    // Indexed by the category style index.
    std::vector<engine::Color> categoriesColors;
    std::vector<std::shared_ptr<engine::Sprite>> categoriesSprites;
    std::vector<std::shared_ptr<engine::Sprite>> categoriesBackGrounds;
    engine::Ref<engine::GameObject> categoryPrefab;           // a chip with a Text
    engine::Ref<engine::GameObject> screenShotPreviewPrefab;  // carries a screenshot thumbnail
    engine::Ref<engine::Transform> categoryLocation, screenShotPreviewsLocation;
    engine::Ref<engine::GameObject> playBtnGO, downloadnBtnGO, deleteBtnGO;
    engine::Ref<Game_Stuff_Handler> gameStuffHandler;
    engine::Ref<DownloadOrPlayBtn> downBtn;
    // Raised by Close_Me: the item clears its preview-open flag.
    engine::Event<> onClosed;

    // "mainarscene_" 0, "story_" 1, "game_" 3, any other tag 0.
    static int CategoryStyleIndex(const std::string& gamePrefix);

    void Set_Title_Description(const std::string& title, const std::string& content);
    void Set_Game_Img(std::shared_ptr<engine::Sprite> sprite);
    void Set_ScreenShots(const std::vector<std::shared_ptr<engine::Sprite>>& screenShots);
    // One chip per category of more than one character.
    void Set_Category(const std::vector<std::string>& categories);
    void Set_Category_Interface(const std::string& gamePrefix);
    void Open_Me();
    void Close_Me();
    void Enable_Disable_DeleteBtn(bool isDownloaded);
    void PlayBtn_DownBtn_Active_Handler(bool isFileDownloaded);
    // The panel's buttons.
    void PlayOrDownloadBtn();
    void DeleteBtn();

    const std::vector<engine::Ref<engine::GameObject>>& chips() const { return createdCategories; }
    const std::vector<engine::Ref<engine::GameObject>>& screenShots() const {
        return createdScreenShots;
    }

    // The app's panel, inactive, under `parent`: the template the gallery items open.
    static Preview_Handler* BuildTemplate(engine::Transform* parent);

private:
    std::vector<engine::Ref<engine::GameObject>> createdCategories;
    std::vector<engine::Ref<engine::GameObject>> createdScreenShots;
};

// A screenshot thumbnail of the preview's strip; a tap shows its picture in the large image.
class Preview_Handler_ScreenShot_Preview : public engine::Behaviour {
public:
    engine::Ref<engine::Image> screenShotPreview;

    void Set_ScreenShotHolder(engine::Image* holder) { screenShotHolder = holder; }
    void Open_ScreenShot();

private:
    engine::Ref<engine::Image> screenShotHolder;
};

}  // namespace rubo
