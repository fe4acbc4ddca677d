#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/sdl_renderer.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A world that moves every frame under screen layers of which one item moves too: the still
// items before and after it are drawn from cached textures, and the pixels stay the same as
// drawing everything directly.
class ScreenCacheTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world = DrawRegistry::Add(0, [this](DrawList& out) {
            out.AddRect({0, 0, 64, 48}, Color{0.2f, 0.4f, 0.6f, 1});
            out.AddRect({float(frame % 40), 10, 12, 12}, Color{1, 1, 0, 0.7f});
        });
        screen = DrawRegistry::Add(DrawRegistry::kScreenLayer, [this](DrawList& out) {
            for (int i = 0; i < 4; ++i)
                out.AddRect({4.0f + 6 * i, 4, 20, 30}, Color{1, 0, 0.5f, 0.3f + 0.1f * i});
            out.AddRect({20, float(frame % 30), 8, 8}, Color::green());  // moves
            for (int i = 0; i < 4; ++i)
                out.AddRect({30.0f + 5 * i, 20, 16, 20}, Color{0, 0, 0, 0.25f}, nullptr,
                            {0, 0, 1, 1}, "", i == 3 ? Rect{30, 20, 20, 10} : Rect{});
        });
    }
    void TearDown() override {
        DrawRegistry::Remove(world);
        DrawRegistry::Remove(screen);
        EngineTest::TearDown();
    }
    int world = 0, screen = 0, frame = 0;
};

int WorstChannelDifference(const Texture2D& a, const Texture2D& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        const Color32 p = a.pixels()[i], q = b.pixels()[i];
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    return worst;
}

TEST_F(ScreenCacheTest, StillRunsAreCachedWithTheSamePixels) {
    // Cached as textures, or as visible pixels blended straight into the target (which also
    // blends the world's translucent fill itself).
    for (bool sparse : {false, true}) {
        SCOPED_TRACE(sparse ? "sparse" : "textures");
        auto cached = render::SdlRenderer::CreateOffscreen(64, 48);
        auto direct = render::SdlRenderer::CreateOffscreen(64, 48);
        ASSERT_TRUE(cached && direct);
        cached->SetScreenLayerCache(true);
        cached->SetSparseDrawing(sparse);
        for (frame = 0; frame < 12; ++frame) {
            ASSERT_TRUE(cached->RenderFrame());
            ASSERT_TRUE(direct->RenderFrame());
            EXPECT_LE(WorstChannelDifference(*cached->ReadPixels(), *direct->ReadPixels()), 2)
                << "frame " << frame;
        }
        // One cache for the run before the moving item and one for the run after it.
        EXPECT_EQ(cached->screenCacheBuilds(), 2u);
        EXPECT_EQ(cached->sparseDraws() > 0, sparse);
    }
}

}  // namespace
