// The AR scenes' rules as tables: the farm's reaction to each status change, the next
// animal, the turn's steps, when a planet's axis spins.
#include "ar/ar_rules.h"

#include <gtest/gtest.h>

namespace {

using kits::ar::Status;
using rubo::ar::FarmReactionTo;

TEST(FarmReactionTest, FoundOnSeenStatusesAndLostLoggedOnlyFromTrackedToNoPose) {
    struct Case {
        Status previous, next;
        bool found, logLost;
    } cases[] = {
        {Status::NO_POSE, Status::DETECTED, true, false},
        {Status::NO_POSE, Status::TRACKED, true, false},
        {Status::TRACKED, Status::EXTENDED_TRACKED, true, false},
        {Status::TRACKED, Status::NO_POSE, false, true},
        {Status::DETECTED, Status::NO_POSE, false, false},
        {Status::LIMITED, Status::NO_POSE, false, false},
        {Status::EXTENDED_TRACKED, Status::NO_POSE, false, false},
        {Status::TRACKED, Status::LIMITED, false, false},
        {Status::NO_POSE, Status::LIMITED, false, false},
    };
    for (const Case& c : cases) {
        auto r = FarmReactionTo(c.previous, c.next);
        EXPECT_EQ(r.found, c.found)
            << kits::ar::StatusName(c.previous) << " -> " << kits::ar::StatusName(c.next);
        EXPECT_EQ(r.logLost, c.logLost)
            << kits::ar::StatusName(c.previous) << " -> " << kits::ar::StatusName(c.next);
    }
}

TEST(DrawIndexTest, AnotherIndexWheneverThereIsOne) {
    struct Case {
        int count, avoid;
        std::vector<int> draws;  // what the generator returns, in turn
        int expected;
    } cases[] = {
        {0, -1, {}, -1},                      // nothing to show
        {1, 0, {0}, 0},                       // the only one comes again
        {3, -1, {2}, 2},                      // none shown before: the first draw
        {3, 1, {1, 1, 0}, 0},                 // drawn again while it is the one shown
        {2, 0, std::vector<int>(100, 0), 1},  // a generator stuck on it still ends
    };
    for (const Case& c : cases) {
        size_t next = 0;
        auto draw = [&] { return next < c.draws.size() ? c.draws[next++] : 0; };
        EXPECT_EQ(rubo::ar::DrawIndexOtherThan(c.count, c.avoid, draw), c.expected)
            << "count " << c.count << " avoid " << c.avoid;
    }
}

TEST(TurnStepTest, StepsTowardTheHeadingAndLandsOnIt) {
    struct Case {
        float current, target, maxStep, step;
    } cases[] = {
        {90, 10, 4.2f, -4.2f},                      // below: turns negative
        {10, 90, 4.2f, 4.2f},                       // above: turns positive
        {12, 10, 4.2f, -2},                         // lands on the heading rather than passing it
        {8, 10, 4.2f, 2},       {10, 10, 4.2f, 0},  // there
        {359.995f, 0, 4.2f, 0},                     // 0 read back as 360 is there too, no full turn
        {3, 0, 4.2f, -3},  // toward 0 from above stops at 0 instead of wrapping
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rubo::ar::TurnStep(c.current, c.target, c.maxStep), c.step, 1e-4f)
            << c.current << " -> " << c.target;
}

TEST(PlanetAxeTest, RealAxesSpinUnlessPreviewingOthersOnlyWhilePreviewing) {
    struct Case {
        bool realAxe, previewing, spins;
    } cases[] = {
        {true, false, true}, {true, true, false}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases)
        EXPECT_EQ(rubo::ar::PlanetAxeSpins(c.realAxe, c.previewing), c.spins)
            << c.realAxe << c.previewing;
}

}  // namespace
