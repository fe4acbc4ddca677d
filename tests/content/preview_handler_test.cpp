// The preview panel: chips, the screenshot strip and the styling by category.
#include "content/preview_handler.h"

#include <gtest/gtest.h>

#include "platform/engine/ui/selectable.h"
#include "support/engine_fixture.h"

namespace {

using namespace rubo;
using engine::GameObject;

// The panel is built from its own template while the scene loads and is opened at once, so each
// test starts with a visible, unfilled panel.
class PreviewTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rubo_test::LoadTestScene(driver, "Preview", [this](engine::Scene&) {
            GameObject* canvas = GameObject::CreateUI("Canvas");
            panel = Preview_Handler::BuildTemplate(canvas->transform());
            panel->Open_Me();
        });
    }
    // The argument true includes inactive children, so a chip's text is found even while its label
    // is hidden.
    std::vector<std::string> ChipTexts() const {
        std::vector<std::string> texts;
        for (auto& chip : panel->chips())
            texts.push_back(chip->GetComponentInChildren<engine::Text>(true)->text);
        return texts;
    }
    Preview_Handler* panel = nullptr;
};

TEST_F(PreviewTest, ChipsSkipOneCharacterCategoriesAndReplaceTheLastCall) {
    // The one-character "x" makes no chip, which leaves a single one.
    panel->Set_Category({"حروف", "x"});
    EXPECT_EQ(ChipTexts(), std::vector<std::string>{"حروف"});
    // One Arabic letter is two bytes but one character.
    panel->Set_Category({"ب", "كلمات", "ألوان"});
    // The earlier chip gets one frame to leave its parent before the children are counted. The
    // panel's own list and the parent's children are checked separately because they could drift
    // apart.
    driver.Frame();
    EXPECT_EQ(ChipTexts(), (std::vector<std::string>{"كلمات", "ألوان"}));
    EXPECT_EQ(panel->categoryLocation->childCount(), 2) << "the earlier chips are gone";
}

TEST_F(PreviewTest, TappingAScreenshotShowsItLarge) {
    auto first = std::make_shared<engine::Sprite>();
    auto second = std::make_shared<engine::Sprite>();
    panel->Set_ScreenShots({first, second});
    ASSERT_EQ(panel->screenShots().size(), 2u);
    // Pressing the button directly runs its listener without pointer input. The second thumbnail
    // is used so that a handler stuck on the first one would fail.
    panel->screenShots()[1]->GetComponent<engine::Button>()->Press();
    // Both sprites are blank, so the comparison rests on the pointer: the panel must show the very
    // object it was given.
    EXPECT_EQ(panel->gamePreviewImg->sprite, second);
    panel->Set_ScreenShots({first});
    driver.Frame();
    EXPECT_EQ(panel->screenShotPreviewsLocation->childCount(), 1);
}

TEST_F(PreviewTest, ButtonsAreStyledByTheItemsCategory) {
    // The style is one index into the colours, the button sprites and the backgrounds, so these
    // arrays must keep the same order. Stories use 1 and games use 3, while magazine scenes,
    // quizzes and videos share 0.
    struct Case {
        const char* tag;
        int style;
    } cases[] = {{"mainarscene_", 0}, {"story_", 1}, {"game_", 3}, {"quiz_", 0}, {"video_", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Preview_Handler::CategoryStyleIndex(c.tag), c.style) << c.tag;
        panel->Set_Category_Interface(c.tag);
        const auto s = static_cast<size_t>(c.style);
        EXPECT_EQ(panel->downImg->color, panel->categoriesColors[s]) << c.tag;
        EXPECT_EQ(panel->downloadTxt->color, panel->categoriesColors[s]) << c.tag;
        EXPECT_EQ(panel->playImg->sprite, panel->categoriesSprites[s]) << c.tag;
        EXPECT_EQ(panel->backGroundImg->sprite, panel->categoriesBackGrounds[s]) << c.tag;
    }
}

TEST_F(PreviewTest, ButtonsFollowTheDownloadedState) {
    // Two calls are needed for a full update: one switches the delete button, the other swaps play
    // and download. Running false before true shows that each button changes in both directions.
    for (bool downloaded : {false, true}) {
        panel->Enable_Disable_DeleteBtn(downloaded);
        panel->PlayBtn_DownBtn_Active_Handler(downloaded);
        EXPECT_EQ(panel->playBtnGO->activeSelf(), downloaded);
        EXPECT_EQ(panel->deleteBtnGO->activeSelf(), downloaded);
        EXPECT_EQ(panel->downloadnBtnGO->activeSelf(), !downloaded);
    }
    int closed = 0;
    // The listener is added before closing, so the count shows that one close raises exactly one
    // event.
    panel->onClosed.AddListener([&] { ++closed; });
    panel->Close_Me();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1) << "the item hears it and clears its open flag";
}

}  // namespace
