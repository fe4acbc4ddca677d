// The vertical pager of content sections (1 stories, 2 home, 3 videos, 4 games). A release
// glides one section up or down; on the way the screen takes the section's colour, the
// section's header and footer selector light up and the header slides in. Reaching a section
// reports it to analytics and lets that section's fetcher create its buttons.
#pragma once

#include <vector>

#include "content/snap_scroller.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class FireBase_DB_Games_Fetcher_Handler;
class FireBase_DB_Stories_Fetcher_Handler;
class FireBase_DB_Videos_Fetcher_Handler;

class ScrollSnap_New : public Snap_Scroller {
public:
    static constexpr int STORIES_SECTION = 1;
    static constexpr int HOME_SECTION = 2;
    static constexpr int VIDEOS_SECTION = 3;
    static constexpr int GAMES_SECTION = 4;

    engine::Ref<FireBase_DB_Games_Fetcher_Handler> gamesFetcher;
    engine::Ref<FireBase_DB_Stories_Fetcher_Handler> storiesFetcher;
    engine::Ref<FireBase_DB_Videos_Fetcher_Handler> videosFetcher;
    int startingIndex = 0;
    engine::Ref<engine::Image> backgroundImg;
    engine::Ref<engine::GameObject> homeBackGroundImg;
    // One entry per section.
    std::vector<engine::Color> ImageColorsTarget;
    std::vector<engine::Ref<engine::GameObject>> headers;
    std::vector<engine::Ref<engine::GameObject>> SelectedBtnSelectors;
    std::vector<engine::Ref<engine::Image>> FooterBtnImgs;
    engine::Ref<engine::Transform> HeaderStartPos, HeaderTargetPos;

    ScrollSnap_New() : Snap_Scroller(true) {}

    void Awake() override;

    // Tells analytics and the section's fetcher that section `index` is shown.
    void SwitchContentGamesByIndex(int index);
    void SetLayoutElementsChilderenSize() { ResizeContent(); }
    engine::GameObject* headerSelected() const { return headerSelected_.get(); }
    int lerpCount() const { return lerpCount_; }

protected:
    int ReleaseTarget(const engine::PointerEventData& data) override;
    void AfterIndexRequest(int index) override { SwitchContentGamesByIndex(index); }
    void OnStartLerping() override;
    void OnGlideFrame(float t) override;
    void OnGlideEnd() override { lerpCount_ = 0; }

private:
    void SelectEntriesOf(int index);

    engine::Ref<engine::GameObject> headerSelected_;
    engine::Ref<engine::GameObject> selectedBtnSelector_;
    int16_t lerpCount_ = 0;
};

}  // namespace rubo
