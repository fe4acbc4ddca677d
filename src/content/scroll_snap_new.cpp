/*
 * Pages vertically between full-width sections and keeps the header, the footer button and the
 * colours in step with the current one. The selected header and button are remembered, so
 * OnStartLerping can switch off the old pair before OnGlideFrame selects the pair for the new
 * cellIndex. Separately, SwitchContentGamesByIndex reports the section and asks its fetcher for
 * content.
 */
#include "content/scroll_snap_new.h"

#include "content/catalog_fetchers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "shell/constants.h"
#include "shell/services/event_google_analytics_trigger.h"

namespace rubo {

namespace {

// Gives null for an index outside the list, so a section without a header or button needs no
// special case.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

}  // namespace

void ScrollSnap_New::Awake() {
    if (!content) return;
    canvasGroup = content->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = content->gameObject()->AddComponent<engine::CanvasGroup>();
    startingIndex_ = actualIndex = cellIndex = startingIndex;
    // Each section is as wide as the view (the canvas scales the screen to it) and as high as
    // the first section is laid out.
    const float height = LayoutElementCount() > 0 && Element(0)->rect().height > 0
                             ? Element(0)->rect().height
                             : View()->rect().height;
    cellSize = {View()->rect().width, height};
    ResizeContent();
    content->anchoredPosition = CalculateTargetPoisition(cellIndex);
    // Sets the starting colour outright, so the first section does not fade in from another.
    if (backgroundImg && cellIndex >= 0 && cellIndex < static_cast<int>(ImageColorsTarget.size()))
        backgroundImg->color = ImageColorsTarget[static_cast<size_t>(cellIndex)];
    SelectEntriesOf(cellIndex);
    if (homeBackGroundImg) homeBackGroundImg->SetActive(cellIndex == HOME_SECTION);
    if (startingIndex < LayoutElementCount()) MoveToIndex(startingIndex);
}

// Moves one section whatever the distance. Pressing at y 800 and releasing at 300 gives 500 > 0
// and so the previous index; equal heights give the next. The result is not limited to existing
// sections here.
int ScrollSnap_New::ReleaseTarget(const engine::PointerEventData& data) {
    return data.pressPosition.y - data.position.y > 0 ? cellIndex - 1 : cellIndex + 1;
}

// Switches the new pair on but leaves the old pair alone and forgets it, so OnStartLerping has to
// run first.
void ScrollSnap_New::SelectEntriesOf(int index) {
    headerSelected_ = At(headers, index);
    selectedBtnSelector_ = At(SelectedBtnSelectors, index);
    if (headerSelected_) headerSelected_->SetActive(true);
    if (selectedBtnSelector_) selectedBtnSelector_->SetActive(true);
}

void ScrollSnap_New::OnStartLerping() {
    if (headerSelected_) headerSelected_->SetActive(false);
    if (selectedBtnSelector_) selectedBtnSelector_->SetActive(false);
}

void ScrollSnap_New::OnGlideFrame(float t) {
    const bool hasColour = cellIndex >= 0 && cellIndex < static_cast<int>(ImageColorsTarget.size());
    if (hasColour) {
        // Blends from the colour already reached, not from the starting one: a t of 0.25 covers a
        // quarter of what is left on that frame.
        const engine::Color target = ImageColorsTarget[static_cast<size_t>(cellIndex)];
        if (backgroundImg)
            backgroundImg->color = engine::Color::Lerp(backgroundImg->color, target, t);
        for (auto& img : FooterBtnImgs)
            if (img) img->color = engine::Color::Lerp(img->color, target, t);
    }
    SelectEntriesOf(cellIndex);
    if (homeBackGroundImg) homeBackGroundImg->SetActive(cellIndex == HOME_SECTION);
    // Skipped while lerpCount_ is 0. The position depends only on t between two fixed points,
    // unlike the colours, which build on the previous frame.
    if (lerpCount_ > 0 && headerSelected_ && HeaderStartPos && HeaderTargetPos)
        headerSelected_->transform()->SetPosition(
            engine::Vector3::Lerp(HeaderStartPos->position(), HeaderTargetPos->position(), t));
    ++lerpCount_;
}

// The event is sent for any index, including sections that have no fetcher.
void ScrollSnap_New::SwitchContentGamesByIndex(int index) {
    Event_Google_Analytics_Trigger::Trigger_Event(Event_Names::GO_TO_SECTION,
                                                  Event_Names::EVENT_PARAM_SECTION_INDEX,
                                                  static_cast<int64_t>(index));
    switch (index) {
        case STORIES_SECTION:
            if (storiesFetcher) storiesFetcher->can_Fetch_Stories_Content();
            break;
        case VIDEOS_SECTION:
            if (videosFetcher) videosFetcher->can_Fetch_Videos_Content();
            break;
        case GAMES_SECTION:
            if (gamesFetcher) gamesFetcher->can_Fetch_Games_Content();
            break;
        default:
            break;
    }
}

}  // namespace rubo
