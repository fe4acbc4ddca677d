/*
 * Builds small canvases, sends pointer input to them and checks which object is hit and which
 * handlers run. Build creates the objects, At turns a canvas position into a pointer position, and
 * Press, Release, Tap and Drag play the input. The results are read from click counters, recorded
 * calls, tints or the position of scrolled content. Tests that run a table build a new canvas for
 * each row, so object pointers are valid only within their own row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_test_support.h"

using namespace engine;

namespace {

class EventsTest : public ui_test::UiTest {};

struct HitCase {
    const char* name;
    // Applied after the canvas is built and before the ray is cast, so each case differs from the
    // plain layout in just this one step.
    std::function<void(Image* back, Image* front)> change;
    const char* expected;  // name of the top-most hit, or "" for none
};

TEST_F(EventsTest, HitTestFindsTheTopMostRaycastTarget) {
    const std::vector<HitCase> cases = {
        {"later sibling wins", [](Image*, Image*) {}, "Front"},
        {"inactive ignored", [](Image*, Image* f) { f->gameObject()->SetActive(false); }, "Back"},
        {"disabled graphic ignored", [](Image*, Image* f) { f->SetEnabled(false); }, "Back"},
        {"non-raycast ignored", [](Image*, Image* f) { f->raycastTarget = false; }, "Back"},
        {"group not blocking",
         [](Image*, Image* f) {
             // The group sits on Front itself, so Back keeps blocking and becomes the top hit.
             f->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         "Back"},
        {"transparent still blocks", [](Image*, Image* f) { f->color.a = 0; }, "Front"},
        {"scaled to zero", [](Image*, Image* f) { f->transform()->SetLocalScale(Vector3::zero()); },
         "Back"},
        {"nothing hittable",
         [](Image* b, Image* f) {
             // With both images out, RaycastTop returns null, which the check below turns into the
             // empty expected name.
             b->raycastTarget = false;
             f->raycastTarget = false;
         },
         ""},
        {"moved behind", [](Image*, Image* f) { f->transform()->SetAsFirstSibling(); }, "Back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image *back = nullptr, *front = nullptr;
        Build([&](Canvas* cv) {
            // Back covers x from -100 to 100 and Front from -50 to 150. The ray at x 20 meets
            // both, so the order between them decides.
            back = ui::MakeImage(cv, "Back", Color::red(), {0, 0}, {200, 200});
            front = ui::MakeImage(cv, "Front", Color::blue(), {50, 0}, {200, 200});
        });
        c.change(back, front);
        GameObject* top = EventSystem::RaycastTop(At({20, 0}));
        EXPECT_EQ(top ? top->name() : std::string(), c.expected);
        // Clears the canvas of this case, which would otherwise still be there to be hit in the
        // next one.
        Engine::Reset();
    }
}

TEST_F(EventsTest, CanvasWithHigherSortingOrderIsOnTopWhateverItsCreationOrder) {
    Build([](Canvas* cv) {
        // High has order 5 and Low only 1, but Low is created later. Going by creation order would
        // put LowImage on top.
        cv->sortingOrder = 5;
        ui::MakeImage(cv, "High", Color::red(), {0, 0}, {200, 200});
        Canvas* low = ui::MakeCanvas("Low", {1280, 720}, 1);
        ui::MakeImage(low, "LowImage", Color::blue(), {0, 0}, {200, 200});
    });
    auto hits = EventSystem::RaycastAll(At({0, 0}));
    ASSERT_EQ(hits.size(), 2u);
    // The list runs from the top-most hit downwards.
    EXPECT_EQ(hits[0].gameObject->name(), "High");
    EXPECT_EQ(hits[1].gameObject->name(), "LowImage");
}

TEST_F(EventsTest, ClipOfAScrollViewportHidesContentOutsideIt) {
    Build([](Canvas* cv) {
        ScrollRect* s = ui::MakeScrollView(cv, "Scroll", {0, 0}, {200, 200}, false, true);
        // The content is five times as high as the viewport, so most of it lies outside the
        // visible part.
        s->content->sizeDelta = {200, 1000};
        // Below the viewport's bottom edge.
        ui::MakeImage(s->content.get(), "Far", Color::red(), {100, -500}, {200, 200})
            ->rectTransform()
            ->anchorMin = {0, 1};
    });
    // The viewport covers y from -100 to 100, so the probe at -150 is past its lower edge and must
    // not reach the clipped content.
    GameObject* top = EventSystem::RaycastTop(At({0, -150}));
    EXPECT_EQ(top, nullptr);
}

TEST_F(EventsTest, ClickOnlyWhenPressAndReleaseLandOnTheSameButton) {
    Button *a = nullptr, *b = nullptr;
    int clicksA = 0, clicksB = 0;
    Build([&](Canvas* cv) {
        a = ui::MakeButton(cv, "A", "a", {-200, 0}, {150, 100});
        b = ui::MakeButton(cv, "B", "b", {200, 0}, {150, 100});
    });
    a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });

    // Pressed on A and released on B: neither button saw both halves of a click, so neither may
    // count one.
    Press(At({-200, 0}));
    Release(At({200, 0}));
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);

    Tap(At({-200, 0}));
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);

    // Pressing on the label child still clicks the button.
    Tap(At({210, 10}));
    EXPECT_EQ(clicksB, 1);
}

TEST_F(EventsTest, NonInteractableButtonIgnoresClicksAndShowsTheDisabledTint) {
    struct Case {
        const char* name;
        std::function<void(Button*)> disable;
    };
    const std::vector<Case> cases = {
        {"button", [](Button* b) { b->interactable = false; }},
        {"group",
         [](Button* b) {
             // The group goes on the parent panel, not on the button, so the test shows that the
             // setting reaches down to children.
             b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->interactable =
                 false;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = nullptr;
        Build([&](Canvas* cv) {
            GameObject* panel = ui::MakeObject(cv, "Panel", {}, {600, 600});
            button = ui::MakeButton(panel, "Btn", "x", {0, 0}, {200, 100});
        });
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        c.disable(button);
        Tap(At({0, 0}));
        EXPECT_EQ(clicks, 0);
        // Checked after the tap, so a press on a disabled button must not leave the pressed tint
        // behind either.
        EXPECT_EQ(button->targetGraphic->tint(), button->colors.disabledColor);
        Engine::Reset();
    }
}

TEST_F(EventsTest, PressedButtonShowsPressedTintUntilReleased) {
    Button* button = nullptr;
    Build([&](Canvas* cv) { button = ui::MakeButton(cv, "Btn", "x", {0, 0}, {200, 100}); });
    Press(At({0, 0}));
    EXPECT_EQ(button->targetGraphic->tint(), button->colors.pressedColor);
    Release(At({0, 0}));
    // The pointer still rests on the button after the release, so the test does not insist on one
    // particular tint, only that the pressed one is gone.
    EXPECT_NE(button->targetGraphic->tint(), button->colors.pressedColor);
}

// Notes each callback in the order it arrives and adds up the drag deltas, so a test can compare
// both the sequence and the total movement.
struct DragRecorder : Behaviour,
                      IBeginDragHandler,
                      IDragHandler,
                      IEndDragHandler,
                      IPointerClickHandler {
    std::vector<std::string> calls;
    Vector2 dragged;
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData& d) override {
        calls.push_back("drag");
        dragged += d.delta;
    }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("click"); }
};

TEST_F(EventsTest, DragBeginsPastTheThresholdAndItsDeltasAddUpToTheMovement) {
    DragRecorder* rec = nullptr;
    Build([&](Canvas* cv) {
        rec = ui::MakeImage(cv, "Area", Color::white(), {0, 0}, {600, 400})
                  ->gameObject()
                  ->AddComponent<DragRecorder>();
    });
    Drag(At({0, 0}), At({120, -60}), 6);
    // Fatal, because front() and back() below are undefined on an empty list. Three is the least a
    // drag can give: begin, one drag, end.
    ASSERT_GE(rec->calls.size(), 3u);
    EXPECT_EQ(rec->calls.front(), "begin");
    EXPECT_EQ(rec->calls.back(), "end");
    // Once a drag has begun, the release ends it and no longer counts as a click, even though it
    // lands on the same object.
    EXPECT_EQ(std::count(rec->calls.begin(), rec->calls.end(), "click"), 0);
    // Every move is delivered, the one that crossed the threshold included.
    EXPECT_FLOAT_EQ(rec->dragged.x, 120);
    // The sums must equal the whole path of 120 and -60. Leaving out the move that started the
    // drag would make them fall short.
    EXPECT_FLOAT_EQ(rec->dragged.y, -60);
}

TEST_F(EventsTest, SmallMovementStaysATap) {
    DragRecorder* rec = nullptr;
    Build([&](Canvas* cv) {
        rec = ui::MakeImage(cv, "Area", Color::white(), {0, 0}, {600, 400})
                  ->gameObject()
                  ->AddComponent<DragRecorder>();
    });
    // The move is 5 units long (4 across, 3 up), which stays under the drag threshold. The
    // recorder sees a single click and no begin or end.
    Drag(At({0, 0}), At({4, 3}), 2);
    EXPECT_EQ(rec->calls, std::vector<std::string>{"click"});
}

TEST_F(EventsTest, DraggingFromAButtonInsideAScrollAreaScrollsWithoutClicking) {
    ScrollRect* scroll = nullptr;
    int clicks = 0;
    Build([&](Canvas* cv) {
        scroll = ui::MakeScrollView(cv, "Scroll", {0, 0}, {400, 300}, false, true);
        // A content height of 1200 in a viewport of 300 leaves 900 to scroll.
        scroll->content->sizeDelta = {400, 1200};
        Button* b = ui::MakeButton(scroll->content.get(), "Item", "i", {200, -150}, {300, 100});
        // Both anchors go to the top left corner of the content, so {200, -150} counts from there.
        // In a viewport of 400 by 300 that is the centre, exactly where the drag starts.
        b->gameObject()->rectTransform()->anchorMin =
            b->gameObject()->rectTransform()->anchorMax = {0, 1};
        b->onClick.AddListener([&] { ++clicks; });
    });
    Drag(At({0, 0}), At({0, 200}), 5);
    EXPECT_EQ(clicks, 0);
    // The pointer moves up by 200. The test asks only for more than half of that, not for an exact
    // offset.
    EXPECT_GT(scroll->content->anchoredPosition.y, 100);
}

// The direction of the drag picks the scroll area: the row takes a mostly horizontal one, the
// outer area a mostly vertical one. The slanting case moves 80 across and 160 down, so it goes to
// the outer area.
TEST_F(EventsTest, ADragAcrossARowGoesToTheAreaAroundIt) {
    // A horizontal row of items inside a vertical area, as the gallery's rows in its pager.
    struct Case {
        const char* what;
        Vector2 to;
        bool rowMoves, outerMoves;
    };
    const Case cases[] = {
        {"along the row", {-200, 10}, true, false},
        {"across the row", {10, 200}, false, true},
        {"across, slanting", {-80, -160}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollRect* outer = nullptr;
        ScrollRect* row = nullptr;
        Build([&](Canvas* cv) {
            outer = ui::MakeScrollView(cv, "Outer", {0, 0}, {600, 400}, false, true);
            outer->content->sizeDelta = {600, 2000};
            outer->content->anchoredPosition = {0, 800};  // room to move both ways
            row = ui::MakeScrollView(outer->content.get(), "Row", {0, 0}, {600, 200}, true, false);
            row->content->sizeDelta = {2400, 200};
            // The row can scroll by 2400 - 600 = 1800, so -900 is its middle and it could move
            // either way.
            row->content->anchoredPosition = {-900, 0};
            ui::MakeImage(row->content.get(), "Items", Color::white(), {}, {2400, 200});
        });
        driver.Frame();
        GameObject* hit = EventSystem::RaycastTop(At({0, 0}));
        // Makes sure the press lands inside the row. A vertical drag then has to be handed on from
        // the row to the area around it.
        ASSERT_TRUE(hit && hit->name() == "Items") << (hit ? hit->name() : "nothing");
        const Vector2 rowBefore = row->content->anchoredPosition;
        const Vector2 outerBefore = outer->content->anchoredPosition;
        Drag(At({0, 0}), At(c.to), 6);
        // Compares moved with expected to move, so an area that should stay still fails the test
        // if it shifts at all.
        EXPECT_EQ(row->content->anchoredPosition.x != rowBefore.x, c.rowMoves);
        EXPECT_EQ(outer->content->anchoredPosition.y != outerBefore.y, c.outerMoves);
    }
}

TEST_F(EventsTest, EventTriggerEntriesReceiveTheirEventsAndLetOthersBubble) {
    std::vector<std::string> calls;
    Build([&](Canvas* cv) {
        GameObject* parent =
            ui::MakeImage(cv, "Parent", Color::white(), {}, {600, 400})->gameObject();
        // The recorder is on the parent only. The child's trigger listens for down and up, so the
        // drag events have to pass through it to get here.
        parent->AddComponent<DragRecorder>();
        auto* trigger = ui::MakeImage(parent, "Child", Color::white(), {}, {200, 200})
                            ->gameObject()
                            ->AddComponent<EventTrigger>();
        trigger->AddListener(EventTriggerType::PointerDown,
                             [&](PointerEventData&) { calls.push_back("down"); });
        trigger->AddListener(EventTriggerType::PointerUp,
                             [&](PointerEventData&) { calls.push_back("up"); });
    });
    auto* parentRec = GameObject::Find("Canvas/Parent")->GetComponent<DragRecorder>();
    Drag(At({0, 0}), At({0, 100}), 4);
    // Exact equality also shows that the trigger was given nothing it had not asked for.
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(parentRec->calls.front(), "begin");
}

}  // namespace

namespace {

TEST_F(EventsTest, TheScreenIsHitTestedOnlyWhenThePointerDoesSomething) {
    int clicks = 0;
    Build([&](Canvas* cv) {
        ui::MakeButton(cv, "Btn", "", {0, 0}, {200, 200})->onClick.AddListener([&] { ++clicks; });
    });
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    // Lets the first frames after the build pass, so that any hit test they cause is not counted
    // against the idle period.
    driver.Frames(2);
    const uint64_t idle = es->hitTests();
    driver.Frames(30);
    EXPECT_EQ(es->hitTests(), idle);  // no input, no rays
    Input::QueuePointerMove(At({10, 0}));
    driver.Frame();
    // One queued move costs exactly one hit test, however many idle frames went before.
    EXPECT_EQ(es->hitTests(), idle + 1);
    EXPECT_TRUE(es->IsPointerOverGameObject());  // what it is over stays known while still
    driver.Frames(5);
    // The answer is kept from the last hit test, so it holds over five frames without input.
    EXPECT_TRUE(es->IsPointerOverGameObject());
    Tap(At({10, 0}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
