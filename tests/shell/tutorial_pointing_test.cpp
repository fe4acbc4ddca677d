// The pointing mascot's layout over targets all around screens of two shapes: the arm's ray
// goes through the target, and the target, the mascot and the bubble stay apart and inside.
#include "shell/ui/tutorial_pointing.h"

#include <gtest/gtest.h>

using namespace rubo;
using engine::Rect;
using engine::Vector2;

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

struct Target_Case {
    const char* where;
    Rect target;  // on a 1920x1080 canvas centred on the origin
};

TEST(TutorialPointing, TheArmPointsAtTheTargetAndNothingCoversIt) {
    const Target_Case cases[] = {
        {"top right badge", {730, 330, 190, 190}},
        {"top left button", {-760, 380, 120, 120}},
        {"footer tab in the middle", {-135, -478, 270, 96}},
        {"footer tab on the left", {-735, -478, 270, 96}},
        {"bottom right corner", {800, -520, 130, 130}},
        {"centre of the screen", {-100, -100, 200, 200}},
        {"map node right of centre", {270, -270, 300, 300}},
        {"profile card low on the left", {-690, -400, 300, 320}},
    };
    const Vector2 bubble{1080, 560};
    for (const Rect& canvas : {Rect{-960, -540, 1920, 1080}, Rect{-720, -540, 1440, 1080}})
        for (const Target_Case& c : cases) {
            // The 4:3 canvas keeps each target at the same place relative to its sides.
            Rect target = c.target;
            target.x *= canvas.width / 1920;
            SCOPED_TRACE(std::string(c.where) + " on a canvas " +
                         std::to_string(static_cast<int>(canvas.width)) + " wide");
            const PointingLayout l = LayOutPointing(canvas, target, bubble, 300);
            EXPECT_TRUE(RayHits(RayOf(l), target));
            const Rect mascot = MascotBox(l), card = BubbleBox(l, bubble);
            EXPECT_FALSE(mascot.Overlaps(target));
            EXPECT_FALSE(card.Overlaps(target));
            EXPECT_FALSE(card.Overlaps(mascot));
            EXPECT_TRUE(Inside(mascot, canvas));
            EXPECT_TRUE(Inside(card, canvas));
            EXPECT_LE(std::abs(l.rotationDeg), 60.0f);
        }
}

TEST(TutorialPointing, ARayMissesWhatIsBehindItOrBesideIt) {
    const PointingRay right{{0, 0}, {1, 0}};
    EXPECT_TRUE(RayHits(right, {100, -10, 20, 20}));
    EXPECT_FALSE(RayHits(right, {-120, -10, 20, 20}));  // behind
    EXPECT_FALSE(RayHits(right, {100, 20, 20, 20}));    // above the line
}

}  // namespace
