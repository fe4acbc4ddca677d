// The connect-the-dots drawing: its rules as tables, and drawings built in a scene and drawn by
// the pointer as a child would (press the pen, lead it from dot to dot).
#include "minigames/elements/connect_dots.h"

#include <gtest/gtest.h>

#include "minigames/elements/connect_dots_board.h"
#include "minigames/elements/connect_dots_rules.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace rubo {
namespace {

namespace Rules = Connect_Dots_Rules;

// The first layer needs at least one dot, and an empty layer may only be followed by empty ones:
// {3, 0, 2} is refused for the gap in the middle, {2, 1, 0} is accepted. A negative count is
// refused as well.
TEST(ConnectDotsRules, LayersThatCanBeDrawn) {
    struct Case {
        std::array<int, 3> counts;
        bool ok;
    };
    const Case cases[] = {
        {{1, 0, 0}, true},  {{3, 2, 1}, true},  {{2, 1, 0}, true},   {{0, 0, 0}, false},
        {{0, 3, 0}, false}, {{3, 0, 2}, false}, {{-1, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::Layers_Can_Be_Drawn(c.counts), c.ok)
            << c.counts[0] << " " << c.counts[1] << " " << c.counts[2];
}

TEST(ConnectDotsRules, PenTurnsItsBackToTheTarget) {
    const struct {
        Vector2 target;
        // Zero means a target straight below the pen. A target straight above comes out as -180,
        // not 180, so the sign matters in this table.
        float degrees;
    } cases[] = {{{0, -1}, 0}, {{1, 0}, 90}, {{0, 1}, -180}, {{-1, 0}, -90}};
    for (const auto& c : cases)
        EXPECT_NEAR(Rules::Pen_Rotation({0, 0}, c.target), c.degrees, 1e-3f)
            << c.target.x << "," << c.target.y;
}

// The pen at the origin, its up axis away from a target straight below it.
TEST(ConnectDotsRules, PenFollowsAFingerAheadByLessThanThree) {
    const Vector2 up{0, 1};
    const struct {
        const char* what;
        Vector2 finger;
        float speedDown;  // toward the target
    } cases[] = {
        {"one ahead", {0, -1}, 4},
        {"2.9 ahead", {0, -2.9f}, 11.6f},
        {"ahead and aside", {1.5f, -0.5f}, 2},
        {"3 ahead", {0, -3}, 0},
        {"3.5 ahead", {0, -3.5f}, 0},
        {"behind", {0, 1}, 0},
        {"level with the pen", {2, 0}, 0},
    };
    for (const auto& c : cases) {
        // The speed is four times the distance ahead along the pen's axis, and the sideways part
        // is dropped. A finger at {1.5, -0.5} is 0.5 ahead and gives 2; one 2.9 ahead gives 11.6;
        // at 3 the pen stops.
        const Vector2 v = Rules::Pen_Velocity({0, 0}, up, c.finger);
        EXPECT_NEAR(v.x, 0, 1e-4f) << c.what;
        EXPECT_NEAR(-v.y, c.speedDown, 1e-4f) << c.what;
    }
}

// Builds drawings in front of an orthographic camera and plays the finger through the input queue.
// Lay_Out or Build must come first, since Screen needs the camera they create, and Press needs a
// drawing that has a pen.
class ConnectDotsTest : public rubo_test::EngineTest {
protected:
    Camera* camera = nullptr;

    // The drawing before its first frame.
    FM_Connect_Dots_Manager* Lay_Out(const std::array<std::vector<Vector2>, 3>& layers) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        // Half the visible height, so world y from -5 to 5 is on screen and the dots of the tests
        // can be pointed at.
        camera->orthographicSize = 5;
        cam->transform()->SetPosition({0, 0, -10});
        auto sprite = Sprite::FromTexture(std::make_shared<Texture2D>(8, 8));
        Connect_Dots_Look look;
        look.dot = look.pen = look.lastPoint = look.checkedPoint = look.hand = sprite;
        return Build_Connect_Dots(nullptr, layers, look);
    }
    // Runs two frames after laying out, so the manager has counted its dots and placed the pen.
    // Tests that must change the objects before that call Lay_Out themselves.
    FM_Connect_Dots_Manager* Build(const std::array<std::vector<Vector2>, 3>& layers) {
        auto* m = Lay_Out(layers);
        driver.Frames(2);
        return m;
    }
    Vector2 Screen(Vector2 world) const {
        const Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void Press(FM_Connect_Dots_Manager* m) {
        // The pen's place is read at the moment of the press, so this also works in the middle of
        // a drawing or on a later layer.
        const Vector2 at = Screen(m->arrow->Position());
        Input::QueuePointerMove(at);
        Input::QueuePointerDown(at);
        driver.Frame();
    }
    // The finger held at `world` for `seconds`.
    void HoldAt(Vector2 world, float seconds) {
        // Only a move is queued: the pointer stays pressed or lifted as it was, so the same helper
        // serves both states.
        Input::QueuePointerMove(Screen(world));
        driver.Seconds(seconds);
    }
    void Lift() {
        Input::QueuePointerUp(Input::mousePosition());
        driver.Frame();
    }
    // Leads the pen from dot to dot, the finger one unit beyond each target.
    void Draw(FM_Connect_Dots_Manager* m, const std::vector<Vector2>& dots) {
        Press(m);
        for (size_t i = 1; i < dots.size(); ++i) {
            const Vector2 d = dots[i] - dots[i - 1];
            // From {-2, 0} to {0, 0} the finger rests at {0.5, 0}, 2.5 ahead of the pen and below
            // the limit of 3. Neighbouring dots must therefore be less than 2.5 apart, or the pen
            // would not start. The pen slows as it closes in, and 1.5 s leaves it time to arrive.
            HoldAt(dots[i] + d.normalized() * 0.5f, 1.5f);
        }
        Lift();
    }
};

TEST_F(ConnectDotsTest, ALayerOfOneDotIsDrawnByPressingAndTheNextByDrawing) {
    const std::vector<Vector2> outline{{-2, 0}, {0, 0}, {2, 0}};
    // Layers of one, three and one dots, so the pen has to switch from pressing to drawing and
    // back.
    auto* m = Build({{{{0, 2}}, outline, {{{0, -2}}}}});
    EXPECT_TRUE(m->isOnePoint);
    EXPECT_EQ(m->arrow->myImg->sprite, m->arrow->lastPointSprite);
    Press(m);
    driver.Frames(3);
    Lift();
    // A finished layer has its dot count replaced by this marker, which is why the count is
    // compared with it rather than with zero.
    EXPECT_EQ(m->layer0DotsCount, FM_Connect_Dots_Manager::FINISHED_LAYER);
    EXPECT_EQ(m->targetDotLayer, 1);
    EXPECT_FALSE(m->isOnePoint) << "the flag follows the layer";

    // Pressing the three-dot layer's pen alone draws nothing.
    Press(m);
    // The finger rests on the pen itself, so it is zero ahead and the speed stays zero however
    // long it is held.
    driver.Seconds(1);
    Lift();
    EXPECT_EQ(m->targetNextPointIndex, 1);
    EXPECT_EQ(m->layer1DotsCount, 3);

    Draw(m, outline);
    EXPECT_EQ(m->layer1DotsCount, FM_Connect_Dots_Manager::FINISHED_LAYER);
    EXPECT_TRUE(m->isOnePoint) << "the last layer is one dot again";
    EXPECT_FALSE(m->isWin);
    Press(m);
    driver.Frames(3);
    Lift();
    EXPECT_TRUE(m->isWin);
    EXPECT_FALSE(m->canPlay);
    EXPECT_TRUE(log.Contains(FM_Connect_Dots_Manager::WIN_LOG));
}

TEST_F(ConnectDotsTest, ThePenMovesOnlyForAFingerAheadOnItsLine) {
    auto* m = Build({{{{0, 3}, {0, -3}}, {}, {}}});
    const Vector2 start = m->arrow->Position();
    Press(m);
    struct {
        const char* what;
        Vector2 finger;
        bool moves;
    } cases[] = {{"behind the pen", {0, 4}, false},
                 {"more than 3 ahead", {0, -0.5f}, false},
                 {"one ahead", {0, 2}, true}};
    // The pen starts at {0, 3}, so {0, 4} is behind it, {0, -0.5} is 3.5 ahead and {0, 2} is one
    // ahead. The moving case comes last because the other distances hold only while the pen is
    // still at its start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 before = m->arrow->Position();
        HoldAt(c.finger, 0.5f);
        // Movement under 0.1 units counts as standing still.
        EXPECT_EQ(Vector2::Distance(before, m->arrow->Position()) > 0.1f, c.moves);
        EXPECT_NEAR(m->arrow->Position().x, start.x, 1e-3f) << "along the line only";
    }
    Lift();
    const Vector2 lifted = m->arrow->Position();
    HoldAt({0, -3}, 0.5f);
    EXPECT_EQ(m->arrow->Position(), lifted) << "a lifted finger leads nothing";
}

TEST_F(ConnectDotsTest, ALaterDotFirstDoesNothing) {
    auto* m = Build({{{{-3, 0}, {0, 0}, {3, 0}}, {}, {}}});
    Press(m);
    FM_Connect_Dots_Dot* later = m->dots[0][2].get();
    // Reported directly, without moving the pen: dot 2 is reached while dot 1 is the target, and
    // the manager must leave both the target and the dot alone.
    m->Dot_Reached(*later);
    EXPECT_EQ(m->targetNextPointIndex, 1);
    EXPECT_FALSE(later->isPressed);
    Lift();
}

// Dots are matched by their place in the list: an inactive child before them changes nothing.
TEST_F(ConnectDotsTest, AnInactiveChildBeforeTheDotsStillLetsTheLayerComplete) {
    auto* m = Lay_Out({{{{-4, 0}, {-2, 0}, {0, 0}, {2, 0}}, {}, {}}});
    // Done before the first frame, so the manager finds three active dots out of four and puts the
    // pen on the second.
    m->layer0Container->GetChild(0)->gameObject()->SetActive(false);
    driver.Frames(2);
    ASSERT_EQ(m->layer0DotsCount, 3);
    EXPECT_EQ(m->arrow->Position(), (Vector2{-2, 0}));
    // The path leaves out the inactive dot, because the pen already stands at {-2, 0}.
    Draw(m, {{-2, 0}, {0, 0}, {2, 0}});
    EXPECT_TRUE(m->isWin);
}

TEST_F(ConnectDotsTest, LayerDataThatCannotBeDrawnStartsNoPen) {
    // One case has an empty first layer, the other a gap between its first and third layers.
    const std::array<std::vector<Vector2>, 3> cases[] = {
        {{{}, {{0, 0}}, {}}},
        {{{{0, 0}}, {}, {{1, 1}}}},
    };
    for (const auto& layers : cases) {
        auto* m = Build(layers);
        // No pen exists for such data, so the Press helper could not be used on this drawing.
        EXPECT_FALSE(m->arrow);
        EXPECT_FALSE(m->canPlay);
        EXPECT_FALSE(m->isWin);
        EXPECT_TRUE(log.Contains("connect the dots: layer 0 needs a dot"));
    }
}

}  // namespace
}  // namespace rubo
