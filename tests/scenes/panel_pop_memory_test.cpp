#include <gtest/gtest.h>

#include "platform/render/sdl_renderer.h"
#include "platform/render/text/text_renderer.h"
#include "scenes/templates/alert_panel_template.h"
#include "support/engine_fixture.h"

using namespace rubo;
using namespace engine;

namespace {

// A panel that scales in and out must not leave a rasterised text, or a renderer texture,
// behind for every size it passed through.
class PanelPopMemoryTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TextRenderer::ClearCache();
        InstallTextService();
        Screen::SetSize(1280, 720);
        renderer = render::SdlRenderer::CreateOffscreen(1280, 720);
        ASSERT_NE(renderer, nullptr);
        SceneManager::AddToBuild(
            {"Menu", "", [this](Scene&) { panel = scenes::BuildAlertPanel(); }});
        SceneManager::LoadScene("Menu");
        driver.Frame();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        TextService::Install({});
        TextRenderer::ClearCache();
        EngineTest::TearDown();
    }
    void DrawFor(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            driver.Frame();
            renderer->RenderFrame();
        }
    }
    void PopInAndOut() {
        panel->Display_Panel("تنويه", "قريبا");
        DrawFor(0.4f);
        panel->OkBtn();
        DrawFor(0.3f);
    }
    AlertPanel* panel = nullptr;
    std::unique_ptr<render::SdlRenderer> renderer;
};

TEST_F(PanelPopMemoryTest, AHundredPopsKeepTheTextCacheAndTexturesBounded) {
    DrawFor(0.1f);
    const size_t entriesBefore = TextRenderer::cacheEntries();
    PopInAndOut();
    const size_t entries = TextRenderer::cacheEntries();
    const size_t textures = renderer->cachedTextureCount();
    // Title, message and button: one laid-out and one rasterised copy each at the most.
    EXPECT_LE(entries - entriesBefore, 6u);
    for (int i = 1; i < 100; ++i) PopInAndOut();
    EXPECT_EQ(TextRenderer::cacheEntries(), entries);
    EXPECT_EQ(renderer->cachedTextureCount(), textures);
}

}  // namespace
