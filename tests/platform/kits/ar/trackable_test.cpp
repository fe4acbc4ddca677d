// Picture targets: status names, the handlers that hear each change, the tracker by name.
#include "platform/kits/ar/trackable.h"

#include <gtest/gtest.h>

#include "platform/kits/ar/ar_tracker.h"
#include "support/engine_fixture.h"

namespace {

using kits::ar::ArTracker;
using kits::ar::Status;
using kits::ar::TrackableBehaviour;

// Names are read without regard to case, and a dash stands for an underscore. Digits select a
// status by its number, so "5", one past the last, gives nothing, as do an empty text and an
// unknown word.
TEST(TrackableStatusTest, NamesAndNumbersParse) {
    struct Case {
        const char* text;
        std::optional<Status> status;
    } cases[] = {{"TRACKED", Status::TRACKED}, {"tracked", Status::TRACKED},
                 {"no-pose", Status::NO_POSE}, {"EXTENDED_TRACKED", Status::EXTENDED_TRACKED},
                 {"2", Status::DETECTED},      {"4", Status::EXTENDED_TRACKED},
                 {"5", std::nullopt},          {"", std::nullopt},
                 {"FOUND", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(kits::ar::ParseStatus(c.text), c.status) << c.text;
    // Each name must parse back to its own status. The bound is the number of EXTENDED_TRACKED, so
    // a status added after it needs a higher one.
    for (int i = 0; i <= 4; ++i) {
        const auto s = static_cast<Status>(i);
        EXPECT_EQ(kits::ar::ParseStatus(kits::ar::StatusName(s)), s);
    }
}

// Being a component as well as a handler, it lives on a game object and is destroyed along with
// it, which the destroyed-handler test relies on.
struct Recorder : engine::Behaviour, kits::ar::ITrackableEventHandler {
    std::vector<std::pair<Status, Status>> heard;
    void OnTrackableStateChanged(Status previous, Status next) override {
        heard.emplace_back(previous, next);
    }
};

class TrackableTest : public rubo_test::EngineTest {};

TEST_F(TrackableTest, HandlersHearEachChangeOnceWithThePreviousStatus) {
    auto* go = engine::GameObject::Create("Target");
    auto* target = go->AddComponent<TrackableBehaviour>("farm");
    auto* recorder = go->AddComponent<Recorder>();
    target->RegisterTrackableEventHandler(recorder);
    target->RegisterTrackableEventHandler(recorder);  // once is enough
    driver.Frame();
    ASSERT_TRUE(ArTracker::SetStatus("farm", Status::DETECTED));
    ArTracker::SetStatus("farm", Status::DETECTED);  // no change, no call
    ArTracker::SetStatus("farm", Status::TRACKED);
    ArTracker::SetStatus("farm", Status::NO_POSE);
    // NO_POSE opens the chain because a new target starts there; after that, each pair begins with
    // the status the one before it ended on.
    const std::vector<std::pair<Status, Status>> expected = {{Status::NO_POSE, Status::DETECTED},
                                                             {Status::DETECTED, Status::TRACKED},
                                                             {Status::TRACKED, Status::NO_POSE}};
    EXPECT_EQ(recorder->heard, expected);
    EXPECT_TRUE(target->UnregisterTrackableEventHandler(recorder));
    ArTracker::SetStatus("farm", Status::TRACKED);
    // One unregister call is enough although the handler was registered twice: the last change
    // adds no fourth entry.
    EXPECT_EQ(recorder->heard.size(), 3u);
}

TEST_F(TrackableTest, ADestroyedHandlerThatNeverUnregisteredIsNotCalled) {
    auto* target = engine::GameObject::Create("Target")->AddComponent<TrackableBehaviour>("farm");
    // The listener has an object of its own, so destroying it leaves the target alive to report a
    // change.
    auto* other = engine::GameObject::Create("Listener");
    target->RegisterTrackableEventHandler(other->AddComponent<Recorder>());
    engine::Destroy(other);
    // Destruction is completed during a frame, so one has to pass before the status changes.
    driver.Frame();
    ArTracker::SetStatus("farm", Status::TRACKED);  // would touch freed memory
    // The dead handler must be gone from the list, not merely skipped.
    EXPECT_EQ(target->handlerCount(), 0);
}

TEST_F(TrackableTest, OnlyLiveEnabledTargetsAreFoundByName) {
    auto* go = engine::GameObject::Create("Target");
    go->AddComponent<TrackableBehaviour>("robot");
    driver.Frame();
    EXPECT_NE(ArTracker::Find("robot"), nullptr);
    // A status for a name no live target carries is refused, and the caller learns it from the
    // result.
    EXPECT_FALSE(ArTracker::SetStatus("farm", Status::TRACKED));
    go->SetActive(false);
    // No frame passes after the object is switched off: the target has to drop out of the lookup
    // at once.
    EXPECT_EQ(ArTracker::Find("robot"), nullptr);
    EXPECT_FALSE(ArTracker::SetStatus("robot", Status::TRACKED));
}

}  // namespace
