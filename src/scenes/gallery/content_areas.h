// The scrolling content areas shared by the main menu and the gallery: a vertical pager of
// five sections (0 welcome, 1 stories, 2 home, 3 videos, 4 games) with footer tabs, the
// storage manager, the bundle handler, the three catalog fetchers and their item templates.
#pragma once

#include "platform/engine/transform.h"

namespace rubo {
class AlertPanel;
class ScrollSnap_New;
class FireBase_Storage_Manager;
class GameSelect_AssetBundleHandler;
}  // namespace rubo

namespace rubo::scenes {

struct ContentAreas {
    ScrollSnap_New* pager = nullptr;
    FireBase_Storage_Manager* storage = nullptr;
    GameSelect_AssetBundleHandler* bundles = nullptr;
    // The sections the caller fills itself.
    engine::GameObject* welcome = nullptr;
    engine::GameObject* home = nullptr;
};

// Builds the areas under `root`, a 1920 x 1080 canvas: the pager "Sections" (its sections
// under "Sections/Content") and the footer "Footer" of tabs "Tab_<Section>".
ContentAreas BuildContentAreas(engine::Transform* root, AlertPanel* alert, int startingIndex = 0);

}  // namespace rubo::scenes
