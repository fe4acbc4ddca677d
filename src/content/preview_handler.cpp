/*
 * Fills, styles and shows the panel, and builds its widget tree in code. BuildTemplate wires the
 * fields and buttons and leaves the panel inactive; the Set_ methods then write into those fields
 * and Open_Me shows the result. References that are unset are skipped one by one, so a panel with
 * fewer widgets still takes the rest. Chips and screenshot thumbnails are made per fill,
 * remembered in two lists and replaced by the next fill. Taps on play, download and delete are
 * handed on to downBtn, which BuildTemplate leaves unset.
 */
#include "content/preview_handler.h"

#include "content/bundle_handler.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_all.h"
#include "shell/back_key.h"

namespace rubo {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. An Arabic
// letter is two bytes, of which only the first is counted, so it gives 1 where size() gives 2.
size_t CharacterCount(const std::string& utf8) {
    size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

void DestroyAll(std::vector<engine::Ref<GameObject>>& created) {
    for (auto& go : created)
        if (go) {
            // Detaching first takes the object out of its row at once, so the new children are not
            // laid out beside old ones, whenever Destroy takes effect.
            go->transform()->SetParent(nullptr, false);
            engine::Destroy(go.get());
        }
    created.clear();
}

}  // namespace

// The result indexes the three category tables. No tag gives 2, yet the tables need an entry there
// because games sit at 3.
int Preview_Handler::CategoryStyleIndex(const std::string& gamePrefix) {
    if (gamePrefix == "story_") return 1;
    if (gamePrefix == "game_") return 3;
    return 0;  // "mainarscene_" and every other tag
}

void Preview_Handler::Set_Title_Description(const std::string& title, const std::string& content) {
    if (gameTitleTxt) gameTitleTxt->text = title;
    if (gameDescriptionTxt) gameDescriptionTxt->text = content;
}

void Preview_Handler::Set_Game_Img(std::shared_ptr<engine::Sprite> sprite) {
    if (gamePreviewImg) gamePreviewImg->sprite = std::move(sprite);
}

void Preview_Handler::Set_ScreenShots(
    const std::vector<std::shared_ptr<engine::Sprite>>& screenShots) {
    // The old strip goes before the prefab check, so a panel that cannot build thumbnails does not
    // keep those of the previous item.
    DestroyAll(createdScreenShots);
    if (!screenShotPreviewPrefab || !screenShotPreviewsLocation) return;
    for (size_t i = 0; i < screenShots.size(); ++i) {
        GameObject* thumb =
            engine::Instantiate(screenShotPreviewPrefab.get(), screenShotPreviewsLocation.get());
        thumb->SetName("ScreenShot" + std::to_string(i));
        if (auto* shot = thumb->GetComponent<Preview_Handler_ScreenShot_Preview>()) {
            if (shot->screenShotPreview) shot->screenShotPreview->sprite = screenShots[i];
            // Each thumbnail is handed the large image as its target; Open_ScreenShot later copies
            // its own sprite there.
            shot->Set_ScreenShotHolder(gamePreviewImg.get());
        }
        thumb->SetActive(true);
        createdScreenShots.push_back(thumb);
    }
}

void Preview_Handler::Set_Category(const std::vector<std::string>& categories) {
    DestroyAll(createdCategories);
    if (!categoryPrefab || !categoryLocation) return;
    for (const std::string& category : categories) {
        // Measured in characters, not bytes: a lone Arabic letter has size() 2 and would pass a
        // byte test, but counts as 1 here and gets no chip.
        if (CharacterCount(category) <= 1) continue;
        GameObject* chip = engine::Instantiate(categoryPrefab.get(), categoryLocation.get());
        // Numbered by the chips made so far, so skipped entries leave no gap: "ab", "-", "cd" give
        // Category0 and Category1.
        chip->SetName("Category" + std::to_string(createdCategories.size()));
        if (auto* text = chip->GetComponentInChildren<engine::Text>(true)) text->text = category;
        chip->SetActive(true);
        createdCategories.push_back(chip);
    }
}

void Preview_Handler::Set_Category_Interface(const std::string& gamePrefix) {
    // Each table is checked against the index on its own. A table that is too short leaves its
    // widget as it was: index 3 needs four entries, so with three colours a game keeps the old
    // tint but can still get its sprite and background.
    const size_t s = static_cast<size_t>(CategoryStyleIndex(gamePrefix));
    if (s < categoriesColors.size()) {
        if (downImg) downImg->color = categoriesColors[s];
        if (downloadTxt) downloadTxt->color = categoriesColors[s];
    }
    if (playImg && s < categoriesSprites.size()) playImg->sprite = categoriesSprites[s];
    if (backGroundImg && s < categoriesBackGrounds.size())
        backGroundImg->sprite = categoriesBackGrounds[s];
}

void Preview_Handler::Open_Me() {
    gameObject()->SetActive(true);
}

// Listeners run while the panel is still active; it is hidden only after they return. Closing by
// SetActive alone would skip onClosed and leave the item believing its preview is open.
void Preview_Handler::Close_Me() {
    onClosed.Invoke();
    gameObject()->SetActive(false);
}

void Preview_Handler::Enable_Disable_DeleteBtn(bool isDownloaded) {
    if (deleteBtnGO) deleteBtnGO->SetActive(isDownloaded);
}

// Shows exactly one of the two buttons. The template puts both at the same spot, so they must not
// be active together.
void Preview_Handler::PlayBtn_DownBtn_Active_Handler(bool isFileDownloaded) {
    if (playBtnGO) playBtnGO->SetActive(isFileDownloaded);
    if (downloadnBtnGO) downloadnBtnGO->SetActive(!isFileDownloaded);
}

// Both the play and the download button land here; the panel does not choose between the two
// actions but leaves that to downBtn. Until downBtn is set, taps do nothing.
void Preview_Handler::PlayOrDownloadBtn() {
    if (downBtn) downBtn->Download_Or_Play_Game();
}

void Preview_Handler::DeleteBtn() {
    if (downBtn) downBtn->DeleteFileFromDrive();
}

// Replaces the sprite of the large image and keeps no record of the former one, so the item's main
// picture returns only through another Set_Game_Img.
void Preview_Handler_ScreenShot_Preview::Open_ScreenShot() {
    if (screenShotHolder && screenShotPreview) screenShotHolder->sprite = screenShotPreview->sprite;
}

// Builds the panel top down: background, texts, picture and strip, then the two prefabs, the
// buttons and the style tables. The caller must still set downBtn before the play, download and
// delete buttons have an effect.
Preview_Handler* Preview_Handler::BuildTemplate(engine::Transform* parent) {
    auto pic = [](const char* name) { return engine::Assets::LoadSprite(name); };
    const Color ink{0.16f, 0.2f, 0.33f, 1};
    GameObject* root = ui::MakeObject(parent, "PreviewPanel", {0, 0}, {1920, 1080});
    ui::MakePanel(root, "Dim", Color{0, 0, 0, 0.55f});  // takes the taps meant for behind
    engine::Image* bg =
        ui::MakeImage(root, "Background", pic("panel_white"), {0, 0}, {1500, 880}, false);
    auto* panel = root->AddComponent<Preview_Handler>();
    panel->backGroundImg = bg;
    // Right half: title, chips, description; left half: the picture and its strip.
    panel->gameTitleTxt = ui::MakeText(bg, "Title", "", 60, {330, 330}, {720, 100}, ink);
    GameObject* chips = ui::MakeObject(bg, "Categories", {330, 230}, {720, 70});
    auto* chipRow = chips->AddComponent<engine::HorizontalLayoutGroup>();
    chipRow->spacing = 16;
    chipRow->childAlignment = engine::TextAnchor::MiddleRight;
    // The row only positions the chips and leaves them at their template size of 200 by 64. Three
    // chips take 3 * 200 + 2 * 16 = 632 of the 720 available.
    chipRow->childControlWidth = chipRow->childControlHeight = false;
    chipRow->childForceExpandWidth = chipRow->childForceExpandHeight = false;
    panel->categoryLocation = chips->transform();
    panel->gameDescriptionTxt = ui::MakeText(bg, "Description", "", 40, {330, 20}, {720, 300}, ink);
    panel->gamePreviewImg =
        ui::MakeImage(bg, "GameImg", std::shared_ptr<engine::Sprite>(), {-380, 110}, {600, 440});
    GameObject* strip = ui::MakeObject(bg, "ScreenShots", {-380, -220}, {600, 160});
    auto* stripRow = strip->AddComponent<engine::HorizontalLayoutGroup>();
    stripRow->spacing = 20;
    stripRow->childAlignment = engine::TextAnchor::MiddleCenter;
    // Thumbnails keep their own 200 by 140 as well: two of them take 2 * 200 + 20 = 420 of the
    // strip's 600.
    stripRow->childControlWidth = stripRow->childControlHeight = false;
    stripRow->childForceExpandWidth = stripRow->childForceExpandHeight = false;
    panel->screenShotPreviewsLocation = strip->transform();

    GameObject* templates = ui::MakeObject(root, "Templates");
    // The prefabs sit under an inactive parent, so they are never seen themselves; copies are made
    // under the chip row and the strip, outside this object.
    templates->SetActive(false);
    engine::Image* chip = ui::MakeImage(templates, "Chip", pic("chip"), {}, {200, 64}, false);
    chip->raycastTarget = false;
    ui::MakeText(chip, "Text", "", 34, {}, {190, 60}, ink)->raycastTarget = false;
    panel->categoryPrefab = chip->gameObject();
    engine::Button* shotBtn =
        ui::MakeButton(templates, "ScreenShot", std::shared_ptr<engine::Sprite>(), {}, {200, 140});
    auto* shot = shotBtn->gameObject()->AddComponent<Preview_Handler_ScreenShot_Preview>();
    // The button's own image doubles as the thumbnail, so the picture shown and the area tapped
    // are one object.
    shot->screenShotPreview = shotBtn->gameObject()->GetComponent<engine::Image>();
    shotBtn->onClick.AddPersistentListener(shot,
                                           &Preview_Handler_ScreenShot_Preview::Open_ScreenShot);
    panel->screenShotPreviewPrefab = shotBtn->gameObject();

    engine::Button* play =
        ui::MakeButton(bg, "PlayBtn", pic("button_play"), {330, -300}, {150, 150});
    play->onClick.AddPersistentListener(panel, &Preview_Handler::PlayOrDownloadBtn);
    engine::Button* down =
        ui::MakeButton(bg, "DownloadBtn", "تنزيل", {330, -300}, {320, 120}, Color::white(), 48);
    engine::Image* downIcon =
        ui::MakeImage(down->gameObject(), "Icon", pic("button_download"), {110, 0}, {80, 80});
    // The icon ignores taps, leaving them to the button beneath it.
    downIcon->raycastTarget = false;
    down->onClick.AddPersistentListener(panel, &Preview_Handler::PlayOrDownloadBtn);
    engine::Button* del =
        ui::MakeButton(bg, "DeleteBtn", pic("button_delete"), {80, -300}, {120, 120});
    del->onClick.AddPersistentListener(panel, &Preview_Handler::DeleteBtn);
    engine::Button* close = ui::MakeButton(bg, "CloseBtn", pic("button_close"), {}, {110, 110});
    ui::PlaceBackButton(close->gameObject()->rectTransform(), {110, 110});
    close->onClick.AddPersistentListener(panel, &Preview_Handler::Close_Me);
    // The back key is bound to the same method as the close button, so onClosed is raised on
    // either way out.
    root->AddComponent<Back_Closable>()->onClose.AddPersistentListener(panel,
                                                                       &Preview_Handler::Close_Me);
    panel->playImg = play->gameObject()->GetComponent<engine::Image>();
    panel->downImg = downIcon;
    panel->downloadTxt = down->gameObject()->GetComponentInChildren<engine::Text>(true);
    panel->playBtnGO = play->gameObject();
    panel->downloadnBtnGO = down->gameObject();
    panel->deleteBtnGO = del->gameObject();

    // Style 0 AR scenes (and other kinds), 1 stories, 3 games.
    panel->categoriesColors = {Color{0.55f, 0.4f, 0.85f, 1}, Color{0.93f, 0.42f, 0.6f, 1},
                               Color{0.5f, 0.5f, 0.5f, 1}, Color{0.98f, 0.6f, 0.15f, 1}};
    // Entry 2 is there to keep the games' sprite at index 3; the colours and backgrounds have one
    // for the same reason.
    panel->categoriesSprites = {pic("button_ar"), pic("button_book"), pic("button_play"),
                                pic("button_play")};
    panel->categoriesBackGrounds = {pic("panel_blue"), pic("panel_white"), pic("panel_white"),
                                    pic("panel_yellow")};
    root->SetActive(false);
    return panel;
}

}  // namespace rubo
