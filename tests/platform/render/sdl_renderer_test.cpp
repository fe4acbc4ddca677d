/*
 * Draws small lists and scenes into a 64 by 48 offscreen target and checks single pixels read back
 * from it. Draw takes a list directly, while RenderFrame and the screenshots collect what the
 * scene and registered producers supply. Coordinates start at the bottom left with y up, but
 * decoded PNG rows run from the top. Upload, cache and skipped-text counters show work that pixels
 * alone cannot.
 */
#include "platform/render/sdl_renderer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/render/png_writer.h"
#include "support/engine_fixture.h"

using namespace engine;
using render::SdlRenderer;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// A size of 0 by 0 means the file could not be read.
struct DecodedPng {
    int width = 0, height = 0;
    std::vector<Color32> topDown;
};

// Uses libpng's simplified API, which needs a zeroed image struct with its version set before the
// first call.
DecodedPng ReadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    DecodedPng out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGBA;
    // RGBA output is four bytes per pixel, written straight into the Color32 array, so this relies
    // on Color32 being four bytes in that order.
    out.topDown.resize(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, out.topDown.data(), 0, nullptr)) return out;
    // The size is filled in only after decoding has succeeded, so a file that breaks off midway
    // also reports 0 by 0.
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

class SdlRendererTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderer = SdlRenderer::CreateOffscreen(64, 48);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        TextService::Install({});
        EngineTest::TearDown();
    }
    // Reads back the whole frame for one pixel, so tests with many checks on one frame call
    // ReadPixels once instead.
    Color32 Pixel(int x, int y) {
        auto px = renderer->ReadPixels();
        return px->GetPixel32(x, y);
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, ColouredRectLandsOnTheRightPixels) {
    DrawList list;
    // Covers x 10 to 29 and y 5 to 14. The checks take the first and last pixel inside and the
    // neighbours just outside.
    list.AddRect({10, 5, 20, 10}, Color::red());
    renderer->Draw(list);
    auto px = renderer->ReadPixels();
    ASSERT_EQ(px->width(), 64);
    ASSERT_EQ(px->height(), 48);
    // Origin bottom-left, y up.
    EXPECT_EQ(px->GetPixel32(10, 5), kRed);
    EXPECT_EQ(px->GetPixel32(29, 14), kRed);
    EXPECT_EQ(px->GetPixel32(9, 5), kBlack);
    EXPECT_EQ(px->GetPixel32(10, 15), kBlack);
    EXPECT_EQ(px->GetPixel32(30, 10), kBlack);
}

TEST_F(SdlRendererTest, SpriteSceneRendersThroughTheCamera) {
    Screen::SetSize(64, 48);
    rubo_test::LoadTestScene(driver, "Sprite", [](Scene&) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        // The size is half the view height: 48 pixels over 4.8 units.
        c->orthographicSize = 2.4f;  // 10 pixels per unit
        c->backgroundColor = Color::blue();
        auto tex = std::make_shared<Texture2D>(10, 10, kGreen);
        // 10 texture pixels at 10 per unit make the sprite one unit wide, 10 pixels on screen.
        // Centred at unit (1, 1), pixel (42, 34), it covers x 37 to 46 and y 29 to 38, so (38, 30)
        // is inside and (36, 28) is not.
        GameObject* s = GameObject::Create("Sprite");
        s->transform()->SetPosition({1, 1, 0});
        s->AddComponent<SpriteRenderer>(Sprite::FromTexture(tex, 10));
    });
    renderer->RenderFrame();
    auto px = renderer->ReadPixels();
    EXPECT_EQ(px->GetPixel32(32 + 10, 24 + 10), kGreen);  // the sprite's centre
    EXPECT_EQ(px->GetPixel32(32 + 6, 24 + 6), kGreen);
    EXPECT_EQ(px->GetPixel32(32 + 4, 24 + 4), kBlue);  // just outside: camera background
    EXPECT_EQ(px->GetPixel32(0, 0), kBlue);
}

TEST_F(SdlRendererTest, TextureKeepsItsOrientationAndMirrors) {
    // Texture pixel (0, 0) is the bottom-left one; straight coordinates put it bottom-left on
    // screen, mirrored ones top-right.
    struct Case {
        Rect uv;
        Color32 bottomLeft, topRight, bottomRight;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, kRed, kBlue, kWhite},
        {{1, 1, -1, -1}, kBlue, kRed, kWhite},
        {{1, 0, -1, 1}, kWhite, kWhite, kRed},
    };
    auto tex = std::make_shared<Texture2D>(2, 2, kWhite);
    // Point filtering keeps each texel a flat 20 by 20 block on the 40 pixel rect, so the sampled
    // colours are exact.
    tex->filterMode = FilterMode::Point;
    tex->SetPixel32(0, 0, kRed);
    tex->SetPixel32(1, 1, kBlue);
    for (const Case& c : cases) {
        DrawList list;
        list.AddRect({0, 0, 40, 40}, Color::white(), tex, c.uv);
        renderer->Draw(list);
        EXPECT_EQ(Pixel(5, 5), c.bottomLeft) << c.uv.x << "," << c.uv.y;
        EXPECT_EQ(Pixel(35, 35), c.topRight) << c.uv.x << "," << c.uv.y;
        EXPECT_EQ(Pixel(35, 5), c.bottomRight) << c.uv.x << "," << c.uv.y;
    }
}

TEST_F(SdlRendererTest, TrianglesFillTheirArea) {
    // The long side runs along x + y = 40: (30, 5) lies inside it, while (30, 30) is in the
    // bounding box but outside the triangle.
    DrawCommand tri;
    tri.vertices = {
        {{0, 0}, Color::green(), {}}, {{40, 0}, Color::green(), {}}, {{0, 40}, Color::green(), {}}};
    DrawList list;
    list.Add(tri);
    renderer->Draw(list);
    EXPECT_EQ(Pixel(5, 5), kGreen);
    EXPECT_EQ(Pixel(30, 5), kGreen);
    EXPECT_EQ(Pixel(30, 30), kBlack);
}

TEST_F(SdlRendererTest, TextureCacheUploadsOnceAndAgainAfterApply) {
    auto tex = std::make_shared<Texture2D>(4, 4, kRed);
    DrawList list;
    list.AddRect({0, 0, 16, 16}, Color::white(), tex);
    renderer->Draw(list);
    renderer->Draw(list);
    EXPECT_EQ(renderer->textureUploads(), 1u);
    EXPECT_EQ(Pixel(8, 8), kRed);

    // Changed pixels without Apply are not seen; Apply uploads them.
    for (auto& p : tex->mutablePixels()) p = kGreen;
    // The list still refers to the same texture object, so the upload count stays at 1 until Apply
    // is called.
    renderer->Draw(list);
    EXPECT_EQ(renderer->textureUploads(), 1u);
    tex->Apply();
    renderer->Draw(list);
    EXPECT_EQ(renderer->textureUploads(), 2u);
    EXPECT_EQ(Pixel(8, 8), kGreen);

    // Resize triggers an upload without Apply, and it replaces the existing cache entry instead of
    // adding a second.
    tex->Resize(8, 8, kBlue);
    renderer->Draw(list);
    EXPECT_EQ(renderer->textureUploads(), 3u);
    EXPECT_EQ(Pixel(8, 8), kBlue);
    EXPECT_EQ(renderer->cachedTextureCount(), 1u);
}

TEST_F(SdlRendererTest, FreedTexturesLeaveTheCache) {
    {
        // The list owns the only lasting reference to the texture, so the texture is freed when
        // this block ends.
        DrawList list;
        list.AddRect({0, 0, 16, 16}, Color::white(), std::make_shared<Texture2D>(4, 4, kRed));
        renderer->Draw(list);
        EXPECT_EQ(renderer->cachedTextureCount(), 1u);
    }
    // The entry is gone after the next draw, even though that draw uses no textures.
    renderer->Draw(DrawList{});
    EXPECT_EQ(renderer->cachedTextureCount(), 0u);
    // A new texture that happens to reuse the freed one's address is uploaded fresh.
    for (int i = 0; i < 4; ++i) {
        // The colours alternate, so a stale cache entry found under a reused address would show
        // the previous colour.
        auto t = std::make_shared<Texture2D>(4, 4, i % 2 ? kGreen : kBlue);
        DrawList list;
        list.AddRect({0, 0, 16, 16}, Color::white(), t);
        renderer->Draw(list);
        EXPECT_EQ(Pixel(8, 8), i % 2 ? kGreen : kBlue) << i;
    }
}

TEST_F(SdlRendererTest, ClipRectLimitsDrawing) {
    DrawList list;
    // The rect fills the target, so the clip alone sets the edge: x and y from 8 to 17 stay, and
    // 19 is outside.
    list.AddRect({0, 0, 64, 48}, Color::red(), nullptr, {0, 0, 1, 1}, "", {8, 8, 10, 10});
    renderer->Draw(list);
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(17, 17), kRed);
    EXPECT_EQ(Pixel(19, 10), kBlack);
    EXPECT_EQ(Pixel(10, 19), kBlack);
    EXPECT_EQ(Pixel(5, 5), kBlack);
}

TEST_F(SdlRendererTest, TextIsSkippedWithoutServiceAndPlacedByAlignmentWithOne) {
    TextRequest req;
    req.text = "مرحبا";
    req.alignment = TextAlignment::TopRight;
    req.color = Color::white();  // the stand-in below rasterises white boxes
    DrawList list;
    list.AddText(req, {0, 0, 40, 30});
    renderer->Draw(list);
    // Without a text service the command is counted and dropped, and nothing is drawn.
    EXPECT_EQ(renderer->textCommandsSkipped(), 1u);
    EXPECT_EQ(Pixel(35, 25), kBlack);

    // The first function gives the text's size, the second its texture; both say 10 by 6 whatever
    // the request.
    TextService::Install(
        {[](const TextRequest&) {
             return Vector2{10, 6};
         },
         [](const TextRequest&) {
             return std::make_shared<Texture2D>(10, 6, Color32{255, 255, 255, 255});
         }});
    renderer->Draw(list);
    // The counter is cumulative, so staying at 1 means this draw skipped nothing.
    EXPECT_EQ(renderer->textCommandsSkipped(), 1u);
    // Aligned top right in the 40 by 30 rect, the 10 by 6 box covers x 30 to 39 and y 24 to 29.
    // The next two checks lie left of it and below it.
    EXPECT_EQ(Pixel(35, 27), kWhite);  // top-right corner of the rect
    EXPECT_EQ(Pixel(25, 27), kBlack);
    EXPECT_EQ(Pixel(35, 20), kBlack);
}

TEST_F(SdlRendererTest, ScreenshotWritesAPngOfTheFrame) {
    Screen::SetSize(64, 48);
    // Registered as a producer because neither screenshot call takes a list; both must pick up the
    // block from the registry.
    int id = DrawRegistry::Add(5000, [](DrawList& l) { l.AddRect({0, 0, 32, 24}, Color::red()); });
    std::string path = dataDir() + "/shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    ASSERT_TRUE(render::CaptureScreenshot(dataDir() + "/capture.png"));
    DrawRegistry::Remove(id);
    for (const std::string& file : {path, dataDir() + "/capture.png"}) {
        DecodedPng png = ReadPng(file);
        ASSERT_EQ(png.width, 64) << file;
        ASSERT_EQ(png.height, 48) << file;
        // Image rows run top-down: the bottom-left red block is in the last rows.
        EXPECT_EQ(png.topDown[47 * 64 + 0], kRed) << file;
        EXPECT_EQ(png.topDown[0], kBlack) << file;
    }
    // No .part file may remain beside the finished screenshot.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST_F(SdlRendererTest, WritePngReportsFailure) {
    // Created before the call so that it captures the error logged by the failing write.
    TestLogSink sink;
    Texture2D t(4, 4);
    // A file stands where the folder should be.
    std::ofstream(dataDir() + "/taken") << "x";
    // "taken" is a regular file, so no folder of that name can hold x.png, and the failure comes
    // back as false instead of an exception.
    EXPECT_FALSE(render::WritePng(t, dataDir() + "/taken/x.png"));
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "cannot write"));
}

TEST_F(SdlRendererTest, ResizingTheTargetKeepsDrawing) {
    auto tex = std::make_shared<Texture2D>(2, 2, kGreen);
    DrawList list;
    list.AddRect({0, 0, 10, 10}, Color::white(), tex);
    // Drawn once before the resize so that the texture is already cached; the same list must still
    // show it on the new target.
    renderer->Draw(list);
    // Width and height trade places, so a renderer that kept the old size or mixed up the two
    // would fail the checks below.
    renderer->SetSize(48, 64);
    renderer->Draw(list);
    auto px = renderer->ReadPixels();
    EXPECT_EQ(px->width(), 48);
    EXPECT_EQ(px->height(), 64);
    EXPECT_EQ(px->GetPixel32(5, 5), kGreen);
}

}  // namespace
