/*
 * Layout and drawing are checked by their numbers, without rendering a pixel. Layout tests build a
 * tree, force a rebuild or run a frame, and compare the resulting rectangles. Draw tests collect
 * the commands of the whole tree through DrawRegistry, or call Populate on one image, and then
 * measure vertices, colours and clips. Shapes are compared by triangle area and extent, so a test
 * does not depend on how an image is cut into triangles unless it counts the pieces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui_test_support.h"

using namespace engine;

namespace {

class LayoutTest : public ui_test::UiTest {};

// Child rectangles relative to the group's top-left corner, y growing downwards.
std::vector<Rect> ChildRects(GameObject* group) {
    Rect g = group->rectTransform()->WorldRect();
    std::vector<Rect> out;
    for (auto& c : group->children()) {
        Rect r = c->rectTransform()->WorldRect();
        // World y grows upwards, so the distance from the top is the difference of the two yMax
        // values: a group top at 460 and a child top at 453 give 7.
        out.push_back({r.x - g.x, g.yMax() - r.yMax(), r.width, r.height});
    }
    return out;
}

// The expected rectangles follow the order of the children, not the order in which they appear on
// screen.
struct LayoutCase {
    const char* name;
    std::function<void(GameObject* group)> setup;  // group is 400x200
    std::vector<Rect> expected;
};

TEST_F(LayoutTest, GroupsPlaceTheirChildren) {
    const std::vector<LayoutCase> cases = {
        {"horizontal, fixed sizes, spacing and padding",
         [](GameObject* g) {
             auto* h = g->AddComponent<HorizontalLayoutGroup>();
             // With control and expansion both off, children keep their own sizes and the spare
             // width stays empty.
             h->childControlWidth = h->childControlHeight = false;
             h->childForceExpandWidth = h->childForceExpandHeight = false;
             h->spacing = 10;
             // The order is left, right, top, bottom. The lefts are 5, then 5 + 50 + 10 = 65, then
             // 65 + 60 + 10 = 135, all 7 from the top.
             h->padding = {5, 0, 7, 0};
         },
         {{5, 7, 50, 40}, {65, 7, 60, 30}, {135, 7, 70, 20}}},
        {"horizontal, expanded to share the width",
         [](GameObject* g) {
             auto* h = g->AddComponent<HorizontalLayoutGroup>();
             // By default the group controls and expands both axes: two gaps leave 400 - 40 = 360,
             // so 120 for each child, at the full height of 200.
             h->spacing = 20;
         },
         {{0, 0, 120, 200}, {140, 0, 120, 200}, {280, 0, 120, 200}}},
        {"horizontal, reversed for right-to-left, centred",
         [](GameObject* g) {
             auto* h = g->AddComponent<HorizontalLayoutGroup>();
             h->childControlWidth = h->childControlHeight = false;
             h->childForceExpandWidth = h->childForceExpandHeight = false;
             h->reverseArrangement = true;
             // The row is 50 + 60 + 70 = 180 wide and starts at (400 - 180) / 2 = 110. Reversed, C
             // comes first at 110, B at 180 and A at 240. Each child is centred by its own height,
             // such as (200 - 40) / 2 = 80 for A.
             h->childAlignment = TextAnchor::MiddleCenter;
         },
         {{240, 80, 50, 40}, {180, 85, 60, 30}, {110, 90, 70, 20}}},
        {"vertical with preferred heights from layout elements",
         [](GameObject* g) {
             auto* v = g->AddComponent<VerticalLayoutGroup>();
             v->childForceExpandHeight = false;
             v->spacing = 5;
             // Gives preferred heights of 30, 40 and 50; with the spacing of 5 the tops are 0, 35
             // and 80.
             int i = 0;
             for (auto& c : g->children())
                 c->AddComponent<LayoutElement>()->preferredHeight = 30.0f + 10 * i++;
         },
         {{0, 0, 400, 30}, {0, 35, 400, 40}, {0, 80, 400, 50}}},
        {"vertical, flexible child takes the rest",
         [](GameObject* g) {
             auto* v = g->AddComponent<VerticalLayoutGroup>();
             v->childForceExpandHeight = false;
             for (auto& c : g->children()) c->AddComponent<LayoutElement>()->preferredHeight = 40;
             // Three times 40 leaves 80 of the 200. Only this child is flexible, so it takes all
             // of that and becomes 120 high.
             g->children()[1]->GetComponent<LayoutElement>()->flexibleHeight = 1;
         },
         {{0, 0, 400, 40}, {0, 40, 400, 120}, {0, 160, 400, 40}}},
        {"grid, flexible columns",
         [](GameObject* g) {
             auto* grid = g->AddComponent<GridLayoutGroup>();
             // Two columns need 150 + 10 + 150 = 310. A third would need 470, more than 400, so
             // the third cell wraps to y = 80 + 10 = 90.
             grid->cellSize = {150, 80};
             grid->spacing = {10, 10};
         },
         {{0, 0, 150, 80}, {160, 0, 150, 80}, {0, 90, 150, 80}}},
        {"grid, upper-right start, two rows fixed",
         [](GameObject* g) {
             auto* grid = g->AddComponent<GridLayoutGroup>();
             grid->cellSize = {100, 50};
             grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
             grid->constraintCount = 2;
             grid->startCorner = GridLayoutGroup::Corner::UpperRight;
             // Filling goes down the right column first, so A and B stack there and C opens the
             // left one. The two columns are only 200 wide and sit at the group's left, so the
             // right one starts at 100, not 300.
             grid->startAxis = GridLayoutGroup::Axis::Vertical;
         },
         {{100, 0, 100, 50}, {100, 50, 100, 50}, {0, 0, 100, 50}}},
        {"inactive and ignoring children are skipped",
         [](GameObject* g) {
             auto* v = g->AddComponent<VerticalLayoutGroup>();
             v->childControlHeight = false;
             v->childForceExpandHeight = false;
             // The group leaves this child at its own centred place, (400 - 50) / 2 = 175 and (200
             // - 40) / 2 = 80, and stacks the other two from the top as if it were not there.
             g->children()[0]->AddComponent<LayoutElement>()->ignoreLayout = true;
             g->children()[0]->rectTransform()->anchoredPosition = {0, 0};
         },
         {{175, 80, 50, 40}, {0, 0, 400, 30}, {0, 30, 400, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* group = nullptr;
        Build([&](Canvas* cv) {
            group = ui::MakeObject(cv, "Group", {0, 0}, {400, 200});
            ui::MakeImage(group, "A", Color::white(), {}, {50, 40});
            ui::MakeImage(group, "B", Color::white(), {}, {60, 30});
            ui::MakeImage(group, "C", Color::white(), {}, {70, 20});
            c.setup(group);
        });
        // Lays the group out at once, so no frame is needed before reading the rectangles.
        LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
        auto rects = ChildRects(group);
        // Stops here on a mismatch, since the loop below indexes both lists together.
        ASSERT_EQ(rects.size(), c.expected.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_NEAR(rects[i].x, c.expected[i].x, 0.01f) << i;
            EXPECT_NEAR(rects[i].y, c.expected[i].y, 0.01f) << i;
            EXPECT_NEAR(rects[i].width, c.expected[i].width, 0.01f) << i;
            EXPECT_NEAR(rects[i].height, c.expected[i].height, 0.01f) << i;
        }
        Engine::Reset();
    }
}

TEST_F(LayoutTest, ContentSizeFitterGrowsScrollContentWithItsGrid) {
    GameObject* content = nullptr;
    Build([&](Canvas* cv) {
        ScrollRect* s = ui::MakeScrollView(cv, "Gallery", {0, 0}, {330, 300}, false, true);
        content = s->content->gameObject();
        auto* grid = content->AddComponent<GridLayoutGroup>();
        // Two columns need 160 + 10 + 160 = 330, exactly the width of the view.
        grid->cellSize = {160, 100};
        grid->spacing = {10, 10};
        // The fitter takes the preferred height from the grid on the same object, so the two must
        // sit together.
        content->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 7; ++i)
            ui::MakeImage(content, "Cell" + std::to_string(i), Color::white());
    });
    driver.Frame();
    // Two columns, four rows.
    EXPECT_FLOAT_EQ(content->rectTransform()->rect().height, 4 * 100 + 3 * 10);
}

TEST_F(LayoutTest, TextMeasuresThroughTheTextService) {
    TextService::Install({[](const TextRequest& r) {
                              return Vector2{r.fontSize * 0.5f * r.text.size(), r.fontSize};
                          },
                          [](const TextRequest&) { return nullptr; }});
    Text* t = nullptr;
    Build([&](Canvas* cv) { t = ui::MakeText(cv, "Label", "abcd", 20); });
    EXPECT_EQ(t->preferredSize(), (Vector2{40, 20}));
    // Takes the stub out again. The same label then measures zero, which shows that its earlier
    // size was not kept.
    TextService::Install({});
    EXPECT_EQ(t->preferredSize(), Vector2::zero());
}

class DrawTest : public ui_test::UiTest {};

TEST_F(DrawTest, CanvasScalesAReferenceLayoutToTheScreen) {
    Image* panel = nullptr;
    Image* box = nullptr;
    rubo_test::LoadTestScene(driver, "Scaled", [&](Scene&) {
        Canvas* c = ui::MakeCanvas("Canvas", {1920, 1080});
        panel = ui::MakePanel(c, "Panel", Color::white());
        box = ui::MakeImage(c, "Box", Color::white(), {300, 0}, {300, 150});
    });
    // A 1920 x 1080 layout on a 1280 x 720 screen is scaled by 2/3, so the box's width of 300
    // becomes 200 and its offset of 300 becomes 200 from the centre at 640.
    EXPECT_EQ(panel->rectTransform()->WorldRect(), (Rect{0, 0, 1280, 720}));
    Rect b = box->rectTransform()->WorldRect();
    EXPECT_NEAR(b.width, 200, 0.01f);
    EXPECT_NEAR(b.center().x, 640 + 200, 0.01f);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    // The canvas picks up the turned screen, now 720 x 1280, during a frame.
    driver.Frame();
    EXPECT_NEAR(panel->rectTransform()->WorldRect().width, 720, 0.01f);
    EXPECT_NEAR(panel->rectTransform()->WorldRect().height, 1280, 0.01f);
}

TEST_F(DrawTest, CommandsComeInHierarchyOrderWithGroupAlphaAndClips) {
    Build([](Canvas* cv) {
        ui::MakeImage(cv, "Back", Color::red(), {0, 0}, {200, 200});
        Image* panel = ui::MakeImage(cv, "Panel", Color{1, 1, 1, 0.5f}, {0, 0}, {100, 100});
        panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
        panel->gameObject()->AddComponent<RectMask2D>();
        // Wider than the panel's mask (300 against 100), so its clip matters.
        ui::MakeText(panel, "Label", "نص", 30, {0, 0}, {300, 50});
        Canvas* top = ui::MakeCanvas("Top", {1280, 720}, 10);
        ui::MakeImage(top, "Over", Color::blue(), {0, 0}, {50, 50});
    });
    DrawList list;
    DrawRegistry::Collect(list);
    std::vector<std::string> sources;
    for (auto& c : list.commands()) sources.push_back(c.source);
    EXPECT_EQ(sources, (std::vector<std::string>{"Canvas/Back", "Canvas/Panel",
                                                 "Canvas/Panel/Label", "Top/Over"}));
    const DrawCommand& panel = list.commands()[1];
    // The image's own alpha times the group's: 0.5 x 0.5 = 0.25, already worked into the vertices.
    EXPECT_FLOAT_EQ(panel.vertices[0].color.a, 0.25f);
    const DrawCommand& text = list.commands()[2];
    EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
    // Only the group's alpha is inherited; the panel's own colour alpha does not reach its child.
    EXPECT_FLOAT_EQ(text.tint.a, 0.5f);
    EXPECT_FLOAT_EQ(text.text.color.a, 1);  // alpha travels in the tint only
    // The mask is the 100 x 100 panel around the screen centre (640, 360), so it starts at 590,
    // 310.
    EXPECT_EQ(text.clip, (Rect{590, 310, 100, 100}));
    // A clip of zero width on a command means that it is not clipped.
    EXPECT_EQ(list.commands()[0].clip.width, 0);
}

TEST_F(DrawTest, ChildrenOfAnEmptyClipAreNotDrawn) {
    Build([](Canvas* cv) {
        ScrollRect* s = ui::MakeScrollView(cv, "Scroll", {0, 0}, {0, 0}, false, true);
        ui::MakeImage(s->content.get(), "Item", Color::red(), {0, 0}, {100, 100});
    });
    DrawList list;
    DrawRegistry::Collect(list);
    // Since a zero-width clip reads as no clip, an item under an empty viewport has to be left
    // out; drawn with that clip it would show in full.
    for (auto& c : list.commands()) EXPECT_NE(c.source, "Canvas/Scroll/Viewport/Content/Item");
}

TEST_F(DrawTest, FilledImageDrawsItsFraction) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float expectedArea;
    };
    // The full square is 10000, so a quarter is 2500 and a half 5000. An eighth of a turn runs
    // from the middle of an edge to a corner and covers one triangle, 50 x 50 / 2 = 1250.
    const std::vector<Case> cases = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 2500},
        {Image::FillMethod::Vertical, 1, 0.5f, 5000},
        {Image::FillMethod::Radial360, 2, 0.5f, 5000},
        {Image::FillMethod::Radial360, 0, 0.125f, 1250},
        // From the right, 108 degrees: two corner triangles and 50 x 50 tan 18 / 2 past the bottom.
        {Image::FillMethod::Radial360, 1, 0.3f, 2500 + 25 * 50 * std::tan(18 * Mathf::Deg2Rad)},
        {Image::FillMethod::Horizontal, 0, 0, 0},
    };
    Image* img = nullptr;
    Build([&](Canvas* cv) { img = ui::MakeImage(cv, "Fill", Color::white(), {}, {100, 100}); });
    img->type = Image::Type::Filled;
    for (const auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        // A fresh list for each case, since the same image is populated again and old triangles
        // would be added to the area.
        DrawList list;
        img->Populate(list, 1, {});
        float area = 0;
        for (auto& cmd : list.commands())
            for (size_t i = 0; i + 2 < cmd.vertices.size(); i += 3) {
                Vector2 a = cmd.vertices[i].position, b = cmd.vertices[i + 1].position,
                        d = cmd.vertices[i + 2].position;
                // Half the cross product of two sides is the triangle's area, and fabs makes the
                // winding irrelevant.
                area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
            }
        EXPECT_NEAR(area, c.expectedArea, 1) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST_F(DrawTest, SlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    auto tex = std::make_shared<Texture2D>(64, 64);
    struct Case {
        const char* what;
        Vector2 size;
        float multiplier;
        // The border divided by the multiplier: 16 / 0.5 = 32.
        float cornerW, cornerH;  // on screen
        size_t pieces;
    };
    // In the last case two borders of 16 do not fit into 20, so each shrinks to 10 and the middle
    // column vanishes, leaving 2 x 3 = 6 pieces. The height of 100 has room, so there the corners
    // stay 16.
    const Case cases[] = {
        {"borders at their size", {200, 100}, 1, 16, 16, 9},
        {"borders drawn twice as large", {200, 100}, 0.5f, 32, 32, 9},
        {"narrower than its borders", {20, 100}, 1, 10, 16, 6},
    };
    Image* img = nullptr;
    Build([&](Canvas* cv) {
        img = ui::MakeImage(cv, "Card", Sprite::FromTexture(tex), {}, {200, 100}, false);
    });
    img->type = Image::Type::Sliced;
    img->sliceBorder = {16, 16, 16, 16};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        img->rectTransform()->SetSize(c.size);
        img->pixelsPerUnitMultiplier = c.multiplier;
        DrawList list;
        img->Populate(list, 1, {});
        ASSERT_EQ(list.size(), 1u);
        const auto& v = list.commands().front().vertices;
        // Each piece is two triangles, six vertices. The count must hold before extent indexes
        // into them.
        ASSERT_EQ(v.size(), 6 * c.pieces);
        // The spread of one field, a coordinate or a texture position, over the six vertices of a
        // piece.
        auto extent = [&](size_t piece, auto field) {
            float lo = 1e9f, hi = -1e9f;
            for (size_t i = piece * 6; i < piece * 6 + 6; ++i) {
                lo = std::min(lo, field(v[i])), hi = std::max(hi, field(v[i]));
            }
            return hi - lo;
        };
        auto x = [](const DrawVertex& d) { return d.position.x; };
        auto y = [](const DrawVertex& d) { return d.position.y; };
        auto u = [](const DrawVertex& d) { return d.uv.x; };
        EXPECT_NEAR(extent(0, x), c.cornerW, 0.01f);
        EXPECT_NEAR(extent(0, y), c.cornerH, 0.01f);
        // The border is 16 of 64 texels, a quarter of the picture, and stays so even where the
        // corner is drawn larger or narrower.
        EXPECT_NEAR(extent(0, u), 0.25f, 1e-4f) << "a corner shows the picture's corner";
        float area = 0;
        // Pieces are upright rectangles, so width times height is their area; a gap would lower
        // the sum and an overlap would raise it.
        for (size_t p = 0; p < c.pieces; ++p) area += extent(p, x) * extent(p, y);
        EXPECT_NEAR(area, c.size.x * c.size.y, 0.5f) << "the pieces cover the rect";
    }
}

}  // namespace
