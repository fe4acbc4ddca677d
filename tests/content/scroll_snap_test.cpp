// The snapping scrollers: where a release leads the carousel, and what reaching a section of
// the vertical pager starts.
#include <gtest/gtest.h>

#include "content/catalog_fetchers.h"
#include "content/scroll_snap_horizontal.h"
#include "content/scroll_snap_new.h"
#include "platform/cloud/cloud_fixture.h"

namespace {

using namespace rubo;
using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;

// The view and the cells share this width, so cell i rests at x = -400 * i.
constexpr float kCell = 400;

class CarouselTest : public rubo_test::EngineTest {
protected:
    // May be called several times in one test: each call loads a new scene and points carousel at
    // the new object, so older pointers into the scene must not be kept.
    void Build(bool wrap) {
        rubo_test::LoadTestScene(driver, "Carousel", [this, wrap](engine::Scene&) {
            GameObject* view = GameObject::CreateUI("View");
            view->rectTransform()->sizeDelta = {kCell, 300};
            GameObject* content = GameObject::CreateUI("Content", view->transform());
            for (int i = 0; i < 5; ++i)
                GameObject::CreateUI("Cell" + std::to_string(i), content->transform())
                    ->rectTransform()
                    ->sizeDelta = {kCell, 300};
            carousel = view->AddComponent<ScrollSnap_Horizontal>();
            // The content and the wrap setting are assigned while the scene loads, so the carousel
            // finds its cells when it starts.
            carousel->content = content->rectTransform();
            carousel->wrapAround = wrap;
        });
    }
    // Releases the content `cells` cell widths from the current cell, pulled towards smaller x
    // when `towardsNext`.
    void ReleaseAt(float cells, bool towardsNext) {
        const float x0 = -kCell * static_cast<float>(carousel->cell());
        // The content is placed directly instead of being dragged. From cell 2, a pull of 0.06
        // towards the next cell puts it at -800 - 24 = -824.
        carousel->content->anchoredPosition.x = x0 + (towardsNext ? -1 : 1) * cells * kCell;
        // The pointer travels the same way as the content. Its 100 units give the direction, while
        // the distance pulled is read from the content's position in these cases.
        PointerEventData data;
        data.pressPosition = {500, 300};
        data.position = {towardsNext ? 400.0f : 600.0f, 300};
        carousel->OnEndDrag(data);
        // Leaves the snap animation enough time to end, so callers check the final position.
        driver.Seconds(0.3f);
    }
    ScrollSnap_Horizontal* carousel = nullptr;
};

// Five cells have their middle at index 2, which rests at -2 * 400 = -800. That cell is scaled to
// 1.3 and its neighbour keeps its normal size.
TEST_F(CarouselTest, StartsOnTheEnlargedMiddleCell) {
    Build(false);
    EXPECT_EQ(carousel->CurrentIndex(), 2);
    EXPECT_FLOAT_EQ(carousel->content->anchoredPosition.x, -800);
    EXPECT_FLOAT_EQ(carousel->content->GetChild(2)->localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(carousel->content->GetChild(1)->localScale().x, 1.0f);
}

TEST_F(CarouselTest, ReleaseSnapsByTheShareOfCellsPulled) {
    // The trigger is 5 % of a cell, or 20 units: a pull of 0.03 is 12 and falls back, 0.06 is 24
    // and moves on. For longer pulls the whole cells count first and the rest is tested the same
    // way. So 2.5 asks for three cells, and from cell 2 the results 5 and -1 are held at 4 and 0.
    struct Case {
        float cells;
        bool towardsNext;
        bool wrap;
        int expectedCell;
    } cases[] = {
        {0.03f, true, false, 2},  // below the 5 % trigger: back to the cell
        {0.06f, true, false, 3},  // past it: one cell
        {0.06f, false, false, 1},
        {1.2f, true, false, 4},   // one whole cell and 20 % of the next: two cells
        {1.03f, true, false, 3},  // one whole cell and 3 %: one
        {2.5f, true, false, 4},   // three cells asked, the last reachable one given
        {2.5f, false, false, 0},  // no wrap-around below the first either
    };
    for (const Case& c : cases) {
        // Rebuilding puts the carousel back on cell 2, so no case depends on the one before.
        Build(c.wrap);
        ReleaseAt(c.cells, c.towardsNext);
        EXPECT_EQ(carousel->CurrentIndex(), c.expectedCell) << c.cells << " " << c.towardsNext;
        EXPECT_FALSE(carousel->isLerping());
        EXPECT_FLOAT_EQ(carousel->content->anchoredPosition.x,
                        -kCell * static_cast<float>(carousel->cell()));
        // A small tolerance is enough here because the scale is reached by animation.
        EXPECT_NEAR(carousel->content->GetChild(carousel->cell())->localScale().x, 1.3f, 1e-4)
            << "the current cell grows";
    }
}

// With wrap-around, CurrentIndex names the original cell while cell gives its present place among
// the children. The two differ once a cell has been moved.
TEST_F(CarouselTest, WrapAroundRingsWithoutAJump) {
    Build(true);
    ReleaseAt(2.5f, true);  // 2 + 3 = 5: past the last cell, onto the first again
    EXPECT_EQ(carousel->CurrentIndex(), 0);
    EXPECT_EQ(carousel->cell(), 4) << "the first cell moved to the back and is shown";
    // After the move the children are Cell1 to Cell4 followed by Cell0, so the target lies ahead
    // at -1600 and the content keeps moving in the direction of the pull.
    EXPECT_EQ(carousel->content->GetChild(4)->gameObject()->name(), "Cell0");
    EXPECT_FLOAT_EQ(carousel->content->anchoredPosition.x, -kCell * 4);
}

// Uses the cloud fixture because arriving at a section sends an analytics event. The fetchers are
// real components on objects of their own, and their flags show which section was started.
class SectionPagerTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        rubo_test::LoadTestScene(driver, "Pager", [this](engine::Scene&) {
            // The view is as high as one section, so section i rests at y = 640 * i.
            GameObject* view = GameObject::CreateUI("View");
            view->rectTransform()->sizeDelta = {1920, 640};
            GameObject* content = GameObject::CreateUI("Content", view->transform());
            for (int i = 0; i < 5; ++i)
                GameObject::CreateUI("Section" + std::to_string(i), content->transform())
                    ->rectTransform()
                    ->sizeDelta = {1920, 640};
            home = GameObject::CreateUI("HomeBackground", view->transform());
            stories =
                GameObject::Create("Stories")->AddComponent<FireBase_DB_Stories_Fetcher_Handler>();
            games = GameObject::Create("Games")->AddComponent<FireBase_DB_Games_Fetcher_Handler>();
            videos =
                GameObject::Create("Videos")->AddComponent<FireBase_DB_Videos_Fetcher_Handler>();
            pager = view->AddComponent<ScrollSnap_New>();
            pager->content = content->rectTransform();
            // Stories belong to section 1, videos to section 3 and games to section 4. Section 2
            // is the home section, which shows a background instead of starting a fetcher.
            pager->storiesFetcher = stories;
            pager->gamesFetcher = games;
            pager->videosFetcher = videos;
            pager->homeBackGroundImg = home;
            for (int i = 0; i < 5; ++i) {
                // Headers and selectors are found by section index, so both lists need one entry
                // per section in the same order.
                pager->headers.push_back(GameObject::CreateUI("Header" + std::to_string(i)));
                pager->SelectedBtnSelectors.push_back(
                    GameObject::Create("Sel" + std::to_string(i)));
            }
        });
    }
    // The section indices sent to analytics so far, each after the user id.
    std::vector<int64_t> Sections() const {
        std::vector<int64_t> sent;
        for (auto& e : cloud::App::DefaultInstance().embedded()->Events()) {
            // Other events may be in the same record, so they are skipped. The section number is
            // taken from the last parameter.
            if (e.name != "go_to_section") continue;
            EXPECT_EQ(e.parameters.size(), 2u);
            EXPECT_EQ(e.parameters[0][0], "event_param_userid");
            sent.push_back(e.parameters.back()[1].get<int64_t>());
        }
        return sent;
    }
    void Release(float dy) {
        // A positive dy moves content and pointer up, towards the next section.
        pager->content->anchoredPosition.y += dy;
        PointerEventData data;
        data.pressPosition = {500, 300};
        data.position = {500, 300 + dy};
        pager->OnEndDrag(data);
        driver.Seconds(0.3f);
    }
    GameObject* home = nullptr;
    FireBase_DB_Stories_Fetcher_Handler* stories = nullptr;
    FireBase_DB_Games_Fetcher_Handler* games = nullptr;
    FireBase_DB_Videos_Fetcher_Handler* videos = nullptr;
    ScrollSnap_New* pager = nullptr;
};

TEST_F(SectionPagerTest, ReachingASectionReportsItAndStartsItsButtons) {
    EXPECT_FALSE(stories->canFetch());
    // 64 of 640 is 10 %, enough to move on. Only the stories fetcher may be released by this, as
    // the games section has not been reached.
    Release(64);  // pulled up a tenth of a section: the next one
    EXPECT_EQ(pager->CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(pager->content->anchoredPosition.y, 640);
    EXPECT_TRUE(stories->canFetch());
    EXPECT_FALSE(games->canFetch());
    EXPECT_FALSE(home->activeSelf());
    EXPECT_TRUE(pager->headerSelected() == pager->headers[1].get());
    EXPECT_TRUE(pager->headers[1]->activeSelf());
    EXPECT_FALSE(pager->headers[0]->activeSelf());

    // The pull covers 960 units, or one and a half sections, yet the pager goes from 1 to 2. This
    // differs from the carousel, which counts the cells pulled.
    Release(640 * 1.5f);  // a long pull still moves one section only
    EXPECT_EQ(pager->CurrentIndex(), 2);
    EXPECT_TRUE(home->activeSelf()) << "the home section shows its background";
    // 20 of 640 is about 3 %, too little to leave the section. The return sends no second report,
    // as the final list holds 2 once.
    Release(-20);  // pulled down 3 %: back
    EXPECT_EQ(pager->CurrentIndex(), 2);
    pager->SnapToIndex(3);
    driver.Seconds(0.3f);
    EXPECT_TRUE(videos->canFetch());
    // The last section has index 4, so 9 ends there.
    pager->SnapToIndex(9);  // clamped to the games section
    driver.Seconds(0.3f);
    EXPECT_TRUE(games->canFetch());
    // No snap may still be running once the last section is reached.
    EXPECT_EQ(pager->lerpCount(), 0);
    // Events are recorded with a delay, so the test waits for five of them. The leading 0 is the
    // section on which the pager started.
    ASSERT_TRUE(FramesUntil([&] { return Sections().size() == 5; }));
    EXPECT_EQ(Sections(), (std::vector<int64_t>{0, 1, 2, 3, 4}));
}

}  // namespace
