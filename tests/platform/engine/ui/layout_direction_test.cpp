// The layout direction: rows, grids, sliders and horizontal fills start at the right edge of a
// right-to-left canvas (the default) and at the left edge of a left-to-right one.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui_test_support.h"

using namespace engine;

namespace {

class LayoutDirectionTest : public ui_test::UiTest {
protected:
    // Builds a 400-wide group of three children (50, 60, 70 wide) under a canvas of the
    // given direction and returns the children's left edges relative to the group.
    std::vector<float> RowLefts(LayoutDirection direction,
                                const std::function<void(GameObject*)>& setup) {
        GameObject* group = nullptr;
        Build([&](Canvas* cv) {
            cv->layoutDirection = direction;
            group = ui::MakeObject(cv, "Group", {0, 0}, {400, 200});
            ui::MakeImage(group, "A", Color::white(), {}, {50, 40});
            ui::MakeImage(group, "B", Color::white(), {}, {60, 30});
            ui::MakeImage(group, "C", Color::white(), {}, {70, 20});
            setup(group);
        });
        LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
        const float left = group->rectTransform()->WorldRect().x;
        std::vector<float> out;
        for (auto& c : group->children()) out.push_back(c->rectTransform()->WorldRect().x - left);
        Engine::Reset();
        return out;
    }
};

void FixedRow(GameObject* g) {
    auto* h = g->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    h->spacing = 10;
    h->padding = {5, 0, 0, 0};
}

void UpperLeftColumn(GameObject* g) {
    auto* v = g->AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = v->childControlHeight = false;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
}

void TwoColumnGrid(GameObject* g) {
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {20, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
}

TEST_F(LayoutDirectionTest, GroupsStartAtTheEdgeOfTheDirection) {
    struct Case {
        const char* name;
        void (*setup)(GameObject*);
        std::vector<float> leftToRight, rightToLeft;
    };
    const std::vector<Case> cases = {
        // The first child sits at the start edge, the padding is on that side.
        {"row", FixedRow, {5, 65, 135}, {345, 275, 195}},
        // A column's children align to the start edge.
        {"column", UpperLeftColumn, {0, 0, 0}, {350, 340, 330}},
        // Cells fill each row from the start corner.
        {"grid", TwoColumnGrid, {0, 120, 0}, {300, 180, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RowLefts(LayoutDirection::LeftToRight, c.setup), c.leftToRight);
        EXPECT_EQ(RowLefts(LayoutDirection::RightToLeft, c.setup), c.rightToLeft);
    }
}

TEST_F(LayoutDirectionTest, CanvasesInheritTheDirectionAndDefaultToRightToLeft) {
    Canvas *inner = nullptr, *outer = nullptr;
    Build([&](Canvas* cv) {
        outer = cv;
        inner = ui::MakeObject(cv, "Inner")->AddComponent<Canvas>();
    });
    outer->layoutDirection = LayoutDirection::Inherit;
    EXPECT_TRUE(IsRightToLeft(inner->gameObject()));
    outer->layoutDirection = LayoutDirection::LeftToRight;
    EXPECT_FALSE(IsRightToLeft(inner->gameObject()));
    inner->layoutDirection = LayoutDirection::RightToLeft;
    EXPECT_TRUE(IsRightToLeft(inner->gameObject()));
}

TEST_F(LayoutDirectionTest, SlidersAndFillsGrowFromTheStartEdge) {
    Slider* s = nullptr;
    Image* fill = nullptr;
    Build([&](Canvas* cv) {
        cv->layoutDirection = LayoutDirection::RightToLeft;
        s = ui::MakeSlider(cv, "Slider", 0, 100, 0, {0, 0}, {400, 40});
        fill = ui::MakeImage(cv, "Bar", Color::white(), {0, -200}, {400, 40});
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->fillAmount = 0.25f;
    });
    // The slider spans x 440..840; right to left, a press 100 in from the right is a quarter.
    Press({740, 360});
    Release({740, 360});
    EXPECT_FLOAT_EQ(s->value(), 25);
    driver.Frame();
    EXPECT_FLOAT_EQ(s->fillRect->anchorMin.x, 0.75f);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 1);

    // The bar spans x 440..840: a quarter filled from the right covers 740..840.
    DrawList list;
    fill->Populate(list, 1, {});
    float minX = 1e9f, maxX = -1e9f;
    for (const DrawCommand& cmd : list.commands())
        for (const auto& v : cmd.vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
    EXPECT_NEAR(minX, 740, 0.01f);
    EXPECT_NEAR(maxX, 840, 0.01f);
}

TEST_F(LayoutDirectionTest, AHorizontalScrollViewOpensOnItsFirstItems) {
    for (LayoutDirection d : {LayoutDirection::LeftToRight, LayoutDirection::RightToLeft}) {
        const bool rtl = d == LayoutDirection::RightToLeft;
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        ScrollRect* s = nullptr;
        Build([&](Canvas* cv) {
            cv->layoutDirection = d;
            s = ui::MakeScrollView(cv, "Strip", {0, 0}, {300, 100}, true, false);
            GameObject* content = s->content->gameObject();
            auto* row = content->AddComponent<HorizontalLayoutGroup>();
            row->childControlWidth = row->childForceExpandWidth = false;
            content->AddComponent<ContentSizeFitter>()->horizontalFit =
                ContentSizeFitter::FitMode::PreferredSize;
            for (int i = 0; i < 5; ++i)
                ui::MakeImage(content, "Item" + std::to_string(i), Color::white(), {}, {100, 100});
        });
        driver.Frame();
        // The view spans x 490..790; the first item sits at the edge where the view starts.
        Rect first = s->content->GetChild(0)->gameObject()->rectTransform()->WorldRect();
        EXPECT_NEAR(first.x, rtl ? 690 : 490, 0.01f);
        Engine::Reset();
    }
}

}  // namespace
