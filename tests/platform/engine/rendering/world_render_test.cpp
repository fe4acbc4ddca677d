/*
 * Checks the draw commands built for world objects by inspecting their geometry, colours, clip and
 * source names instead of rendered pixels. The fixture fixes the screen size and one camera, and
 * the expected pixel positions are worked out from those. Tests add objects, collect commands
 * through Draw, and measure them with Bounds and Covers, which lets them assert what area is
 * painted without fixing how it is split into triangles. Time-dependent trails and particles are
 * advanced by stepping the driver between draws. The last test covers the scene dump and the
 * lookups built on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/engine/rendering/dump_registry.h"
#include "platform/engine/rendering/line_renderer.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/rendering/text_mesh.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// 1280x720 screen; an orthographic camera of half-height 5 shows 72 pixels per unit with
// the world origin at the screen centre (640, 360).
constexpr float kPpu = 72.0f;

// 100 pixels at 100 pixels per unit make a sprite one world unit wide, 72 screen pixels under the
// default test camera. The dump test reads the name back.
std::shared_ptr<Sprite> UnitSprite(Color32 fill = {255, 255, 255, 255}) {
    auto tex = std::make_shared<Texture2D>(100, 100, fill);
    auto s = Sprite::FromTexture(tex, 100);
    s->name = "unit";
    return s;
}

// Starts from an inverted box so that the first vertex sets all four sides. A command without
// vertices therefore yields a negative size, not a zero one.
Rect Bounds(const DrawCommand& c) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : c.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The three cross products tell on which side of each edge the point lies. Only mixed signs mean
// outside, so either winding works and a point on an edge counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto cross = [](Vector2 o, Vector2 u, Vector2 v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Reads the vertices as an unindexed list, three to a triangle. Writing the bound as i + 2 < size
// avoids unsigned underflow on an empty list and ignores an incomplete last triangle.
bool Covers(const DrawCommand& c, Vector2 p) {
    for (size_t i = 0; i + 2 < c.vertices.size(); i += 3)
        if (InTriangle(p, c.vertices[i].position, c.vertices[i + 1].position,
                       c.vertices[i + 2].position))
            return true;
    return false;
}

class WorldRenderTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1280, 720);
        // The scene starts empty, so the camera created next is its first root. The dump test
        // relies on this when it expects its sprite at index 1.
        rubo_test::LoadTestScene(driver, "World", [](Scene&) {});
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
    }

    // The frame's world commands without the camera clears.
    std::vector<DrawCommand> Draw() {
        DrawList list;
        DrawWorld(list);
        std::vector<DrawCommand> out;
        // rfind from position 0 is a prefix test. Clear commands carry "camera:" plus the camera's
        // name as their source, while drawn objects carry their own name.
        for (auto& c : list.commands())
            if (c.source.rfind("camera:", 0) != 0) out.push_back(c);
        return out;
    }
    // The result points into the caller's vector, so that vector must outlive it. Passing a
    // temporary works only for a null check within the same expression.
    const DrawCommand* BySource(const std::vector<DrawCommand>& cmds, const std::string& src) {
        for (auto& c : cmds)
            if (c.source == src) return &c;
        return nullptr;
    }
    SpriteRenderer* AddSprite(const std::string& name, Vector3 at, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>(UnitSprite());
        r->sortingOrder = order;
        return r;
    }

    Camera* camera = nullptr;
};

TEST_F(WorldRenderTest, ProjectsThroughOrthographicAndPerspectiveCameras) {
    struct Case {
        bool ortho;
        Vector3 world;
        Vector2 centre;
        float size;  // pixels of one unit
    };
    // Perspective: fov 90 at distance 10 shows 20 units over 720 pixels (36 per unit).
    const Case cases[] = {
        {true, {0, 0, 0}, {640, 360}, kPpu}, {true, {1, 2, 5}, {640 + kPpu, 360 + 2 * kPpu}, kPpu},
        {false, {0, 0, 0}, {640, 360}, 36},  {false, {5, -2, 0}, {640 + 5 * 36, 360 - 2 * 36}, 36},
        {false, {0, 0, 10}, {640, 360}, 18},
    };
    SpriteRenderer* sprite = AddSprite("S", {});
    // Used by the perspective cases alone. In the last of them the distance is 20, so 40 units
    // fill the 720 pixels and one unit takes 18. The orthographic case at z = 5 keeps its full
    // size, since depth does not scale it.
    camera->fieldOfView = 90;
    for (const Case& c : cases) {
        camera->orthographic = c.ortho;
        sprite->transform()->SetPosition(c.world);
        auto cmds = Draw();
        ASSERT_EQ(cmds.size(), 1u);
        Rect b = Bounds(cmds[0]);
        EXPECT_NEAR(b.center().x, c.centre.x, 0.5f) << c.world;
        EXPECT_NEAR(b.center().y, c.centre.y, 0.5f) << c.world;
        EXPECT_NEAR(b.width, c.size, 0.5f) << c.world;
    }
}

TEST_F(WorldRenderTest, OrdersBySortingOrderThenFarFirst) {
    // Creation order differs from the expected order, so insertion order cannot pass by luck. The
    // camera distances are 10, 15, 8 and 18: within order 0 the sprite at 15 precedes the one at
    // 8, and FarHigh, though farthest of all, still follows both because its sorting order is
    // higher.
    AddSprite("FrontHigh", {0, 0, 0}, 1);
    AddSprite("BackLow", {0, 0, 5}, 0);
    AddSprite("NearLow", {0, 0, -2}, 0);
    AddSprite("FarHigh", {0, 0, 8}, 1);
    std::vector<std::string> order;
    for (auto& c : Draw()) order.push_back(c.source);
    EXPECT_EQ(order, (std::vector<std::string>{"BackLow", "NearLow", "FarHigh", "FrontHigh"}));
}

TEST_F(WorldRenderTest, SkipsWhatTheCameraMustNotShow) {
    struct Case {
        const char* what;
        std::function<void(SpriteRenderer*)> change;
    };
    const Case cases[] = {
        {"inactive object", [](SpriteRenderer* r) { r->gameObject()->SetActive(false); }},
        {"disabled renderer", [](SpriteRenderer* r) { r->SetEnabled(false); }},
        {"layer outside the culling mask", [](SpriteRenderer* r) { r->gameObject()->SetLayer(5); }},
        {"behind the camera",
         [](SpriteRenderer* r) {
             r->transform()->SetPosition({0, 0, -20});
         }},
        {"no sprite", [](SpriteRenderer* r) { r->sprite = nullptr; }},
    };
    // Every layer bit is set except bit 5, so the sprite shows until its case moves it to that
    // layer.
    camera->cullingMask = ~(1 << 5);
    for (const Case& c : cases) {
        SpriteRenderer* r = AddSprite("S", {});
        // Proves the sprite was visible beforehand, so an empty result afterwards comes from the
        // change under test.
        ASSERT_EQ(Draw().size(), 1u);
        c.change(r);
        EXPECT_TRUE(Draw().empty()) << c.what;
        // No frame runs between cases, so a deferred destroy would leave this sprite in place and
        // upset the next case's count of one.
        DestroyImmediate(r->gameObject());
    }
}

TEST_F(WorldRenderTest, PrefabRenderersAreNotDrawn) {
    Prefab p = Prefab::Create("Template");
    p.root()->AddComponent<SpriteRenderer>(UnitSprite());
    // The template's root already has a renderer with a sprite, yet it must stay out of the
    // picture; the instance made from it is what gets drawn.
    EXPECT_TRUE(Draw().empty());
    Instantiate(p);
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(WorldRenderTest, CamerasClearAndDrawInDepthOrder) {
    camera->backgroundColor = Color::red();
    GameObject* second = GameObject::Create("Overlay Camera");
    second->transform()->SetPosition({0, 0, -10});
    auto* overlay = second->AddComponent<Camera>();
    overlay->depth = 1;
    overlay->clearFlags = CameraClearFlags::Nothing;
    // Fractions of the screen: x from 0.5 with width 0.5 of 1280 gives the clip rectangle starting
    // at 640 and 640 wide.
    overlay->viewport = {0.5f, 0, 0.5f, 1};
    AddSprite("S", {});
    // Calls DrawWorld directly because Draw strips the clear commands checked here. The overlay
    // clears nothing, which is why there are three commands and not four.
    DrawList list;
    DrawWorld(list);
    ASSERT_EQ(list.size(), 3u);  // clear, sprite for the main camera, sprite in the overlay
    EXPECT_EQ(list.commands()[0].source, "camera:Main Camera");
    EXPECT_EQ(list.commands()[0].vertices[0].color, Color::red());
    EXPECT_EQ(Bounds(list.commands()[0]), (Rect{0, 0, 1280, 720}));
    // The overlay's view is clipped to its half of the screen.
    EXPECT_EQ(list.commands()[2].clip, (Rect{640, 0, 640, 720}));
}

TEST_F(WorldRenderTest, SpriteFlipMirrorsTextureCoordinates) {
    SpriteRenderer* r = AddSprite("S", {});
    r->flipX = true;
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    // The bottom-left corner samples the texture's right edge.
    EXPECT_FLOAT_EQ(cmds[0].vertices[0].uv.x, 1.0f);
    // The flip mirrors u alone; v keeps its value.
    EXPECT_FLOAT_EQ(cmds[0].vertices[0].uv.y, 0.0f);
}

TEST_F(WorldRenderTest, LineCoversItsSegmentWithGradient) {
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    // An L shape: four units to the right along y = 0, then two units up at x = 2.
    line->SetPositions({{-2, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    line->SetWidth(0.5f);
    line->startColor = Color::red();
    line->endColor = Color::blue();
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    // Stops 0.1 short of both ends, so rounding at the outer edges cannot decide the result.
    for (float x = -1.9f; x <= 1.9f; x += 0.2f)
        EXPECT_TRUE(Covers(cmds[0], {640 + x * kPpu, 360})) << x;
    EXPECT_TRUE(Covers(cmds[0], {640 + 2 * kPpu, 360 + kPpu}));
    // Half the width either side, no more.
    EXPECT_TRUE(Covers(cmds[0], {640, 360 + 0.2f * kPpu}));
    EXPECT_FALSE(Covers(cmds[0], {640, 360 + 0.3f * kPpu}));
    // The point (1, 1) lies inside the bend, one unit from either segment. It would be covered if
    // the path were filled as a shape.
    EXPECT_FALSE(Covers(cmds[0], {640 + 1 * kPpu, 360 + kPpu}));
    EXPECT_EQ(cmds[0].vertices.front().color, Color::red());
    // The path ends at its highest point, so the topmost vertex belongs to the end of the
    // gradient.
    auto top = std::max_element(cmds[0].vertices.begin(), cmds[0].vertices.end(),
                                [](auto& a, auto& b) { return a.position.y < b.position.y; });
    EXPECT_EQ(top->color, Color::blue());  // the far end

    // The same positions are now relative to the object, so moving it down three units takes the
    // line away from the screen centre.
    line->useWorldSpace = false;
    go->transform()->SetPosition({0, -3, 0});
    cmds = Draw();
    EXPECT_TRUE(Covers(cmds[0], {640, 360 - 3 * kPpu}));
    EXPECT_FALSE(Covers(cmds[0], {640, 360}));
}

TEST_F(WorldRenderTest, CapsRoundTheEndsAndMakeADotOfOnePoint) {
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetWidth(1.0f);
    line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
    // The line ends at x = 2 with half-width 0.5. The first point is 0.4 past the end, within a
    // round cap. The second is 0.45 out on both axes, about 0.64 from the end, so a square cap
    // would cover it and a round one does not.
    Vector2 pastEnd{640 + 2.4f * kPpu, 360}, corner{640 + 2.45f * kPpu, 360 + 0.45f * kPpu};
    ASSERT_EQ(Draw().size(), 1u);
    EXPECT_FALSE(Covers(Draw()[0], pastEnd));
    line->numCapVertices = 6;
    EXPECT_TRUE(Covers(Draw()[0], pastEnd));
    EXPECT_FALSE(Covers(Draw()[0], corner));  // round, not square

    // A pen touched down without moving leaves a dot.
    GameObject* pen = GameObject::Create("Pen");
    pen->transform()->SetPosition({0, 3, 0});
    auto* trail = pen->AddComponent<TrailRenderer>();
    trail->startWidth = trail->endWidth = 1.0f;
    trail->time = std::numeric_limits<float>::infinity();
    driver.Frames(3);
    // A single point has no length, so without caps there is nothing to draw. With caps it becomes
    // a disc of radius 0.5, which the points at 0.45 and 0.55 bracket.
    EXPECT_EQ(BySource(Draw(), "Pen"), nullptr);
    trail->numCapVertices = 10;
    auto cmds = Draw();
    const DrawCommand* dot = BySource(cmds, "Pen");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(Covers(*dot, {640 + 0.45f * kPpu, 360 + 3 * kPpu}));
    EXPECT_FALSE(Covers(*dot, {640 + 0.55f * kPpu, 360 + 3 * kPpu}));
    // A stroke that never expires stays.
    driver.Seconds(5);
    EXPECT_NE(BySource(Draw(), "Pen"), nullptr);
}

TEST_F(WorldRenderTest, TrailFollowsFadesAndClears) {
    GameObject* go = GameObject::Create("Knife");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    // The object moves 0.2 units before each frame, and each of the ten frames records one point.
    for (int i = 0; i < 10; ++i) {
        go->transform()->SetPosition({i * 0.2f, 0, 0});
        driver.Frame();
    }
    EXPECT_EQ(trail->positionCount(), 10);
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    // The oldest end is more transparent than the head.
    EXPECT_LT(cmds[0].vertices.front().color.a, cmds[0].vertices.back().color.a);

    // Standing still: the points age out and nothing is left to draw.
    driver.Seconds(0.6f);
    // Waiting 0.6 seconds outlasts the 0.5 second lifetime. One point may remain at the object,
    // but without caps it draws nothing.
    EXPECT_LE(trail->positionCount(), 1);
    EXPECT_TRUE(Draw().empty());

    for (int i = 0; i < 5; ++i) {
        go->transform()->SetPosition({0, i * 0.3f, 0});
        driver.Frame();
    }
    EXPECT_GE(trail->positionCount(), 4);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(Draw().empty());

    // Movement that recorded points above must now add none.
    trail->emitting = false;
    for (int i = 0; i < 5; ++i) {
        go->transform()->SetPosition({i * 0.3f, 1, 0});
        driver.Frame();
    }
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(WorldRenderTest, MeshShowsOnlyFacesTowardTheCameraSortedBackToFront) {
    GameObject* near = GameObject::Create("Near");
    near->AddComponent<MeshRenderer>(PrimitiveType::Cube)->shading = Shading::Unlit;
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    // One face is two triangles, six vertices. Seen straight on, the back and side faces are
    // dropped.
    EXPECT_EQ(cmds[0].vertices.size(), 6u);  // the front face only
    EXPECT_EQ(Bounds(cmds[0]), (Rect{640 - kPpu / 2, 360 - kPpu / 2, kPpu, kPpu}));

    GameObject* far = GameObject::Create("Far");
    far->transform()->SetPosition({0.3f, 0.3f, 3});
    far->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    // Created after the near cube but farther: drawn first.
    cmds = Draw();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].source, "Far");
    EXPECT_EQ(cmds[1].source, "Near");

    camera->orthographic = false;
    // Turned about two axes, the cube has no face edge-on to the camera: three faces of six
    // vertices make the 18 expected below.
    near->transform()->SetEulerAngles({30, 40, 0});
    cmds = Draw();
    const DrawCommand* cube = BySource(cmds, "Near");
    ASSERT_NE(cube, nullptr);
    // A turned cube shows three faces.
    EXPECT_EQ(cube->vertices.size(), 18u);
}

TEST_F(WorldRenderTest, TiledMeshTexturesRepeatWithinTheFace) {
    // Left half red, right half blue.
    auto tex = std::make_shared<Texture2D>(4, 2, Color32{0, 0, 255, 255});
    // Overwrites columns 0 and 1 of the blue picture with red, so a row reads RRBB.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tex->SetPixel32(x, y, {255, 0, 0, 255});
    tex->wrapMode = TextureWrapMode::Repeat;
    auto* mesh = GameObject::Create("Tiles")->AddComponent<MeshRenderer>(PrimitiveType::Quad);
    mesh->texture = tex;
    // With the default scale and offset the original texture comes back, not a copy.
    EXPECT_EQ(mesh->DrawnTexture(), tex);

    mesh->textureScale = {2, 1};
    auto tiled = mesh->DrawnTexture();
    ASSERT_EQ(tiled->width(), 8);
    std::string row;
    for (int x = 0; x < 8; ++x) row += tiled->GetPixel32(x, 0).r ? 'R' : 'B';
    EXPECT_EQ(row, "RRBBRRBB");
    // A quarter of the four-pixel picture is one column, so the pattern starts one pixel later:
    // RRBBRRBB becomes RBBRRBBR.
    mesh->textureOffset = {0.25f, 0};
    tiled = mesh->DrawnTexture();
    row.clear();
    for (int x = 0; x < 8; ++x) row += tiled->GetPixel32(x, 0).r ? 'R' : 'B';
    EXPECT_EQ(row, "RBBRRBBR");
    // Drawn, the repeating picture is not resampled: the face is cut at the tile edges, with
    // coordinates inside 0..1 of the picture itself, and shows the same stripes.
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].texture, tex);
    const auto& v = cmds[0].vertices;
    float x0 = v[0].position.x, x1 = x0, yMid = 0;
    for (auto& d : v) {
        EXPECT_GE(d.uv.x, -1e-5f);
        EXPECT_LE(d.uv.x, 1 + 1e-5f);
        // Collects the horizontal extent of the drawn face, while yMid becomes the average vertex
        // height, giving a row to sample along.
        x0 = std::min(x0, d.position.x), x1 = std::max(x1, d.position.x);
        yMid += d.position.y / static_cast<float>(v.size());
    }
    // The texture coordinate drawn at a screen point, from the triangle that covers it.
    auto uAt = [&](Vector2 p) {
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
            // Barycentric weights: l0, l1 and l2 sum to 1 and are all non-negative when the point
            // is in the triangle, and the same weights blend the corner coordinates. A point
            // outside every triangle gives -1, which the assertion in the sampling loop catches.
            float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
            float l0 = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
            float l1 = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
            float l2 = 1 - l0 - l1;
            if (l0 >= 0 && l1 >= 0 && l2 >= 0)
                return l0 * v[i].uv.x + l1 * v[i + 1].uv.x + l2 * v[i + 2].uv.x;
        }
        return -1.0f;
    };
    row.clear();
    for (int x = 0; x < 8; ++x) {
        // Samples the middle of eight equal stripes, which keeps away from the cuts at tile edges.
        float u = uAt({x0 + (x1 - x0) * (x + 0.5f) / 8, yMid});
        ASSERT_GE(u, 0) << x;
        // u * 4 selects the texture column; the min keeps u = 1 on the last column, 3, instead of
        // stepping past it.
        row += tex->GetPixel32(std::min(3, static_cast<int>(u * 4)), 0).r ? 'R' : 'B';
    }
    EXPECT_EQ(row, "RBBRRBBR");
    // Pixels changed and applied: resampled again.
    tex->SetPixel32(0, 0, {0, 255, 0, 255});
    tex->Apply();
    // The variable still holds the earlier copy, so a newly built texture cannot reuse its address
    // and the pointer comparison is reliable.
    EXPECT_NE(mesh->DrawnTexture(), tiled);
}

TEST_F(WorldRenderTest, LambertShadingFollowsTheLight) {
    GameObject* lightGo = GameObject::Create("Sun");
    auto* light = lightGo->AddComponent<Light>();
    // The light points straight down. The second vector is the up direction, chosen as z because
    // it must not be parallel to the forward one.
    lightGo->transform()->SetRotation(Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
    // Ambient light is global, so it is saved here and put back at the end for later tests.
    Color ambient = RenderSettings::ambientLight;
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    auto* mesh = GameObject::Create("M")->AddComponent<MeshRenderer>(PrimitiveType::Cube);
    auto grey = [](Color c) { return c.r; };
    // Ambient 0.2 plus a full 1.0 from the light would be 1.2; the result is capped at 1.
    EXPECT_NEAR(grey(mesh->ShadeFace({0, 1, 0})), 1.0f, 1e-4);   // facing the light
    EXPECT_NEAR(grey(mesh->ShadeFace({0, -1, 0})), 0.2f, 1e-4);  // ambient only
    // The normal is tilted 45 degrees from the light, whose share is cos 45 = 0.7071 on top of the
    // ambient 0.2.
    EXPECT_NEAR(grey(mesh->ShadeFace(Vector3{1, 1, 0}.normalized())), 0.2f + 0.7071f, 1e-3);
    light->SetEnabled(false);
    EXPECT_NEAR(grey(mesh->ShadeFace({0, 1, 0})), 0.2f, 1e-4);
    // Unlit faces return the mesh colour unchanged, even on the side turned away from the light.
    mesh->shading = Shading::Unlit;
    mesh->color = {0.3f, 0.6f, 0.9f, 1};
    EXPECT_EQ(mesh->ShadeFace({0, -1, 0}), mesh->color);
    RenderSettings::ambientLight = ambient;
}

TEST_F(WorldRenderTest, TextMeshSendsTextAtTheProjectedPoint) {
    GameObject* go = GameObject::Create("Caption");
    go->transform()->SetPosition({2, 1, 0});
    auto* text = go->AddComponent<TextMesh>("مرحبا");
    text->characterSize = 0.5f;
    text->anchor = TextAnchor::LowerLeft;
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(cmds[0].text.text, "مرحبا");
    EXPECT_NEAR(cmds[0].text.fontSize, 0.5f * kPpu, 1e-3);
    EXPECT_EQ(cmds[0].text.alignment, TextAlignment::BottomLeft);
    // With a lower-left anchor the rectangle's origin sits on the projected point; with the centre
    // anchor set further down, its centre does.
    EXPECT_NEAR(cmds[0].rect.x, 640 + 2 * kPpu, 1e-3);
    EXPECT_NEAR(cmds[0].rect.y, 360 + kPpu, 1e-3);

    text->anchor = TextAnchor::MiddleCenter;
    cmds = Draw();
    EXPECT_NEAR(cmds[0].rect.center().x, 640 + 2 * kPpu, 1e-3);
    EXPECT_NEAR(cmds[0].rect.center().y, 360 + kPpu, 1e-3);

    // Farther from a perspective camera, smaller.
    camera->orthographic = false;
    float nearSize = Draw()[0].text.fontSize;
    // The camera distance goes from 10 to 20, which halves the projected size.
    go->transform()->SetPosition({2, 1, 10});
    EXPECT_NEAR(Draw()[0].text.fontSize, nearSize / 2, 1e-3);
}

TEST_F(WorldRenderTest, ParticlesBurstAndDieOut) {
    GameObject* go = GameObject::Create("Stars");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startLifetime = 0.5f;
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 25);
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    // Each particle is a quad of two triangles, so 25 particles give 150 vertices in a single
    // command.
    EXPECT_EQ(cmds[0].vertices.size(), 25u * 6);
    driver.Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(WorldRenderTest, DumpDescribesObjectsWithContributedFields) {
    AddSprite("Face", {1, 0, 0});
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<TextMesh>("نص");
    // The callback runs for dumped objects and may add fields to their JSON. IsVisible honours the
    // contributed "visible" value, so the label counts as hidden until the callback is removed by
    // its id.
    int id = DumpRegistry::Add([](GameObject& go, nlohmann::json& j) {
        if (go.name() == "Label") j["visible"] = false;
    });
    auto scene = DumpRegistry::DumpScene(SceneManager::GetActiveScene());
    EXPECT_EQ(scene["scene"], "World");
    // The camera from SetUp, then Face, then Label.
    ASSERT_EQ(scene["roots"].size(), 3u);
    EXPECT_EQ(scene["roots"][1]["sprite"], "unit");
    EXPECT_EQ(scene["roots"][2]["text"], "نص");
    EXPECT_EQ(DumpRegistry::TextOf(*label), std::optional<std::string>("نص"));
    EXPECT_FALSE(DumpRegistry::IsVisible(*label));
    DumpRegistry::Remove(id);
    EXPECT_TRUE(DumpRegistry::IsVisible(*label));

    auto p = DumpRegistry::ScreenPointOf(*GameObject::Find("Face"));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 640 + kPpu, 1e-3);
    EXPECT_NEAR(p->y, 360, 1e-3);
    GameObject* ui = GameObject::CreateUI("Panel");
    ui->rectTransform()->hasRootSize = true;
    ui->rectTransform()->rootSize = {200, 100};
    // The position of a UI object is already in screen pixels, so it comes back unchanged, whereas
    // Face had to be projected through the camera.
    ui->rectTransform()->SetPosition({300, 200, 0});
    p = DumpRegistry::ScreenPointOf(*ui);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 300, 1e-3);
    EXPECT_NEAR(p->y, 200, 1e-3);
}

}  // namespace
