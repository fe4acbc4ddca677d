/*
 * Drives AudioSource components through simulated frames and checks play position, the AudioRecord
 * log of what was started, and the number of live voices. Time comes from the fixture's driver at
 * 60 frames a second, so 30 frames move an ordinary source by 0.5 s and expected positions can be
 * worked out by hand. Each play adds a record entry that later turns finished or stopped, which
 * lets a test tell a natural end from an interruption. Listener settings, time scale and the
 * chosen backend are shared by the whole process, so tests that change them put them back or reset
 * the engine.
 */
#include "platform/engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using namespace engine;

// A clip that is never given samples, as only its length matters here. At the default rate of 1000
// one sample is one millisecond, so 0.5 s is 500 samples.
AudioClipPtr Clip(const std::string& name, float seconds, int rate = 1000) {
    return AudioClip::Create(name, static_cast<int64_t>(seconds * float(rate)), 1, rate);
}

// Gives each test a small tree, "Menu" with the child "Music", whose paths appear in records and
// warnings.
class AudioSourceTest : public rubo_test::EngineTest {
protected:
    // The base set-up comes first because creating objects and running a frame depend on it. The
    // extra frame means tests begin with frames already counted.
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Menu");
        child = GameObject::Create("Music", root->transform());
        driver.Frame();
    }
    // The component is added without a clip, and playOnAwake is cleared before the clip is set, so
    // nothing sounds until a test calls Play.
    AudioSource* Source(GameObject* on, AudioClipPtr clip = nullptr, bool loop = false) {
        auto* s = on->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    // Needs at least one recorded play, since back() on an empty container is undefined.
    const AudioRecord::Entry& Last() { return AudioRecord::Entries().back(); }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
};

TEST_F(AudioSourceTest, RecordsWhatPlaysWithItsSourceAndSettings) {
    auto* music = Source(child, Clip("music_loop", 4), true);
    music->volume = 0.5f;
    music->Play();
    // This source has no clip of its own; the one-shot brings one along, and isPlaying stays false
    // for it.
    auto* sfx = Source(root);
    sfx->mute = true;
    sfx->PlayOneShot(Clip("click", 0.1f), 0.5f);
    ASSERT_EQ(AudioRecord::Entries().size(), 2u);
    const auto& m = AudioRecord::Entries()[0];
    EXPECT_EQ(m.clip, "music_loop");
    EXPECT_EQ(m.source, "Menu/Music");
    EXPECT_FLOAT_EQ(m.volume, 0.5f);
    EXPECT_TRUE(m.loop);
    EXPECT_FALSE(m.oneShot);
    EXPECT_FALSE(m.muted);
    const auto& c = AudioRecord::Entries()[1];
    EXPECT_EQ(c.source, "Menu");
    EXPECT_TRUE(c.oneShot);
    EXPECT_TRUE(c.muted);
    // Muting is recorded as a flag and leaves the volume as it was: still 0.5, not 0.
    EXPECT_FLOAT_EQ(c.volume, 0.5f);
    // Holds because no frame has run since the one-shot was started.
    EXPECT_FLOAT_EQ(c.startTime, Time::time());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(sfx->isPlaying());  // one-shots are not the source's clip
}

TEST_F(AudioSourceTest, PlayTimeFollowsFramesAndEndsAtTheClipLength) {
    auto* s = Source(root, Clip("word", 0.5f));
    s->Play();
    // 15 frames are 0.25 s, or 250 samples. The next 14 reach frame 29 at 0.483 s, still inside
    // the clip, and 2 more reach 0.517 s, past its end. Frame 30 falls exactly on 0.5 s, where
    // rounding would decide, so it is stepped over.
    driver.Frames(15);
    EXPECT_NEAR(s->time(), 0.25f, 1e-3);
    EXPECT_EQ(s->timeSamples(), 250);
    EXPECT_TRUE(s->isPlaying());
    driver.Frames(14);
    EXPECT_TRUE(s->isPlaying());
    driver.Frames(2);
    EXPECT_FALSE(s->isPlaying());
    // A source that has ended reports position 0, not the clip length.
    EXPECT_FLOAT_EQ(s->time(), 0);
    EXPECT_TRUE(Last().finished);
    EXPECT_FALSE(Last().stopped);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndKeepsPlaying) {
    auto* s = Source(root, Clip("music", 0.5f), true);
    s->Play();
    driver.Frames(45);  // 0.75 s
    EXPECT_TRUE(s->isPlaying());
    // 0.75 s into a 0.5 s loop leaves 0.25 s.
    EXPECT_NEAR(s->time(), 0.25f, 2e-3);
    s->loop = false;  // read every frame: ends at the next pass of the end
    // 16 frames are 0.267 s, which takes the position from 0.25 s to just beyond the end at 0.5 s.
    driver.Frames(16);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayStartedDuringAFrameMovesFromTheNextFrame) {
    // Calls Play from inside a frame's Update, once, when the frame count is exactly 3.
    struct Starter : Behaviour {
        AudioSource* source = nullptr;
        void Update() override {
            if (Time::frameCount() == 3) source->Play();
        }
    };
    auto* s = Source(root, Clip("word", 1));
    root->AddComponent<Starter>()->source = s;
    // Waits on the frame count and not on a number of steps, because SetUp has already run a
    // frame.
    driver.Until([&] { return Time::frameCount() == 2; });  // the next frame is frame 3
    driver.Frame();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
    // Six frames after the starting one make 0.1 s; had the starting frame counted, this would be
    // 0.117 s.
    driver.Frames(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-3);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseResumes) {
    auto* s = Source(root, Clip("story_page", 2));
    s->Play();
    driver.Frames(30);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // These 60 frames would add a whole second if the pause did not hold the position.
    driver.Frames(60);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
    s->UnPause();
    driver.Frames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 1.0f, 1e-3);
}

TEST_F(AudioSourceTest, ListenerPauseAndTimeScaleHoldOnlyTheSourcesTheyGovern) {
    struct Case {
        const char* label;
        bool listenerPause;
        float timeScale;
        bool ignoreListenerPause, ignoreTimeScale;
        float expected;  // seconds after 30 frames
    };
    // Expected values are 30 / 60 s times the scale that applies: at half scale 0.5 * 0.5 = 0.25.
    // A source that ignores the setting in force reaches the full 0.5.
    const Case cases[] = {
        {"time scale 0", false, 0, false, false, 0},
        {"time scale 0, unscaled source", false, 0, false, true, 0.5f},
        {"half time scale", false, 0.5f, false, false, 0.25f},
        {"listener paused", true, 1, false, false, 0},
        {"listener paused, source ignores it", true, 1, true, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* s = Source(root, Clip("voice", 2));
        s->ignoreListenerPause = c.ignoreListenerPause;
        s->ignoreTimeScale = c.ignoreTimeScale;
        // Both settings are global, so they are set before Play and restored below before the next
        // case. The check between is an EXPECT, which carries on after a failure; an ASSERT would
        // return and leave them changed.
        AudioListener::pause = c.listenerPause;
        Time::SetTimeScale(c.timeScale);
        s->Play();
        driver.Frames(30);
        EXPECT_NEAR(s->time(), c.expected, 1e-3);
        AudioListener::pause = false;
        Time::SetTimeScale(1);
        // Removes the source at once, so the next case does not share the object with it.
        DestroyImmediate(s);
    }
}

TEST_F(AudioSourceTest, DeactivateDestroyAndDisableStopEverything) {
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*act)(GameObject* holder, AudioSource* s);
    };
    const Case cases[] = {
        {"deactivate the parent",
         [](GameObject* h, AudioSource*) { h->parent()->SetActive(false); }},
        {"destroy the object", [](GameObject* h, AudioSource*) { Destroy(h); }},
        {"destroy the source", [](GameObject*, AudioSource* s) { Destroy(s); }},
        {"disable the source", [](GameObject*, AudioSource* s) { s->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Empties the record so that the count of two below covers this case alone.
        AudioRecord::Clear();
        GameObject* parent = GameObject::Create("Panel");
        GameObject* holder = GameObject::Create("Speaker", parent->transform());
        auto* s = Source(holder, Clip("narration", 5));
        s->Play();
        // A clip and a one-shot, both 5 s long, so neither can end by itself within the few frames
        // run here and any end must come from the action.
        s->PlayOneShot(Clip("pop", 5));
        driver.Frame();
        c.act(holder, s);
        // A frame passes before the check, so a Destroy that takes effect later in the frame has
        // been carried out.
        driver.Frame();
        ASSERT_EQ(AudioRecord::Entries().size(), 2u);
        for (const auto& e : AudioRecord::Entries()) {
            EXPECT_TRUE(e.stopped) << e.clip;
            EXPECT_FALSE(e.finished) << e.clip;
        }
        EXPECT_EQ(AudioBackend::Current().voiceCount(), 0u);
        Destroy(parent);
        driver.Frame();
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisabledSourcesRefuse) {
    auto* s = child->AddComponent<AudioSource>(Clip("music_loop", 3), true);
    EXPECT_TRUE(s->isPlaying());
    child->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Refused with a warning and without a record entry, which is why the count at the end is two:
    // one play on adding the source and one on reactivating the object.
    s->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "source 'Menu/Music' is disabled"));
    EXPECT_FALSE(s->isPlaying());
    child->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(AudioRecord::Of("music_loop").size(), 2u);
}

TEST_F(AudioSourceTest, SettingsChangedWhilePlayingApplyAtOnce) {
    auto* s = Source(root, Clip("tone", 10));
    s->Play();
    s->pitch = 2;
    // At pitch 2, 30 frames cover 0.5 * 2 = 1 s of the clip.
    driver.Frames(30);
    EXPECT_NEAR(s->time(), 1.0f, 2e-3);
    s->SetTime(4);
    driver.Frame();
    // One frame at pitch 2 adds 2 / 60 s, so the position goes on from the new place at the same
    // speed.
    EXPECT_NEAR(s->time(), 4 + 2.0f / 60, 2e-3);
    // A negative position is clamped to the start.
    s->SetTime(-3);
    EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsAndMissingClipsAreReported) {
    auto* s = Source(root, Clip("word", 1));
    s->Play();
    driver.Frames(30);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0);
    ASSERT_EQ(AudioRecord::Entries().size(), 2u);
    // Playing again closes the first entry as stopped and opens a second one, so one source can
    // own several entries.
    EXPECT_TRUE(AudioRecord::Entries()[0].stopped);
    auto* empty = Source(root);
    empty->Play();
    empty->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("has no clip to play"));
    EXPECT_TRUE(log.Contains("was given no clip"));
    // Still the two entries from before: a play without a clip is logged but not recorded.
    EXPECT_EQ(AudioRecord::Entries().size(), 2u);
}

TEST_F(AudioSourceTest, InstantiatedCopyKeepsSettingsButStartsSilent) {
    auto* s = Source(root, Clip("music", 3), true);
    s->volume = 0.1f;
    s->Play();
    GameObject* copy = Instantiate(root);
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, s);
    EXPECT_FLOAT_EQ(c->volume, 0.1f);
    EXPECT_TRUE(c->loop);
    EXPECT_FALSE(c->isPlaying());
    Destroy(copy);
    driver.Frame();
    // Destroying the copy must not silence the original, whose voice belongs to it alone.
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, RecordIsBoundedAndResetClearsState) {
    auto* s = Source(root);
    auto click = Clip("click", 0.01f);
    for (size_t i = 0; i < AudioRecord::kCapacity + 10; ++i) s->PlayOneShot(click);
    EXPECT_EQ(AudioRecord::Entries().size(), AudioRecord::kCapacity);
    // Two frames are 0.033 s, longer than the 0.01 s clip.
    driver.Frames(2);
    EXPECT_TRUE(AudioRecord::Entries().back().finished);
    // Moved away from its default of 1 so that the reset has something to restore.
    AudioListener::volume = 0.2f;
    Engine::Reset();
    EXPECT_TRUE(AudioRecord::Entries().empty());
    EXPECT_FLOAT_EQ(AudioListener::volume, 1);
    EXPECT_EQ(AudioBackend::Current().voiceCount(), 0u);
}

// SDL's audio driver is chosen by the environment: a missing one stands for a machine
// without sound, the dummy one for a device that plays nowhere.
TEST_F(AudioSourceTest, DeviceBackendFallsBackToHeadlessWithoutADevice) {
    // Has to be set before UseSdl, which opens the device. It is removed again below so that later
    // tests in this process do not inherit it.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(AudioBackend::UseSdl());
    EXPECT_FALSE(AudioBackend::usingDevice());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio: no audio device"));
    EXPECT_STREQ(AudioBackend::Current().name(), "headless");
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioSourceTest, SourcesPlayThroughTheDeviceBackend) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Clips of 30 s, far longer than the test, keep a voice from ending while the device plays on
    // its own clock.
    auto* s = Source(root, Clip("music_loop", 30), true);
    s->Play();
    ASSERT_TRUE(AudioBackend::UseSdl());
    EXPECT_FALSE(s->isPlaying());  // switching stops what played
    EXPECT_TRUE(AudioRecord::Entries().back().stopped);
    s->Play();
    s->PlayOneShot(Clip("click", 30));
    driver.Frames(3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(AudioBackend::Current().voiceCount(), 2u);
    // Stops the looping clip and the one-shot together, hence no voices are left.
    s->Stop();
    EXPECT_EQ(AudioBackend::Current().voiceCount(), 0u);
    // The backend is global, so the headless one is put back for the tests that follow.
    AudioBackend::UseHeadless();
    EXPECT_FALSE(AudioBackend::usingDevice());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
