/*
 * Checks what UI automation reports about a running scene and what it can do to it: whether an
 * object can be seen, which state a widget describes, where a press should land, and how text is
 * typed into a field. SetUp installs the automation before each test, and each test then builds
 * its own canvas. Questions go partly to ui_automation directly and partly through DumpRegistry,
 * and where a test asks both, the answers must agree. Descriptions are snapshots, so a test asks
 * again after it changes something.
 */
#include "platform/engine/ui_automation/ui_automation.h"

#include <gtest/gtest.h>

#include "platform/engine/animation/animator.h"
#include "platform/engine/rendering/dump_registry.h"
#include "platform/engine/ui/ui_all.h"
#include "support/engine_fixture.h"

using namespace engine;
using ui_automation::Seen;
using ui_automation::Visibility;

namespace {

// A 1:1 canvas on the default 1280x720 screen: canvas units are screen pixels, the centre is
// at 640, 360.
class UiAutomationTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InstallUiAutomation();
    }
    void Build(const std::function<void(Canvas*)>& build) {
        rubo_test::LoadTestScene(driver, "UiAutomation", [build, this](Scene&) {
            canvas = ui::MakeCanvas("Canvas", {1280, 720});
            build(canvas);
        });
    }
    // The path is relative to the canvas. Most callers dereference the result unchecked, so a
    // mistyped path crashes the test instead of failing an expectation.
    static GameObject* At(const std::string& path) { return GameObject::Find("Canvas/" + path); }
    // Objects below inactive parents are not found by GameObject::Find.
    GameObject* Under(const std::string& path) {
        Transform* t = canvas->transform()->Find(path);
        // Null for a path that does not exist lets the caller fail with the path in its message.
        return t ? t->gameObject() : nullptr;
    }
    Canvas* canvas = nullptr;
};

TEST_F(UiAutomationTest, VisibleMeansWhatAChildSees) {
    Build([](Canvas* c) {
        ui::MakeImage(c, "Plain", Color::white(), {0, 0}, {100, 100});
        GameObject* closed = ui::MakeObject(c, "Closed", {0, 0}, {400, 400});
        ui::MakeText(closed, "Inside", "داخل");
        GameObject* faded = ui::MakeObject(c, "Faded", {0, 0}, {400, 400});
        // The zero alpha sits on the parent only; "Dim" has to be judged hidden through it.
        faded->AddComponent<CanvasGroup>()->alpha = 0;
        ui::MakeText(faded, "Dim", "خافت");
        GameObject* own = ui::MakeObject(faded, "OwnGroup", {0, 0}, {100, 100});
        auto* g = own->AddComponent<CanvasGroup>();
        // This group does not take over the zero alpha of "Faded", so the object counts as shown
        // inside a faded parent.
        g->ignoreParentGroups = true;
        GameObject* mask = ui::MakeObject(c, "Mask", {0, 0}, {200, 200});
        mask->AddComponent<RectMask2D>();
        // The mask reaches 100 either side of the centre. "Outside" spans 250 to 350 and misses it
        // completely, while "Half" spans 50 to 150 and keeps its left 50 units.
        ui::MakeImage(mask, "Outside", Color::white(), {300, 0}, {100, 100});
        ui::MakeImage(mask, "Half", Color::white(), {100, 0}, {100, 100});
        ui::MakeImage(c, "OffScreen", Color::white(), {2000, 0}, {100, 100});
        GameObject* off = ui::MakeObject(c, "Off", {0, 0}, {100, 100});
        ui::MakeText(off, "Child", "ابن");
        GameObject::Create("World");
    });
    At("Closed")->transform()->SetLocalScale({0, 0, 0});
    // From here on At no longer reaches what lies below "Off", so the loop looks its objects up
    // with Under.
    At("Off")->SetActive(false);
    driver.Frame();

    struct Case {
        const char* path;
        Seen seen;
    };
    const Case cases[] = {
        {"Plain", Seen::Shown},          {"Closed", Seen::Hidden},
        {"Closed/Inside", Seen::Hidden}, {"Faded/Dim", Seen::Hidden},
        {"Faded/OwnGroup", Seen::Shown}, {"Mask/Outside", Seen::Hidden},
        {"Mask/Half", Seen::Shown},      {"OffScreen", Seen::Hidden},
        {"Off/Child", Seen::Hidden},
    };
    for (const Case& c : cases) {
        GameObject* go = Under(c.path);
        ASSERT_NE(go, nullptr) << c.path;
        EXPECT_EQ(Visibility(*go), c.seen) << c.path;
        EXPECT_EQ(DumpRegistry::IsVisible(*go), c.seen == Seen::Shown) << c.path;
    }
    // An object outside any canvas gets an answer of its own, so it is not mistaken for a hidden
    // widget.
    EXPECT_EQ(Visibility(*GameObject::Find("World")), Seen::NotUi);

    // Only the part inside the mask counts: a press lands in its middle.
    Rect seen;
    ASSERT_EQ(Visibility(*At("Mask/Half"), &seen), Seen::Shown);
    // The visible part runs from 50 to 100 right of the centre at 640, so from 690 to 740. Its
    // middle, 715, is the press point; the middle of the whole image, 740, would lie on the mask's
    // edge.
    EXPECT_FLOAT_EQ(seen.x, 690);
    EXPECT_FLOAT_EQ(seen.width, 50);
    auto p = DumpRegistry::ScreenPointOf(*At("Mask/Half"));
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, 715);
    EXPECT_FLOAT_EQ(p->y, 360);

    // Only the canvas component is switched off. The objects stay active, so At still finds
    // "Plain", yet nothing on the canvas counts as shown.
    canvas->SetEnabled(false);
    EXPECT_EQ(Visibility(*At("Plain")), Seen::Hidden);
}

TEST_F(UiAutomationTest, DumpShowsEachWidgetsState) {
    auto sprite = Sprite::FromTexture(std::make_shared<Texture2D>(4, 4));
    // The dump reports a sprite by the name of its texture, so the name is set here.
    sprite->texture()->name = "star_filled";
    Build([&](Canvas* c) {
        ui::MakeText(c, "Title", "مرحبا", 40, {0, 300});
        Image* img = ui::MakeImage(c, "Star", sprite, {-400, 0}, {100, 100});
        img->color = Color::FromRGBA8(255, 0, 0, 128);
        img->type = Image::Type::Filled;
        img->fillAmount = 0.25f;
        ui::MakeSlider(c, "Volume", 0, 10, 7, {0, -100});
        ui::MakeToggle(c, "Music", false, {}, {0, -200});
        // Options count from 0: value 1 is the second one, and the caption must follow it.
        ui::MakeDropdown(c, "Level", {"سهل", "صعب"}, {0, 100})->SetValue(1);
        GameObject* locked = ui::MakeObject(c, "Locked", {0, 0}, {1280, 720});
        // The button itself is left alone. Its dump must still say it is not interactable, because
        // the group above it is locked.
        locked->AddComponent<CanvasGroup>()->interactable = false;
        ui::MakeButton(locked, "Go", "اذهب", {300, 0});
        ui::MakeInputField(c, "Name", "اكتب اسمك", {0, -300});
    });
    // Both are functions, not stored results, because the field is described before and after
    // typing.
    auto field = [] { return DumpRegistry::Describe(*At("Name")); };
    auto fieldPlaceholder = [] { return DumpRegistry::Describe(*At("Name/Placeholder")); };

    nlohmann::json title = DumpRegistry::Describe(*At("Title"));
    EXPECT_EQ(title["widget"], "Text");
    EXPECT_EQ(title["text"], "مرحبا");
    EXPECT_EQ(title["visible"], true);
    nlohmann::json star = DumpRegistry::Describe(*At("Star"));
    EXPECT_EQ(star["sprite"], "star_filled");
    // Red, green, blue and alpha in hex: the alpha of 128 is 80.
    EXPECT_EQ(star["color"], "#FF000080");
    EXPECT_FLOAT_EQ(star["fillAmount"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(DumpRegistry::Describe(*At("Volume"))["value"].get<float>(), 7);
    EXPECT_EQ(DumpRegistry::Describe(*At("Music"))["isOn"], false);
    nlohmann::json level = DumpRegistry::Describe(*At("Level"));
    EXPECT_EQ(level["widget"], "Dropdown");
    EXPECT_EQ(level["value"], 1);
    EXPECT_EQ(level["caption"], "صعب");
    nlohmann::json go = DumpRegistry::Describe(*At("Locked/Go"));
    EXPECT_EQ(go["widget"], "Button");
    EXPECT_EQ(go["interactable"], false);

    EXPECT_EQ(field()["text"], "");
    EXPECT_EQ(fieldPlaceholder()["text"], "اكتب اسمك");
    ASSERT_TRUE(ui_automation::TypeInto(*At("Name"), "سارة"));
    driver.Frame();
    // The placeholder stops showing once there is text.
    EXPECT_EQ(field()["text"], "سارة");
    EXPECT_FALSE(fieldPlaceholder().contains("text"));
    // A text that is not showing moves to a key of its own, so a search of "text" finds only what
    // is on screen.
    EXPECT_EQ(fieldPlaceholder()["disabledText"], "اكتب اسمك");
}

TEST_F(UiAutomationTest, TypingFiresTheFieldsEventsAndObeysItsRules) {
    InputField* field = nullptr;
    Build([&](Canvas* c) {
        field = ui::MakeInputField(c, "Age", "", {0, 0});
        field->contentType = InputField::ContentType::IntegerNumber;
        field->characterLimit = 3;
        ui::MakeText(c, "Label", "العمر", 40, {0, 200});
    });
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    // Through a child of the field, as a `text:` target on its label would reach it.
    ASSERT_TRUE(ui_automation::TypeInto(*At("Age/Text"), "12ab345"));
    // The letters are dropped before the limit counts, so the digits 1, 2 and 3 fill it and 4 and
    // 5 are refused.
    EXPECT_EQ(field->text(), "123");
    // The whole string arrives as one change, not one per character. The edit is also ended and
    // the focus given up, without a frame in between.
    EXPECT_EQ(changed, std::vector<std::string>{"123"});
    EXPECT_EQ(ended, std::vector<std::string>{"123"});
    EXPECT_FALSE(field->isFocused());

    // The label has no input field on it or above it, so there is nothing to type into.
    EXPECT_FALSE(ui_automation::TypeInto(*At("Label"), "5"));
    field->interactable = false;
    EXPECT_FALSE(DumpRegistry::TypeInto(*At("Age"), "45"));
    EXPECT_EQ(field->text(), "123");
    // The refused attempts must not raise an end-of-edit event either.
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(UiAutomationTest, AnimatorStateAndAPanelThatOpens) {
    Animator* animator = nullptr;
    Build([&](Canvas* c) {
        GameObject* panel = ui::MakeObject(c, "Panel", {0, 0}, {600, 400});
        ui::MakeButton(panel, "Ok", "موافق", {0, 0});
        auto clips = std::make_shared<AnimatorController>();
        auto closed = std::make_shared<AnimationClip>("Closed", 0.1f);
        // A single key of scale 0 holds the panel at no size, which hides the button inside it.
        closed->Scale("", {{0, 0}});
        auto open = std::make_shared<AnimationClip>("Open", 0.3f);
        open->Scale("", {{0, 0}, {0.3f, 1}});
        clips->AddState("Closed", closed);
        clips->AddState("Open", open);
        clips->AddParameter("open", AnimatorController::ParameterType::Bool);
        clips->AddParameter("visits", AnimatorController::ParameterType::Int);
        // The way out of "Closed" opens when the bool is true. There is no transition back, so
        // "Open" is where the animator stays.
        clips->AddTransition("Closed", "Open", {{"open", AnimatorCondition::Mode::If}});
        animator = panel->AddComponent<Animator>(clips);
    });
    driver.Frames(2);
    EXPECT_FALSE(DumpRegistry::IsVisible(*At("Panel/Ok")));

    animator->SetBool("open", true);
    // No transition uses this number; it is set only to be found in the dump.
    animator->SetInteger("visits", 2);
    // Longer than the 0.3 seconds the opening clip needs to reach full scale.
    driver.Seconds(0.5f);
    EXPECT_TRUE(DumpRegistry::IsVisible(*At("Panel/Ok")));
    nlohmann::json a = DumpRegistry::Describe(*At("Panel"))["animator"];
    EXPECT_EQ(a["state"], "Open");
    EXPECT_EQ(a["bools"]["open"], true);
    EXPECT_EQ(a["ints"]["visits"], 2);
    // The states entered, in order, including the one it started in. Two plain strings in braces
    // make a JSON array here, not a key with a value.
    EXPECT_EQ(a["played"], (nlohmann::json{"Closed", "Open"}));
}

TEST_F(UiAutomationTest, APressAtTheReportedPointHitsTheButton) {
    int clicks = 0;
    Build([&](Canvas* c) {
        GameObject* panel = ui::MakeObject(c, "Panel", {200, -100}, {400, 300});
        ui::MakeButton(panel, "Go", "اذهب", {50, 20}, {120, 80})->onClick.AddListener([&] {
            ++clicks;
        });
    });
    driver.Frame();
    // The point is asked for the label, but the click must reach the button that holds it. The
    // offsets of panel and button add up to 250, -80 from the centre, so a point that ignored the
    // panel would miss.
    auto p = DumpRegistry::ScreenPointOf(*At("Panel/Go/Text"));
    ASSERT_TRUE(p);
    Input::QueuePointerDown(*p);
    Input::QueuePointerUp(*p);
    driver.Frames(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
