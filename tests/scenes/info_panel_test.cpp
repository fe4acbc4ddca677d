/*
 * Builds one info panel on a canvas and calls its methods directly to follow its two uses: paging
 * through a list of texts, and taking a typed answer. Time is stepped in between to see the fade,
 * the press effect and the delayed removal. The panel destroys itself after confirming, so nothing
 * may use the panel pointer once that delay has run out.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/ui_all.h"
#include "scenes/templates/info_panel_template.h"
#include "support/engine_fixture.h"

using namespace rubo;
using namespace engine;

namespace {

class InfoPanelTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The canvas has to exist first, because the panel is built under its transform.
        Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
        panel = scenes::BuildInfoPanel(canvas->transform());
        driver.Frame();
    }
    InfoPanel* panel = nullptr;
};

TEST_F(InfoPanelTest, PagesThroughItsTextsWithFadeAndArrows) {
    panel->setPanelInfos("معلومة", std::vector<std::string>{"الأول", "الثاني", "الثالث"});
    EXPECT_EQ(panel->titleTxt->text, "معلومة");
    EXPECT_EQ(panel->contentTxt->text, "الأول");
    EXPECT_FALSE(panel->previousBtnGO->activeSelf());
    EXPECT_FLOAT_EQ(panel->contentTxt->color.a, 0.0f) << "each text fades in";
    driver.Seconds(1.2f);
    EXPECT_FLOAT_EQ(panel->contentTxt->color.a, 1.0f);

    // Calls the handler itself, so the shrunken arrow is the panel's own doing and not that of a
    // button press.
    panel->nextBtn();
    EXPECT_EQ(panel->contentTxt->text, "الثاني");
    EXPECT_NEAR(panel->nextBtnGO->transform()->localScale().x, 0.7f, 1e-4) << "press effect";
    driver.Seconds(0.5f);
    EXPECT_FLOAT_EQ(panel->nextBtnGO->transform()->localScale().x, 1.0f);
    panel->nextBtn();
    // count is a zero-based index: with three texts the last is 2, and two steps back from there
    // reach the first.
    EXPECT_EQ(panel->count, 2);
    EXPECT_FALSE(panel->nextBtnGO->activeSelf()) << "no arrow past the last text";
    panel->nextBtn();  // a late press stays on the last text
    EXPECT_EQ(panel->count, 2);
    panel->previousBtn();
    panel->previousBtn();
    EXPECT_EQ(panel->contentTxt->text, "الأول");
    EXPECT_FALSE(panel->previousBtnGO->activeSelf());
}

TEST_F(InfoPanelTest, InputModeAndConfirmCloseThePanel) {
    // In input mode the field takes the place of the text, and there are no pages to turn, so the
    // arrow is hidden.
    panel->DisplayPanel(true);
    EXPECT_TRUE(panel->inputField->gameObject()->activeSelf());
    EXPECT_FALSE(panel->contentTxt->gameObject()->activeSelf());
    EXPECT_FALSE(panel->nextBtnGO->activeSelf());
    panel->inputField->SetText("سارة");
    // This reference turns false when the object is destroyed. A plain pointer would dangle and
    // could not be tested.
    Ref<GameObject> root = panel->gameObject();
    panel->confirmBtn();
    EXPECT_TRUE(panel->myAnim->HasPlayed("panelHide"));
    EXPECT_TRUE(log.Contains("info panel input: سارة"));
    // The two waits stand on either side of the 1.5 s delay: at 1.4 s the object is still there,
    // at 1.6 s it is gone.
    driver.Seconds(1.4f);
    EXPECT_TRUE(root);
    driver.Seconds(0.2f);
    EXPECT_FALSE(root) << "destroyed 1.5 s later";
}

}  // namespace
