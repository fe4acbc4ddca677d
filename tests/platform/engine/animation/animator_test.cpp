/*
 * Runs an Animator inside a loaded scene and checks how its states, parameters, clips and events
 * act on a small panel. The fixture builds the panel with an image called Container under it, then
 * attaches the event receiver and the controller from PanelController. The tests then change the
 * animator and let the driver advance time before reading scale, alpha, active flag or state. Clip
 * events travel by message name to PanelEvents, which appends to the fixture's vector through
 * g_messages, so that pointer has to be set before an event can fire.
 */
#include "platform/engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/ui_all.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// SetUp points this at the current test's vector, because AddComponent<PanelEvents>() takes no
// argument through which the vector could be handed over.
std::vector<std::string>* g_messages = nullptr;

struct PanelEvents : Behaviour {
    // The names given here are what clip events look up. They must match the strings passed to
    // AddEvent, or the event reaches no handler.
    void Awake() override {
        DefineMessage("IsContainerScaledTrigger", &PanelEvents::Scaled);
        DefineMessage("Say", &PanelEvents::Say);
    }
    void Scaled() { g_messages->push_back("scaled"); }
    void Say(const std::string& what) { g_messages->push_back(what); }
};

// A panel that opens (scale 0 -> 1 in 0.5 s, event at the end) and closes.
std::shared_ptr<AnimatorController> PanelController() {
    auto c = std::make_shared<AnimatorController>();
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f, false);
    // A single key at time 0 holds the scale at zero, so the panel is closed while Idle plays.
    idle->Scale("Container", {{0, 0}});
    auto open = std::make_shared<AnimationClip>("Open", 0.5f, false);
    // Alpha finishes at 0.25 s while the scale is only half way, so one sample at that time can
    // tell the two tracks apart.
    open->Scale("Container", {{0, 0}, {0.5f, 1}}).Alpha("Container", {{0, 0}, {0.25f, 1}});
    open->AddEvent(0.5f, "IsContainerScaledTrigger");
    auto close = std::make_shared<AnimationClip>("Close", 0.2f, false);
    close->Scale("Container", {{0, 1}, {0.2f, 0}}).Active("Container", {{0, true}, {0.2f, false}});
    c->AddState("Idle", idle);
    c->AddState("DisplayAlertPanel", open);
    c->AddState("HideAlertPanel", close);
    // This state has no clip, so entering it animates nothing and only its transitions matter.
    c->AddState("Loading");
    c->AddParameter("isLoading", AnimatorController::ParameterType::Bool);
    c->AddParameter("show", AnimatorController::ParameterType::Trigger);
    c->AddParameter("index", AnimatorController::ParameterType::Int);
    c->AddTransition("Idle", "DisplayAlertPanel", {{"show", AnimatorCondition::Mode::If, 0}});
    c->AddAnyStateTransition("Loading", {{"isLoading", AnimatorCondition::Mode::If, 0}});
    c->AddTransition("Loading", "Idle", {{"isLoading", AnimatorCondition::Mode::IfNot, 0}});
    // An index of 3 passes Greater than 2, but the exit time holds the transition back until the
    // 0.5 s clip has played through.
    c->AddTransition("DisplayAlertPanel", "Idle", {{"index", AnimatorCondition::Mode::Greater, 2}})
        .hasExitTime = true;
    return c;
}

class AnimatorTest : public rubo_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_messages = &messages;
        rubo_test::LoadTestScene(driver, "Anim", [this](Scene&) {
            Canvas* canvas = ui::MakeCanvas("Canvas", {1280, 720});
            GameObject* panel = ui::MakeObject(canvas, "AlertPanel");
            container = ui::MakeImage(panel, "Container", Color::white());
            // The receiver and the animator share one object, and the image sits beneath it under
            // the name that the clip tracks use.
            panel->AddComponent<PanelEvents>();
            anim = panel->AddComponent<Animator>(PanelController());
        });
    }
    Vector3 scale() const { return container->transform()->localScale(); }

    std::vector<std::string> messages;
    Animator* anim = nullptr;
    Image* container = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaySwitchesState) {
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(scale(), Vector3::zero());
    anim->Play("DisplayAlertPanel");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("DisplayAlertPanel"));
    // Half of the 0.5 s clip gives a scale of about 0.5; the tolerance absorbs the frame steps.
    driver.Seconds(0.25f);
    EXPECT_NEAR(scale().x, 0.5f, 0.05f);
    EXPECT_NEAR(container->color.a, 1, 1e-5f);
    // The total is now 0.75 s, past the end of a clip that does not loop, so the last keys must
    // hold.
    driver.Seconds(0.5f);
    EXPECT_EQ(scale(), Vector3::one());
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_GE(info.normalizedTime, 1);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // The default state counts as played too, so it comes first in the record.
    EXPECT_EQ(std::vector<std::string>(anim->playedStates().begin(), anim->playedStates().end()),
              (std::vector<std::string>{"Idle", "DisplayAlertPanel"}));
}

TEST_F(AnimatorTest, PlayingTheCurrentStateKeepsItsTimeUnlessATimeIsGiven) {
    anim->Play("DisplayAlertPanel");
    driver.Seconds(0.2f);
    float before = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    anim->Play("DisplayAlertPanel");
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    // An explicit time of 0 restarts the state, whereas the call without a time left it running.
    anim->Play("DisplayAlertPanel", 0, 0);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, UnknownStatesAndParametersWarnWithoutEffect) {
    anim->Play("NoSuchPanel");
    anim->SetBool("noSuchFlag", true);
    driver.Frame();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state named 'NoSuchPanel'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter 'noSuchFlag' does not exist"));
    EXPECT_FALSE(anim->GetBool("noSuchFlag"));
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    anim->SetTrigger("show");
    driver.Frame();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("DisplayAlertPanel"));
    EXPECT_FALSE(anim->GetBool("show"));
    // Idle leaves as soon as "show" is set, so a trigger that had not been consumed would reopen
    // the panel within these frames.
    anim->Play("Idle");
    driver.Frames(3);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // A trigger set and reset before the update never fires.
    anim->SetTrigger("show");
    anim->ResetTrigger("show");
    driver.Frame();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, BoolFromAnyStateAndIntegerWithExitTime) {
    anim->SetBool("isLoading", true);
    driver.Frame();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Loading"));
    driver.Frames(5);  // no re-entry while it holds
    // The any-state condition is still true on each of those frames; entering Loading again would
    // add a second entry here.
    EXPECT_EQ(std::count(anim->playedStates().begin(), anim->playedStates().end(), "Loading"), 1);
    anim->SetBool("isLoading", false);
    driver.Frame();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    anim->Play("DisplayAlertPanel");
    anim->SetInteger("index", 3);
    // At 0.3 s the index condition already holds but the clip is unfinished; at 0.6 s the exit
    // time has passed and Idle takes over.
    driver.Seconds(0.3f);  // before its exit time
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("DisplayAlertPanel"));
    driver.Seconds(0.3f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(anim->GetInteger("index"), 3);
}

TEST_F(AnimatorTest, EventsCallTheirMessageOnceAtTheirTime) {
    anim->Play("DisplayAlertPanel");
    driver.Frames(28);  // 0.47 s
    EXPECT_TRUE(messages.empty());
    // At roughly 60 frames a second the event at 0.5 s falls near frame 30, so frame 28 is before
    // it and frame 32 after it.
    driver.Frames(4);
    EXPECT_EQ(messages.size(), 1u);
    driver.Seconds(1);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(AnimatorTest, LoopingEventsRepeatEveryCycleWithTheirArgument) {
    auto clip = std::make_shared<AnimationClip>("Blink", 0.5f, true);
    clip->AddEvent(0.25f, "Say", "blink");
    anim->controller->AddState("Blink", clip);
    anim->Play("Blink");
    // The event falls at 0.25, 0.75 and 1.25 s; the next would come at 1.75 s, so 1.6 s gives
    // exactly three.
    driver.Seconds(1.6f);
    EXPECT_EQ(messages, (std::vector<std::string>{"blink", "blink", "blink"}));
}

TEST_F(AnimatorTest, ActiveTrackHidesTheTargetAtTheEnd) {
    anim->Play("HideAlertPanel");
    driver.Seconds(0.1f);
    EXPECT_TRUE(container->gameObject()->activeSelf());
    // The track stays true until its last key at 0.2 s, and that final key must still be applied
    // although the clip ends there.
    driver.Seconds(0.2f);
    EXPECT_FALSE(container->gameObject()->activeSelf());
}

TEST_F(AnimatorTest, UnscaledModeAnimatesWhileTimeIsStopped) {
    Time::SetTimeScale(0);
    anim->Play("DisplayAlertPanel");
    driver.Seconds(1);
    EXPECT_EQ(scale(), Vector3::zero());
    // The state was entered while time stood still, so the switch lets it run on from its first
    // key without another Play.
    anim->updateMode = Animator::UpdateMode::UnscaledTime;
    driver.Seconds(1);
    EXPECT_EQ(scale(), Vector3::one());
}

TEST_F(AnimatorTest, CopiesShareTheControllerAndStartAfresh) {
    anim->SetBool("isLoading", true);
    driver.Frame();
    // The original is in Loading with its flag set, so the copy would show it if state or
    // parameters were carried over along with the controller.
    GameObject* copy = Instantiate(anim->gameObject(), anim->transform()->parent());
    driver.Frame();
    Animator* other = copy->GetComponent<Animator>();
    EXPECT_EQ(other->controller, anim->controller);
    EXPECT_TRUE(other->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(other->GetBool("isLoading"));
}

}  // namespace
