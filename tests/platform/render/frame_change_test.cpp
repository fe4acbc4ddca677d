/*
 * Checks how the renderer decides whether a frame needs drawing. The fixture registers a producer
 * that rebuilds the same draw list from its fields, so a test changes one field and sees whether
 * RenderFrame draws. The signature tests compare hand-made lists directly and tell no change,
 * ambient change and full change apart. A separate table covers recognising OpenGL drivers that
 * render in software.
 */
#include <gtest/gtest.h>

#include "platform/render/sdl_renderer.h"
#include "platform/render/window_renderer_choice.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Members are public because the case lambdas reach them through a FrameChangeTest reference,
// which protected access would not allow from the derived test class.
class FrameChangeTest : public rubo_test::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        renderer = render::SdlRenderer::CreateOffscreen(64, 48);
        ASSERT_NE(renderer, nullptr);
        texture = std::make_shared<Texture2D>(4, 4, Color32{0, 255, 0, 255});
        // Captures this and reads the fields on each call, so a changed field shows up in the next
        // frame's list.
        producer = DrawRegistry::Add(0, [this](DrawList& out) {
            out.AddRect(rect, color, texture);
            out.AddText({"abc"}, {0, 0, 30, 10});
        });
    }
    void TearDown() override {
        // The producer points at this fixture, so it must leave the registry before the fixture is
        // destroyed.
        DrawRegistry::Remove(producer);
        EngineTest::TearDown();
    }
    std::unique_ptr<render::SdlRenderer> renderer;
    std::shared_ptr<Texture2D> texture;
    Rect rect{10, 10, 20, 20};
    Color color = Color::white();
    int producer = 0;
};

TEST_F(FrameChangeTest, OnlyAFrameThatChangesIsDrawn) {
    struct Case {
        const char* what;
        std::function<void(FrameChangeTest&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", [](FrameChangeTest&) {}, false},
        {"moved", [](FrameChangeTest& t) { t.rect.x += 1; }, true},
        {"tinted", [](FrameChangeTest& t) { t.color.a = 0.5f; }, true},
        {"pixels changed in place",
         [](FrameChangeTest& t) {
             t.texture->SetPixel32(0, 0, {255, 0, 0, 255});
             // Apply marks the pixels as changed; the texture object and the draw command stay the
             // same.
             t.texture->Apply();
         },
         true},
        {"another texture",
         [](FrameChangeTest& t) { t.texture = std::make_shared<Texture2D>(*t.texture); }, true},
        {"pixels lost", [](FrameChangeTest& t) { t.renderer->Invalidate(); }, true},
        {"resized", [](FrameChangeTest& t) { t.renderer->SetSize(32, 32); }, true},
    };
    // Three renders per case: one to settle after the previous case, one that must match the
    // expectation, and one that must find nothing new.
    for (const Case& c : cases) {
        renderer->RenderFrame();  // settles: the same frame again is not drawn
        c.change(*this);
        EXPECT_EQ(renderer->RenderFrame(), c.drawn) << c.what;
        EXPECT_FALSE(renderer->RenderFrame()) << c.what << ", shown again";
    }
}

TEST(WindowRendererChoiceTest, OpenGlDriversThatRasteriseOnTheCpu) {
    // Words shared by both kinds decide nothing: "Mesa" and "LLVM" also appear in names of
    // hardware drivers. An empty name counts as hardware.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Mesa OffScreen softpipe", true},
        {"Software Rasterizer", true},
        {"swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (auto [name, software] : cases)
        EXPECT_EQ(render::IsSoftwareGlDriver(name), software) << name;
}

}  // namespace

TEST(FrameSignatureTest, AFrameWhereOnlyAmbientMotionMovedIsAnAmbientChange) {
    using Change = render::FrameSignature::Change;
    auto texture = std::make_shared<Texture2D>(2, 2);
    // The defaults describe the remembered frame, so each case names only what differs from it.
    struct Frame {
        float idleX = 0, widgetX = 0;
        bool idleAmbient = true;
        bool extra = false;
    };
    auto make = [&](const Frame& f) {
        DrawList list;
        list.AddRect({f.idleX, 0, 8, 8}, Color::white(), texture);  // the idle loop
        // Marks the commands from index 0 onwards. At this point the list holds only the idle
        // rect, so the widget added next is not ambient.
        if (f.idleAmbient) list.MarkAmbientFrom(0);
        list.AddRect({f.widgetX, 20, 8, 8}, Color::red());
        if (f.extra) list.AddRect({0, 40, 4, 4}, Color::blue());
        return list;
    };
    struct Case {
        const char* what;
        Frame next;
        bool repaintTexture;
        Change expected;
    };
    // Ambient is reported only if everything that changed was ambient; one moved widget, an added
    // command or a lost ambient mark makes the change Full.
    const Case cases[] = {
        {"the same", {}, false, Change::None},
        {"the idle loop moved", {.idleX = 3}, false, Change::Ambient},
        {"the idle loop's pixels changed in place", {}, true, Change::Ambient},
        {"a widget moved", {.widgetX = 3}, false, Change::Full},
        {"both moved", {.idleX = 3, .widgetX = 3}, false, Change::Full},
        {"the loop is no longer ambient", {.idleX = 3, .idleAmbient = false}, false, Change::Full},
        {"a command more", {.extra = true}, false, Change::Full},
    };
    for (const Case& c : cases) {
        render::FrameSignature shown;
        EXPECT_EQ(shown.Compare(make({})), Change::Full) << "nothing remembered";
        shown.Remember(make({}));
        // Applied after Remember, so the signature must notice a newer texture version even though
        // the list's geometry is equal.
        if (c.repaintTexture) texture->Apply();
        EXPECT_EQ(shown.Compare(make(c.next)), c.expected) << c.what;
    }
}
