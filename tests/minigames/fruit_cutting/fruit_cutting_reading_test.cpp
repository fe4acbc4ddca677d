// The subtraction shown to an Arabic reader: read from the right, "3-7" must say seven minus
// three, so the equation is drawn left to right with the larger operand at the right end.
#include <gtest/gtest.h>

#include "minigames/fruit_cutting/fruit_cutting_rules.h"
#include "platform/render/text/text_renderer.h"

using namespace engine;

namespace rubo {
namespace {

std::vector<Color32> Drawn(const std::string& text, bool rightToLeft) {
    TextRequest r;
    r.text = text;
    r.fontSize = 64;
    r.rightToLeft = rightToLeft;
    auto t = TextRenderer::Rasterize(r);
    return t ? t->pixels() : std::vector<Color32>{};
}

bool Same(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].a != b[i].a) return false;
    return true;
}

TEST(FruitCuttingReading, TheEquationIsDrawnLeftToRightInARightToLeftWidget) {
    const auto q =
        Fruity_Numbers_Rules::Compose(EquationType::MINUS, NumberOfIntigers::TWONUMBERS, {7, 3, 0});
    ASSERT_EQ(q.text, "3-7");
    const auto shown = Drawn(Fruity_Numbers_Rules::Display_Text(q.text), true);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(Same(shown, Drawn("3-7", false))) << "3 on the left, 7 on the right";
    EXPECT_FALSE(Same(shown, Drawn("7-3", false)));
}

}  // namespace
}  // namespace rubo
