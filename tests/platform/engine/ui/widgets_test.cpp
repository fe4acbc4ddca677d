/*
 * Drives the slider, toggle, input field, dropdown and scroll rect the way a player would, then
 * compares their state and the events they raised. Each test fills a canvas through Build, which
 * has run its callback by the time it returns, so the widget pointer captured there can be used on
 * the next line. Pointer and key input is queued and needs a frame to be handled, which the
 * gesture helpers run themselves. Setters and typing calls act at once, and their results are read
 * without a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_test_support.h"

using namespace engine;

namespace {

class WidgetsTest : public ui_test::UiTest {};

TEST_F(WidgetsTest, SliderClampsAndRoundsValues) {
    struct Case {
        float min, max;
        bool whole;
        float input, expected;
    };
    // Columns are min, max, whole, input and expected value. With whole numbers on, 12.7 in 0..10
    // ends at 10, not 13. NaN must give the minimum, and a reversed range of 5 to 1 must still let
    // 3 through.
    const std::vector<Case> cases = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
        {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4}, {0, 10, true, 12.7f, 10},
        {2, 5, true, NAN, 2},        {5, 1, false, 3, 3},
    };
    Slider* s = nullptr;
    Build([&](Canvas* cv) { s = ui::MakeSlider(cv, "Slider", 0, 1, 0); });
    for (const auto& c : cases) {
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        // One slider serves all the cases, so each starts from its own minimum instead of the
        // value the case before it left behind.
        s->SetValueWithoutNotify(c.min);
        s->SetValue(c.input);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.input;
    }
}

TEST_F(WidgetsTest, SliderNotifiesOnlyRealChangesAndFollowsTheDrag) {
    Slider* s = nullptr;
    std::vector<float> heard;
    Build([&](Canvas* cv) { s = ui::MakeSlider(cv, "Slider", 0, 100, 0, {0, 0}, {400, 40}); });
    s->wholeNumbers = true;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s->SetValue(0.2f);  // rounds to the current 0: no change
    EXPECT_TRUE(heard.empty());
    // The slider spans x 440..840: a press at 540 is a quarter.
    Press({540, 360});
    EXPECT_FLOAT_EQ(s->value(), 25);
    // Four steps put the pointer at x 640, 740, 840 and 940. The last is 100 pixels beyond the
    // slider's end, so the value has to stay at 100.
    MoveTo({540, 360}, {940, 360}, 4);  // past the end
    Release({940, 360});
    EXPECT_FLOAT_EQ(s->value(), 100);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 1);
    // Only the ends of the list are fixed: the values heard in between depend on how many steps
    // the drag takes.
    EXPECT_EQ(heard.front(), 25);
    EXPECT_EQ(heard.back(), 100);
}

TEST_F(WidgetsTest, ToggleFlipsOnTapAndShowsItsCheckmark) {
    Toggle* t = nullptr;
    std::vector<bool> heard;
    Build([&](Canvas* cv) { t = ui::MakeToggle(cv, "Sound", true); });
    t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Tap(At({0, 0}));
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(t->graphic->enabled());
    Tap(At({0, 0}));
    // The toggle is built switched on, so the first tap reports false and the second true.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(WidgetsTest, InputFieldFiltersAndLimitsByCharacters) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed, expected, shown;
    };
    // In the integer case the letter and the second minus are dropped, while the leading minus
    // counts towards the limit: "-123" already fills 4, so "45" is refused. The e-mail case loses
    // its space and its second @. The password is five bytes but three letters, so it shows three
    // stars.
    const std::vector<Case> cases = {
        {InputField::ContentType::Standard, 0, "hello", "hello", "hello"},
        // Arabic letters are two bytes each: the limit counts letters and never splits one.
        {InputField::ContentType::Standard, 3, "سلام", "سلا", "سلا"},
        {InputField::ContentType::IntegerNumber, 4, "-12a3-45", "-123", "-123"},
        {InputField::ContentType::EmailAddress, 0, "a b@c@d.com", "ab@cd.com", "ab@cd.com"},
        {InputField::ContentType::Password, 0, "سر1", "سر1", "***"},
    };
    for (const auto& c : cases) {
        InputField* f = nullptr;
        Build([&](Canvas* cv) { f = ui::MakeInputField(cv, "Field", "اكتب هنا"); });
        f->contentType = c.type;
        f->characterLimit = c.limit;
        Tap(At({0, 0}));
        ASSERT_TRUE(f->isFocused());
        // Typing names no field and goes to the focused one, which is why the tap and the focus
        // check come first.
        EXPECT_TRUE(InputField::TypeIntoFocused(c.typed));
        EXPECT_EQ(f->text(), c.expected) << c.typed;
        // The field's text is already right here; the text component that displays it is read
        // after a frame.
        driver.Frame();
        EXPECT_EQ(f->textComponent->text, c.shown);
        EXPECT_FALSE(f->placeholder->enabled());
        // Every case gets an engine state and a scene of its own; f is set again by the next
        // Build.
        Engine::Reset();
    }
}

TEST_F(WidgetsTest, InputFieldEditEndsOnReturnOrAPressElsewhere) {
    InputField* f = nullptr;
    std::vector<std::string> ended;
    Build([&](Canvas* cv) {
        f = ui::MakeInputField(cv, "Field", "", {0, 100});
        ui::MakeImage(cv, "Elsewhere", Color::white(), {0, -200}, {200, 100});
    });
    f->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    EXPECT_FALSE(InputField::TypeIntoFocused("x"));  // nothing focused yet
    Tap(At({0, 100}));
    InputField::TypeIntoFocused("12");
    InputField::BackspaceFocused();
    Tap(At({0, -200}));
    EXPECT_FALSE(f->isFocused());
    Tap(At({0, 100}));
    InputField::TypeIntoFocused("3");
    Input::QueueKey(KeyCode::Return, true);
    driver.Frame();
    // "12" less one backspace ends as "1" at the press elsewhere. The second edit goes on from
    // that text, so typing "3" and pressing Return ends as "13".
    EXPECT_EQ(ended, (std::vector<std::string>{"1", "13"}));
}

TEST_F(WidgetsTest, DropdownOpensOnTapAndPicksTheTappedOption) {
    Dropdown* d = nullptr;
    std::vector<int> heard;
    Build([&](Canvas* cv) {
        d = ui::MakeDropdown(cv, "Country", {"مصر", "تونس", "المغرب"}, {0, 200}, {400, 80});
    });
    d->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
    EXPECT_EQ(d->captionText->text, "مصر");
    Tap(At({0, 200}));
    ASSERT_TRUE(d->IsExpanded());
    // Items hang below the dropdown (its bottom edge is at y 160), one 80 high each.
    GameObject* item2 = d->list()->transform()->Find("Item 2")->gameObject();
    Rect r = item2->rectTransform()->WorldRect();
    // Items are numbered from 0, so the centre of item 2 lies two and a half items, 200 units,
    // below the edge at 160. That is 40 below the canvas centre, or screen y 320.
    EXPECT_NEAR(r.center().y, 360 + 160 - 200, 0.01f);
    Tap(r.center());
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(d->captionText->text, "المغرب");
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_FALSE(d->IsExpanded());

    // A tap outside the open list closes it without a change.
    Tap(At({0, 200}));
    Tap(At({500, -300}));
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 2);
    d->SetValue(9);
    EXPECT_EQ(d->value(), 2);  // clamped to the last option
    d->ClearOptions();
    EXPECT_EQ(d->captionText->text, "");
}

TEST_F(WidgetsTest, ScrollRectKeepsContentCoveringTheViewport) {
    ScrollRect* s = nullptr;
    Build([&](Canvas* cv) {
        s = ui::MakeScrollView(cv, "Scroll", {0, 0}, {400, 300}, false, true);
        s->content->sizeDelta = {400, 1000};
        // Without inertia the content stays exactly where a drag leaves it, so positions can be
        // compared exactly.
        s->inertia = false;
    });
    EXPECT_FLOAT_EQ(s->normalizedPosition().y, 1);  // top shown
    Drag(At({0, -100}), At({0, 100}), 4);
    EXPECT_FLOAT_EQ(s->content->anchoredPosition.y, 200);
    // Each drag starts inside the view, which reaches 150 either side of the centre, and so can
    // move only 280. Three of them ask for 840 on top of the 200 already scrolled, well past the
    // end.
    Drag(At({0, -140}), At({0, 140}), 4);
    Drag(At({0, -140}), At({0, 140}), 4);
    Drag(At({0, -140}), At({0, 140}), 4);
    // 1000 tall in a 300 view: it stops at 700 with its bottom edge shown.
    EXPECT_FLOAT_EQ(s->content->anchoredPosition.y, 700);
    EXPECT_NEAR(s->normalizedPosition().y, 0, 1e-5f);
    Drag(At({0, 140}), At({0, -140}), 4);
    Drag(At({0, 140}), At({0, -140}), 4);
    Drag(At({0, 140}), At({0, -140}), 4);
    EXPECT_FLOAT_EQ(s->content->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(s->content->anchoredPosition.x, 0);  // horizontal off
    // The normalized position runs from 1 at the top to 0 at the bottom, so 0.5 is half of the 700
    // that can be scrolled.
    s->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(s->content->anchoredPosition.y, 350);
}

TEST_F(WidgetsTest, ScrollRectGlidesAfterAFlingAndStopsAtTheEdge) {
    ScrollRect* s = nullptr;
    Build([&](Canvas* cv) {
        s = ui::MakeScrollView(cv, "Scroll", {0, 0}, {400, 300}, false, true);
        s->content->sizeDelta = {400, 3000};
    });
    // 200 units in two frames make a fast release, and inertia is left as the scroll view was
    // built.
    Drag(At({0, -100}), At({0, 100}), 2);
    float released = s->content->anchoredPosition.y;
    driver.Frames(10);
    EXPECT_GT(s->content->anchoredPosition.y, released);
    // Long enough for the glide to die out: the velocity must be exactly zero, not just small. The
    // content may rest anywhere up to 2700, which is 3000 less the 300 of the view.
    driver.Frames(600);
    EXPECT_EQ(s->velocity(), Vector2::zero());
    EXPECT_LE(s->content->anchoredPosition.y, 2700);
}

}  // namespace
