/*
 * Copies the pages' pictures into a row, then turns the copies into buttons after a fixed update.
 * The page index travels in the copy's object name: Start writes it and AddButtonsNextStep parses
 * it back for Jump_To_Page. Showing or hiding the menu also flips the reader's pause state and the
 * button panel.
 */
#include "stories/main_story_page_jump.h"

#include <charconv>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

using namespace engine;

void Main_Story_Page_Jump::Start() {
    if (!storyManager || !jumpPagesContainerMenu) return;
    for (size_t i = 0; i < storyManager->framesScript.size(); ++i) {
        Main_Story_Page* page = storyManager->framesScript[i].get();
        // A skipped page leaves a gap in the names, not a shift: if page 2 has no picture, the
        // copies are "0", "1" and "3", and each still opens its own page.
        if (!page || !page->myBackGround) continue;
        GameObject* copy =
            Instantiate(page->myBackGround.get(), jumpPagesContainerMenu->transform());
        copy->SetName(std::to_string(i));
        copy->SetActive(true);
        // The source picture may be zoomed at this moment, and the copy must not keep that scale.
        copy->transform()->SetLocalScale({1, 1, 1});
        if (RectTransform* rt = copy->rectTransform()) {
            rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
            rt->sizeDelta = thumbnailSize;
        }
    }
    StartCoroutine(AddButtonsNextStep());
}

Routine Main_Story_Page_Jump::AddButtonsNextStep() {
    co_await WaitForFixedUpdate();
    if (!jumpPagesContainerMenu) co_return;
    for (const auto& child : jumpPagesContainerMenu->children()) {
        short index = 0;
        const std::string& name = child->name();
        if (std::from_chars(name.data(), name.data() + name.size(), index).ec != std::errc())
            continue;
        Button* button = child->AddComponent<Button>();
        button->onClick.AddPersistentListener(this, &Main_Story_Page_Jump::Jump_To_Page, index);
    }
}

void Main_Story_Page_Jump::Open_Close_Page_Jump_Menu() {
    if (!jumpPagesContainerMenuParent || !storyManager) return;
    const bool show = !jumpPagesContainerMenuParent->activeSelf();
    jumpPagesContainerMenuParent->SetActive(show);
    storyManager->Pause_Resume_Btn();
    if (inputsBtnPanel) inputsBtnPanel->SetActive(!show);
}

void Main_Story_Page_Jump::Jump_To_Page(short pageIndex) {
    Open_Close_Page_Jump_Menu();
    if (!storyManager) return;
    // The menu is opened from inside the options menu, so this toggle closes the options too.
    storyManager->OptionsBtn();
    storyManager->MoveToIndex(pageIndex);
}

}  // namespace rubo
