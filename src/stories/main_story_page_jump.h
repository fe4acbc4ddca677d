// The story's page-jump menu: a row of page thumbnails (copies of each page's picture, right
// to left); a thumbnail opens its page. Opening the menu pauses the reader and hides its
// button panel.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "stories/main_story_scene_manager.h"

namespace rubo {

class Main_Story_Page_Jump : public engine::Behaviour {
public:
    engine::Ref<Main_Story_Scene_Manager> storyManager;
    engine::Ref<engine::GameObject> jumpPagesContainerMenuParent;
    engine::Ref<engine::GameObject> jumpPagesContainerMenu;
    engine::Ref<engine::GameObject> inputsBtnPanel;
    engine::Vector2 thumbnailSize{256, 144};

    void Start() override;
    void Open_Close_Page_Jump_Menu();
    void Jump_To_Page(short pageIndex);

private:
    engine::Routine AddButtonsNextStep();
};

}  // namespace rubo
