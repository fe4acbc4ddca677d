/*
 * Builds audio files in memory and checks how AudioClip turns them into float samples and back.
 * Small helpers append little-endian fields to a byte vector, and Wav assembles a complete file
 * from them, so a test can vary one header field and know the exact samples to expect. Tests of
 * bad encoded data want a null clip together with a log line that names the clip. Ogg streams,
 * apart from one bare marker, come from Sine through EncodeOgg and are then decoded whole, cut or
 * damaged. The last test loads the sound files that the build produced.
 */
#include "platform/engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/log.h"

namespace {

using engine::AudioClip;
using Bytes = std::vector<uint8_t>;

// Appends the lowest byte first, as WAV fields are little-endian: 0x7FFFFFFF goes out as FF FF FF
// 7F.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Copies exactly four characters, so a three-letter literal also contributes its terminator: "abc"
// goes out as a, b, c, 0.
void Tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// A WAV file with the given raw sample bytes; an extra chunk before "fmt " checks that
// unknown chunks are skipped.
Bytes Wav(int format, int channels, int rate, int bits, const Bytes& pcm) {
    Bytes b;
    Tag(b, "RIFF");
    // The RIFF size counts what follows it: 4 for "WAVE", 12 for the LIST chunk (8 of header, 3 of
    // data, 1 of padding), 24 for the format chunk, 8 for the data header, then the samples.
    // Adding or resizing a chunk means changing this sum too.
    Put32(b, static_cast<uint32_t>(4 + 12 + 8 + 16 + 8 + pcm.size()));
    Tag(b, "WAVE");
    Tag(b, "LIST");
    Put32(b, 3);
    Tag(b, "abc");  // odd size, then a pad byte
    Tag(b, "fmt ");
    Put32(b, 16);
    // Format code 1 is integer PCM and 3 is IEEE float; the refusal test passes 2 for a compressed
    // file.
    Put16(b, static_cast<uint32_t>(format));
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    // Bytes in one frame, by integer division: 16-bit stereo gives 4, 4-bit mono gives 0.
    Put16(b, static_cast<uint32_t>(channels * bits / 8));
    Put16(b, static_cast<uint32_t>(bits));
    Tag(b, "data");
    Put32(b, static_cast<uint32_t>(pcm.size()));
    for (uint8_t x : pcm) b.push_back(x);
    return b;
}

std::vector<float> Samples(const AudioClip& c) {
    // Pointers do not convert to float, so the braces pick the iterator-range constructor, not a
    // list of two elements. samples() counts frames, hence the factor of channels().
    return {c.data(), c.data() + c.samples() * c.channels()};
}

// One file to build and what it must decode to; expected is interleaved, so its size is frames
// times channels.
struct WavCase {
    const char* label;
    int format, channels, rate, bits;
    Bytes pcm;
    std::vector<float> expected;
};

TEST(AudioClipWav, DecodesExactSampleValues) {
    // Takes the bit pattern with memcpy, because reading a float through an integer pointer is
    // undefined behaviour.
    auto f32 = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Bytes b;
        Put32(b, u);
        return b;
    };
    Bytes floats = f32(0.25f);
    for (uint8_t x : f32(-1.0f)) floats.push_back(x);
    // Integer samples are scaled by the size of their most negative value. 8-bit data is unsigned
    // around 128, so 192 gives (192 - 128) / 128 = 0.5. The 16-bit bytes 00 40 read as 0x4000, and
    // 16384 / 32768 = 0.5. The 24-bit bytes 00 00 80 are the lowest value, -1. The highest integer
    // value therefore stays just under 1.
    const std::vector<WavCase> cases = {
        {"8-bit mono", 1, 1, 8000, 8, {0, 128, 255, 192}, {-1.0f, 0.0f, 127 / 128.0f, 0.5f}},
        {"8-bit stereo", 1, 2, 11025, 8, {64, 192, 128, 0}, {-0.5f, 0.5f, 0.0f, -1.0f}},
        {"16-bit mono",
         1,
         1,
         22050,
         16,
         {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x40},
         {-1.0f, 32767 / 32768.0f, 0.5f}},
        {"16-bit stereo",
         1,
         2,
         44100,
         16,
         {0x00, 0xC0, 0x00, 0x20, 0x01, 0x00, 0xFF, 0xFF},
         {-0.5f, 0.25f, 1 / 32768.0f, -1 / 32768.0f}},
        {"24-bit mono", 1, 1, 48000, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, {-1.0f, 0.5f}},
        {"32-bit float", 3, 1, 48000, 32, floats, {0.25f, -1.0f}},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto clip = AudioClip::DecodeWav("tone", Wav(c.format, c.channels, c.rate, c.bits, c.pcm));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->samples(), static_cast<int64_t>(c.expected.size()) / c.channels);
        EXPECT_FLOAT_EQ(clip->length(), float(clip->samples()) / float(c.rate));
        // Exact equality holds because these values are small integers over powers of two, which a
        // float stores without rounding.
        EXPECT_EQ(Samples(*clip), c.expected);
    }
}

TEST(AudioClipWav, RefusesBadOrTruncatedDataWithALogLine) {
    // Four silent stereo frames in a file of 72 bytes; shortData and hugeChunk are damaged copies
    // of it.
    Bytes good = Wav(1, 2, 44100, 16, Bytes(16, 0));
    Bytes shortData = good;
    shortData.resize(shortData.size() - 3);              // data chunk runs past the end
    Bytes oddFrame = Wav(1, 2, 44100, 16, Bytes(6, 0));  // one and a half frames
    Bytes hugeChunk = good;
    // Bytes 16 to 19 are the size of the LIST chunk, after the 12-byte file header and the chunk
    // tag. They now claim 0x7FFFFFFF bytes, so skipping the chunk would lead far outside the
    // buffer.
    hugeChunk[16] = 0xFF, hugeChunk[17] = 0xFF, hugeChunk[18] = 0xFF, hugeChunk[19] = 0x7F;
    // The cut at 30 falls inside the size field of the format chunk, whose tag starts at 24. The
    // nine-channel case carries one complete 9-byte frame, so the channel count alone is left as
    // the reason to refuse it.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 12)},
        {"cut in the format chunk", Bytes(good.begin(), good.begin() + 30)},
        {"data past the end", shortData},
        {"partial frame", oddFrame},
        {"oversized chunk", hugeChunk},
        {"no channels", Wav(1, 0, 44100, 16, Bytes(4, 0))},
        {"zero rate", Wav(1, 1, 0, 16, Bytes(4, 0))},
        {"absurd rate", Wav(1, 1, 5'000'000, 16, Bytes(4, 0))},
        {"12-bit", Wav(1, 1, 44100, 12, Bytes(4, 0))},
        {"compressed", Wav(2, 1, 44100, 4, Bytes(4, 0))},
        {"too many channels", Wav(1, 9, 44100, 8, Bytes(9, 0))},
        {"not audio", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // A fresh sink for each case, so a warning from an earlier one cannot satisfy the check.
        engine::TestLogSink log;
        EXPECT_EQ(AudioClip::Decode("bad", bytes), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "audio clip 'bad' refused"));
    }
}

TEST(AudioClipWav, EncodesWhatItDecodes) {
    auto clip = AudioClip::Create("ramp", 5, 2, 16000);
    ASSERT_TRUE(clip);
    ASSERT_TRUE(
        clip->SetData(std::vector<float>{0, 0.5f, -0.5f, 1, -1, 0.25f, 0.75f, -0.75f, 0.1f, 0}));
    auto back = AudioClip::DecodeWav("ramp", clip->EncodeWav16());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->samples(), 5);
    // The tolerance is one 16-bit step, and full scale needs nearly all of it: 1.0 can come back
    // as 32767 / 32768 at best, which is off by 1 / 32768.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(back->data()[i], clip->data()[i], 1.0 / 32767);
}

TEST(AudioClipLoad, NamesTheClipAfterTheFileAndReportsMissingFiles) {
    // The process id keeps test processes that run at the same time from sharing a file.
    std::string stem = "rubo-audio-load-" + std::to_string(::getpid());
    auto path = std::filesystem::temp_directory_path() / (stem + ".wav");
    auto clip = AudioClip::Create("x", 3, 1, 8000);
    auto bytes = clip->EncodeWav16();
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before Load opens the path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    auto loaded = AudioClip::Load(path.string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), stem);
    EXPECT_EQ(loaded->samples(), 3);
    std::filesystem::remove(path);
    // With the file removed, the same path now serves as the missing one.
    engine::TestLogSink log;
    EXPECT_EQ(AudioClip::Load(path.string()), nullptr);
    EXPECT_TRUE(log.Contains("cannot read"));
}

TEST(AudioClipTone, HasItsPitchAndLengthAndStartsAndEndsSilent) {
    auto tone = AudioClip::Tone("tile_6", 440, 0.5f, 8000);
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->samples(), 4000);
    // Counts sign changes, with zero taken as positive. 440 Hz over 0.5 s is 220 periods, so about
    // 440 changes; the margin of 2 covers the two ends.
    int crossings = 0;
    for (int64_t i = 1; i < tone->samples(); ++i)
        crossings += (tone->data()[i - 1] < 0) != (tone->data()[i] < 0);
    EXPECT_NEAR(crossings, 440, 2);  // two per period over half a second
    EXPECT_FLOAT_EQ(tone->data()[0], 0);
    EXPECT_FLOAT_EQ(tone->data()[3999], 0);
    engine::TestLogSink log;
    EXPECT_EQ(AudioClip::Tone("bad", NAN, 1), nullptr);
    EXPECT_EQ(AudioClip::Tone("long", 440, 1e9f), nullptr);
}

TEST(AudioClipCreate, BoundsFormatAndData) {
    EXPECT_EQ(AudioClip::Create("x", 10, 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 10, 1, 10), nullptr);
    EXPECT_EQ(AudioClip::Create("x", -1, 1, 44100), nullptr);
    // The limit applies to frames times channels: this frame count in stereo is twice the allowed
    // total.
    EXPECT_EQ(AudioClip::Create("x", AudioClip::kMaxTotalSamples, 2, 44100), nullptr);
    auto clip = AudioClip::Create("x", 4, 1, 44100);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->SetData(std::vector<float>(5, 0.1f)));
    // Two values from frame 3 would reach frame 5 of a 4-frame clip.
    EXPECT_FALSE(clip->SetData(std::vector<float>(2, 0.1f), 3));
    EXPECT_TRUE(clip->SetData(std::vector<float>{2.0f, NAN}, 2));  // clamped, NaN silenced
    // The leading zeros also show that the two refused calls wrote nothing, since either would
    // have left 0.1 behind.
    EXPECT_EQ(Samples(*clip), (std::vector<float>{0, 0, 1, 0}));
}

// A sine of amplitude 0.5 whose channels after the first are inverted, so a decoder that swaps
// left and right gives the wrong sign.
engine::AudioClipPtr Sine(float hz, int rate, int channels, int frames) {
    auto clip = AudioClip::Create("sine", frames, channels, rate);
    std::vector<float> v(static_cast<size_t>(frames * channels));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            v[static_cast<size_t>(f * channels + c)] =
                0.5f * std::sin(6.2831853f * hz * float(f) / float(rate)) * (c == 0 ? 1.0f : -1.0f);
    clip->SetData(v);
    return clip;
}

TEST(AudioClipOgg, DecodesAnEncodedStream) {
    auto source = Sine(440, 22050, 2, 11025);
    Bytes ogg = source->EncodeOgg(0.5f);
    ASSERT_GT(ogg.size(), 100u);
    auto clip = AudioClip::Decode("tone", ogg);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 11025);
    // Lossy, but the waveform and the channel order survive.
    double err = 0;
    // Mean absolute error over both channels, held to 0.02 against an amplitude of 0.5.
    for (int i = 0; i < 11025 * 2; ++i) err += std::abs(clip->data()[i] - source->data()[i]);
    EXPECT_LT(err / (11025 * 2), 0.02);
    // Frame 5 of the source is 0.5 * sin(2 * pi * 440 * 5 / 22050), about 0.29 on the left and
    // -0.29 on the right. Thresholds of 0.1 leave room for coding loss but not for swapped
    // channels.
    EXPECT_GT(clip->data()[2 * 5], 0.1f);
    EXPECT_LT(clip->data()[2 * 5 + 1], -0.1f);
}

TEST(AudioClipOgg, RefusesCorruptOrTruncatedStreams) {
    Bytes ogg = Sine(440, 22050, 1, 4000)->EncodeOgg();
    Bytes headerCut(ogg.begin(), ogg.begin() + 60);
    Bytes garbled = ogg;
    // Starts at 28 so the "OggS" marker at the front survives and the damage lies further in. XOR
    // with a nonzero value changes each byte it touches.
    for (size_t i = 28; i < 120 && i < garbled.size(); ++i) garbled[i] ^= 0x5A;
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"magic only", Bytes{'O', 'g', 'g', 'S'}},
        {"cut in the headers", headerCut},
        {"garbled headers", garbled},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        engine::TestLogSink log;
        EXPECT_EQ(AudioClip::Decode("bad", bytes), nullptr);
        EXPECT_TRUE(log.Contains("audio clip 'bad' refused"));
    }
}

TEST(AudioClipOgg, SurvivesEveryTruncationPoint) {
    Bytes ogg = Sine(330, 16000, 1, 3000)->EncodeOgg();
    engine::TestLogSink log;
    // Cuts at 0, 97, 194 and so on. A cut stream may give no clip or a shorter one, and both pass;
    // a clip longer than the 3000 source frames does not.
    for (size_t cut = 0; cut < ogg.size(); cut += 97) {
        auto clip = AudioClip::Decode("cut", Bytes(ogg.begin(), ogg.begin() + cut));
        if (clip) {
            EXPECT_LE(clip->samples(), 3000);
        }
    }
}

// The sound build step ran before this binary was built (a target dependency).
TEST(GeneratedSounds, EveryListedClipDecodes) {
    const char* src = std::getenv("RUBO_SOURCE_DIR");
    // The content lists are found through this variable, so without it there is nothing to compare
    // and the test skips instead of failing.
    if (!src) GTEST_SKIP() << "run through ctest";
    // Test binaries live in BUILD/tests/.
    std::filesystem::path dir =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "generated" /
        "sounds";
    int count = 0;
    for (const char* list : {"effects.txt", "music.txt", "speech.txt"}) {
        std::ifstream in(std::filesystem::path(src) / "content" / "sounds" / list);
        ASSERT_TRUE(in) << list;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            // The name is the text before the first '|'. On a line without one, find returns npos
            // and substr keeps the whole line.
            std::string name = line.substr(0, line.find('|'));
            SCOPED_TRACE(name);
            auto clip = AudioClip::Load((dir / (name + ".wav")).string());
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->name(), name);
            EXPECT_GT(clip->samples(), 0);
            float peak = 0;
            for (int64_t i = 0; i < clip->samples() * clip->channels(); ++i)
                peak = std::max(peak, std::abs(clip->data()[i]));
            EXPECT_GT(peak, 0.05f) << "silent";
            ++count;
        }
    }
    // Guards against a pass with next to nothing checked, as would happen if the lists were almost
    // empty.
    EXPECT_GE(count, 50);
    // The music loop joins end to start without a jump.
    auto loop = AudioClip::Load((dir / "music_loop.wav").string());
    ASSERT_TRUE(loop);
    // With both ends under 0.01, the step across the seam is under 0.02.
    EXPECT_LT(std::abs(loop->data()[0]), 0.01f);
    EXPECT_LT(std::abs(loop->data()[loop->samples() - 1]), 0.01f);
}

}  // namespace
