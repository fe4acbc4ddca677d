/*
 * Runs the Mixer directly, without sources or a device, and compares the floats it writes with
 * sums worked out by hand. A test starts voices from clips of known values, passes listener and
 * time settings through Tick, then pulls frames through Mix and reads positions through Query.
 * Because Mix alone moves voices forward, positions depend on the number of frames asked for and
 * not on real time. The last test calls the mixer from two threads at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "platform/engine/audio/audio_backend.h"

namespace {

using namespace engine;

// Repeats one frame of values; frameValues needs one entry per channel, or the data would not
// match the clip's size.
AudioClipPtr Constant(std::vector<float> frameValues, int channels, int rate, int frames) {
    auto clip = AudioClip::Create("c", frames, channels, rate);
    std::vector<float> v;
    for (int f = 0; f < frames; ++f) v.insert(v.end(), frameValues.begin(), frameValues.end());
    clip->SetData(v);
    return clip;
}

std::vector<float> Mix(Mixer& m, int frames) {
    // Filled with 99, which lies outside the clamped output range, so any sample that Mix fails to
    // write stands out.
    std::vector<float> out(static_cast<size_t>(frames * m.outputChannels()), 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

VoiceParams With(float volume, bool mute = false, bool loop = false) {
    VoiceParams p;
    p.volume = volume;
    p.mute = mute;
    p.loop = loop;
    return p;
}

TEST(Mixer, SumsVoicesWithVolumeMuteAndListenerVolume) {
    Mixer m(8000, 2);
    m.Start(Constant({0.2f}, 1, 8000, 100), With(1), 0);            // mono goes to both sides
    m.Start(Constant({0.4f, -0.4f}, 2, 8000, 100), With(0.5f), 0);  // stereo keeps its sides
    m.Start(Constant({0.9f}, 1, 8000, 100), With(1, true), 0);      // muted: silent
    // Left is 0.2 + 0.4 * 0.5 = 0.4 and right is 0.2 - 0.4 * 0.5 = 0. The muted 0.9 would show up
    // in either.
    auto out = Mix(m, 4);
    for (int f = 0; f < 4; ++f) {
        EXPECT_NEAR(out[size_t(2 * f)], 0.4f, 1e-6);
        EXPECT_NEAR(out[size_t(2 * f + 1)], 0.0f, 1e-6);
    }
    AudioFrame frame;
    frame.listenerVolume = 0.5f;
    // The listener volume reaches the mixer with Tick and scales the finished sum: 0.4 * 0.5 =
    // 0.2.
    m.Tick(frame);
    EXPECT_NEAR(Mix(m, 1)[0], 0.2f, 1e-6);
}

TEST(Mixer, OutputIsClampedAndSilenceIsWrittenWithNoVoices) {
    Mixer m(8000, 2);
    EXPECT_EQ(Mix(m, 3), std::vector<float>(6, 0.0f));
    // Four voices of 0.9 add up to 3.6, which is clamped to 1.
    for (int i = 0; i < 4; ++i) m.Start(Constant({0.9f}, 1, 8000, 10), With(1), 0);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 1.0f);
}

TEST(Mixer, ResamplesLinearlyToTheOutputRate) {
    // A ramp at 4 kHz played into 8 kHz output: every other output frame lies halfway.
    auto clip = AudioClip::Create("ramp", 5, 1, 4000);
    clip->SetData(std::vector<float>{0, 0.2f, 0.4f, 0.6f, 0.8f});
    Mixer m(8000, 1);
    int v = m.Start(clip, With(1), 0);
    // Each output frame moves 4000 / 8000 = 0.5 source frames. Frame 7 reads at 3.5, halfway
    // between 0.6 and 0.8, and gives 0.7.
    auto out = Mix(m, 8);
    std::vector<float> expected{0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
    double pos = 0;
    ASSERT_TRUE(m.Query(v, &pos));
    // Positions count source frames, not output frames: 8 * 0.5 = 4.
    EXPECT_DOUBLE_EQ(pos, 4.0);
    // Pitch 2 at equal rates skips every other sample.
    Mixer fast(4000, 1);
    VoiceParams p = With(1);
    p.pitch = 2;
    fast.Start(clip, p, 0);
    out = Mix(fast, 2);
    EXPECT_NEAR(out[0], 0.0f, 1e-6);
    EXPECT_NEAR(out[1], 0.4f, 1e-6);
}

TEST(Mixer, EndsNonLoopingVoicesAndWrapsLoopingOnes) {
    Mixer m(1000, 1);
    auto clip = Constant({0.5f}, 1, 1000, 3);
    int once = m.Start(clip, With(1), 0);
    int looped = m.Start(clip, With(0.5f, false, true), 0);
    auto out = Mix(m, 5);
    // Frame 2 is the last of the clip and holds both voices: 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(out[2], 0.75f, 1e-6);
    EXPECT_NEAR(out[3], 0.25f, 1e-6);  // the one-off ended, the loop goes on
    EXPECT_FALSE(m.Query(once, nullptr));
    double pos = 0;
    ASSERT_TRUE(m.Query(looped, &pos));
    // Five frames through a three-frame loop leave position 2.
    EXPECT_DOUBLE_EQ(pos, 2.0);
    EXPECT_EQ(m.voiceCount(), 2u);  // ended voices wait for the main thread to stop them
    m.Stop(once);
    EXPECT_EQ(m.voiceCount(), 1u);
}

TEST(Mixer, PauseListenerPauseAndStoppedTimeHoldVoices) {
    struct Case {
        const char* label;
        bool paused, listenerPaused, ignoreListenerPause;
        float timeScale;
        bool scaled;
        bool sounds;
    };
    const Case cases[] = {
        {"playing", false, false, false, 1, true, true},
        {"paused", true, false, false, 1, true, false},
        {"listener paused", false, true, false, 1, true, false},
        {"ignores the listener pause", false, true, true, 1, true, true},
        {"time stopped", false, false, false, 0, true, false},
        {"unscaled at stopped time", false, false, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Mixer m(1000, 1);
        VoiceParams p = With(1);
        p.paused = c.paused;
        p.ignoreListenerPause = c.ignoreListenerPause;
        p.scaled = c.scaled;
        int v = m.Start(Constant({0.5f}, 1, 1000, 100), p, 0);
        AudioFrame frame;
        frame.listenerPaused = c.listenerPaused;
        frame.timeScale = c.timeScale;
        // Tick comes before Mix because it hands over the pause and time scale that the mix then
        // applies.
        m.Tick(frame);
        auto out = Mix(m, 10);
        // Starts at -1, a value no case expects, so a Query that leaves it unwritten is noticed.
        double pos = -1;
        ASSERT_TRUE(m.Query(v, &pos));
        EXPECT_FLOAT_EQ(out[0], c.sounds ? 0.5f : 0.0f);
        // A held voice is silent and also keeps its place, so it resumes where it stopped.
        EXPECT_DOUBLE_EQ(pos, c.sounds ? 10.0 : 0.0);
    }
}

TEST(Mixer, OddInputsNeverReadOutsideTheClip) {
    Mixer m(48000, 2);
    VoiceParams wild = With(NAN);
    wild.pitch = 1e9f;
    m.Start(Constant({0.5f}, 1, 8000, 3), wild, 0);
    // A looping clip with no frames: there is no length to wrap by and no sample to read.
    m.Start(AudioClip::Create("empty", 0, 1, 8000), With(1, false, true), 0);
    int atEnd = m.Start(Constant({0.5f}, 1, 8000, 3), With(1), 1e12);
    int seeked = m.Start(Constant({0.5f}, 2, 8000, 3), With(1, false, true), 0);
    // Position 3.0 is one past the last frame of a three-frame clip, so a looping voice must wrap
    // before reading. At a step of 8000 / 48000 the 64 output frames also go round the loop
    // several times.
    m.Seek(seeked, 3.0);
    auto out = Mix(m, 64);
    for (float v : out) EXPECT_TRUE(std::isfinite(v));
    EXPECT_FALSE(m.Query(atEnd, nullptr));
    EXPECT_TRUE(m.Query(seeked, nullptr));
}

TEST(Mixer, MainThreadCallsAndTheMixThreadShareVoicesSafely) {
    Mixer m(48000, 2);
    auto clip = Constant({0.1f}, 1, 48000, 480);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> block(256 * 2);
        while (!done) m.Mix(block.data(), 256);
    });
    for (int i = 0; i < 2000; ++i) {
        // The clip lasts 10 ms, so a voice may already have ended on the mixing thread by the time
        // it is updated or queried; the result of Query is therefore ignored.
        int v = m.Start(clip, With(0.5f), 0);
        m.Update(v, With(0.25f, i % 2 == 0));
        m.Query(v, nullptr);
        // Leaves each third voice in place, so StopAll below still has voices to clear.
        if (i % 3) m.Stop(v);
    }
    // Called while the other thread is still mixing, so it is part of what is tested. The join
    // must come before the function returns, because destroying a joinable thread ends the
    // program.
    m.StopAll();
    done = true;
    device.join();
    EXPECT_EQ(m.voiceCount(), 0u);
}

}  // namespace
