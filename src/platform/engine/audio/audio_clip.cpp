/*
 * Turns WAV bytes, Ogg Vorbis bytes or a generated tone into clips of interleaved float samples,
 * and encodes clips back to either format. The decoders and generators go through Make, which
 * checks the limits and allocates a zeroed buffer, and then fill that buffer in place. Load reads
 * a file into memory and hands it to Decode, which picks a decoder from the first four bytes. A
 * refusal on these paths logs a warning and returns null, so callers must test the pointer;
 * SetData and GetData report a bad range by returning false, without logging.
 */
#include "platform/engine/audio/audio_clip.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"

namespace engine {

namespace {

void Refuse(const std::string& name, const std::string& why) {
    Debug::LogWarning("audio clip '" + name + "' refused: " + why);
}

// Builds the value from little-endian bytes, so the host's byte order does not matter and p needs
// no alignment. Bytes 44 AC 00 00 give 44100.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Relies on DecodeWav having checked the encoding: a float that is not 32 bits wide is read as 64,
// and an integer width other than 8, 16 or 24 is read as 32.
float SampleAt(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            uint32_t u = ReadU32(p);
            float f;
            std::memcpy(&f, &u, 4);
            // Infinity and NaN become silence. Clamping alone would turn an infinity into full
            // scale and let NaN through.
            return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
        }
        uint64_t u = uint64_t(ReadU32(p)) | uint64_t(ReadU32(p + 4)) << 32;
        double d;
        std::memcpy(&d, &u, 8);
        return std::isfinite(d) ? static_cast<float>(std::clamp(d, -1.0, 1.0)) : 0.0f;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with their midpoint at 128: 0 gives -1, 128 gives 0
            // and 255 gives about 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(ReadU16(p)) / 32768.0f;
        case 24: {
            // The three bytes fill the top of the word so that the shift back down by 8 extends
            // the sign: FF FF FF becomes -256, then -1.
            int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24);
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(ReadU32(p)) / 2147483648.0);
    }
}

// A read cursor over bytes owned by the caller. pos stays between 0 and bytes.size(), which the
// subtraction in OggRead depends on.
struct OggMemory {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

// Follows the fread contract and counts whole items. With 10 bytes left, size 4 and count 5, it
// copies 8 bytes and returns 2.
size_t OggRead(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<OggMemory*>(source);
    if (size == 0) return 0;
    size_t want = std::min(count, (m->bytes.size() - m->pos) / size);
    std::memcpy(out, m->bytes.data() + m->pos, want * size);
    m->pos += want * size;
    return want;
}

int OggSeek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<OggMemory*>(source);
    int64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? int64_t(m->pos)
                                        : int64_t(m->bytes.size());
    int64_t to = base + offset;
    // A position equal to the size is valid, since vorbisfile seeks to the end to find the
    // stream's length. A failed seek leaves pos unchanged.
    if (to < 0 || to > int64_t(m->bytes.size())) return -1;
    m->pos = static_cast<size_t>(to);
    return 0;
}

long OggTell(void* source) {
    return static_cast<long>(static_cast<OggMemory*>(source)->pos);
}

}  // namespace

// The shared gate for new clips. `what` is put in front of the logged reason to tell which path
// refused, such as "WAV ".
AudioClipPtr AudioClip::Make(std::string name, int64_t samples, int channels, int frequency,
                             const char* what) {
    std::string why;
    // The channel test must come first because the length test divides by channels. Dividing the
    // limit, rather than multiplying samples, also avoids overflow: 57,600,000 values in total
    // allow 28,800,000 stereo frames.
    if (channels < 1 || channels > kMaxChannels)
        why = "channel count " + std::to_string(channels) + " is not supported";
    else if (frequency < kMinFrequency || frequency > kMaxFrequency)
        why = "frequency " + std::to_string(frequency) + " Hz is out of range";
    else if (samples < 0 || samples > kMaxTotalSamples / channels)
        why = "length of " + std::to_string(samples) + " samples is out of range";
    if (!why.empty()) {
        Refuse(name, std::string(what) + why);
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not reach it.
    AudioClipPtr clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->samples_ = samples;
    // The zero fill is what makes a clip from Create silent. Zero samples is accepted and gives an
    // empty buffer.
    clip->data_.assign(static_cast<size_t>(samples * channels), 0.0f);
    return clip;
}

AudioClipPtr AudioClip::Create(std::string name, int64_t samples, int channels, int frequency) {
    return Make(std::move(name), samples, channels, frequency, "");
}

AudioClipPtr AudioClip::Tone(std::string name, float hz, float seconds, int frequency, float gain) {
    if (!std::isfinite(hz) || !std::isfinite(seconds) || hz < 0 || seconds < 0) {
        Refuse(name, "bad tone");
        return nullptr;
    }
    double frames = std::round(double(seconds) * frequency);
    // A length above the limit is passed as -1, which Make refuses; converting a huge double to
    // int64_t would be undefined. Make also checks the frequency before the divisions below use
    // it.
    auto clip = Make(std::move(name), frames > double(kMaxTotalSamples) ? -1 : int64_t(frames), 1,
                     frequency, "tone ");
    if (!clip) return nullptr;
    const int64_t n = clip->samples_;
    // The fade length in frames, 220.5 at 44100 Hz. The floor of 1 keeps the divisor in the ramps
    // from getting too small.
    const double fade = std::max(1.0, 0.005 * frequency);
    const double step = 2 * std::acos(-1.0) * hz / frequency;
    for (int64_t i = 0; i < n; ++i) {
        // Takes the lower of the rising and falling ramps, capped at 1, so the first and last
        // frames are 0. A short tone never reaches full gain: 101 frames at 44100 Hz peak at 50 /
        // 220.5, about 0.23.
        double edge = std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
        clip->data_[size_t(i)] = static_cast<float>(std::sin(step * double(i)) * gain * edge);
    }
    return clip;
}

// The offset counts frames while values.size() counts single floats across channels. The range is
// checked before the first write, so a false result leaves the clip untouched.
bool AudioClip::SetData(std::span<const float> values, int64_t offsetSamples) {
    if (offsetSamples < 0 || offsetSamples > samples_) return false;
    size_t start = static_cast<size_t>(offsetSamples * channels_);
    // start cannot exceed data_.size() here, so the subtraction does not wrap. A stereo clip of
    // 100 frames at offset 90 has start 180 and room for 20 values.
    if (values.size() > data_.size() - start) return false;
    for (size_t i = 0; i < values.size(); ++i)
        data_[start + i] = std::isfinite(values[i]) ? std::clamp(values[i], -1.0f, 1.0f) : 0.0f;
    return true;
}

// Uses the same range rule as SetData; an empty span at the very end succeeds, and a refusal
// leaves the output unwritten.
bool AudioClip::GetData(std::span<float> values, int64_t offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples > samples_) return false;
    size_t start = static_cast<size_t>(offsetSamples * channels_);
    if (values.size() > data_.size() - start) return false;
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), values.size(), values.begin());
    return true;
}

AudioClipPtr AudioClip::Decode(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return DecodeWav(std::move(name), bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeOgg(std::move(name), bytes);
    Refuse(name, "neither WAV nor Ogg data");
    return nullptr;
}

AudioClipPtr AudioClip::DecodeWav(std::string name, std::span<const uint8_t> bytes) {
    const uint8_t* b = bytes.data();
    size_t n = bytes.size();
    // The RIFF tag is tested again because this method is public and can be called without Decode.
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        Refuse(name, "not a WAV file");
        return nullptr;
    }
    int format = 0, channels = 0, bits = 0;
    uint32_t frequency = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmBytes = 0;
    bool haveFmt = false;
    size_t pos = 12;
    // Walks the chunks, each with an 8-byte header of tag and size. Fewer than 8 bytes left over
    // at the end are ignored.
    while (pos + 8 <= n) {
        const uint8_t* chunk = b + pos;
        size_t size = ReadU32(chunk + 4);
        size_t body = pos + 8;
        // Compares with the bytes that remain instead of adding to body, which could wrap where
        // size_t is 32 bits.
        if (size > n - body) {
            Refuse(name, "truncated WAV chunk");
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                Refuse(name, "short WAV format chunk");
                return nullptr;
            }
            format = ReadU16(b + body);
            channels = ReadU16(b + body + 2);
            frequency = ReadU32(b + body + 4);
            bits = ReadU16(b + body + 14);
            // 0xFFFE marks the extensible WAV layout, where the real format code is the first two
            // bytes of the sub-format field at offset 24. Reading it takes 26 bytes; a shorter
            // chunk keeps 0xFFFE and is refused below.
            if (format == 0xFFFE && size >= 26) format = ReadU16(b + body + 24);
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = b + body;
            pcmBytes = size;
            // The walk ends at the first data chunk, so a format chunk placed after it is not seen
            // and the file is refused.
            break;
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
        pos = body + size + (size & 1);
    }
    if (!haveFmt || !pcm) {
        Refuse(name, haveFmt ? "WAV has no data chunk" : "WAV has no format chunk");
        return nullptr;
    }
    bool isFloat = format == 3;
    bool intOk = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floatOk = isFloat && (bits == 32 || bits == 64);
    if (!intOk && !floatOk) {
        Refuse(name, "unsupported WAV encoding (format " + std::to_string(format) + ", " +
                         std::to_string(bits) + " bits)");
        return nullptr;
    }
    // Zero channels would make frameBytes zero and the remainder below a division by zero.
    if (channels < 1) {
        Refuse(name, "WAV has no channels");
        return nullptr;
    }
    size_t frameBytes = static_cast<size_t>(bits / 8) * static_cast<size_t>(channels);
    // Only whole frames are accepted. 16-bit stereo has 4-byte frames, so 10 bytes of data are
    // refused.
    if (pcmBytes % frameBytes != 0) {
        Refuse(name, "truncated WAV data");
        return nullptr;
    }
    int64_t frames = static_cast<int64_t>(pcmBytes / frameBytes);
    // The rate is capped just above the limit before it narrows to int. Make still refuses it, but
    // a huge value cannot turn negative; the log then shows 192001 instead of the file's rate.
    auto clip = Make(std::move(name), frames, channels,
                     static_cast<int>(std::min<uint32_t>(frequency, kMaxFrequency + 1)), "WAV ");
    if (!clip) return nullptr;
    size_t step = static_cast<size_t>(bits / 8);
    // data_.size() equals pcmBytes / step, so the reads end exactly at the end of the data chunk.
    for (size_t i = 0; i < clip->data_.size(); ++i)
        clip->data_[i] = SampleAt(pcm + i * step, bits, isFloat);
    return clip;
}

AudioClipPtr AudioClip::DecodeOgg(std::string name, std::span<const uint8_t> bytes) {
    OggMemory memory{bytes, 0};
    // The null close callback leaves the bytes with the caller. `memory` has to outlive `vf`,
    // which reads through its address.
    ov_callbacks callbacks{OggRead, OggSeek, nullptr, OggTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) {
        Refuse(name, "not a readable Ogg Vorbis stream");
        return nullptr;
    }
    // Created once the open has succeeded, so the returns below release the decoder without doing
    // it themselves.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&vf};
    vorbis_info* info = ov_info(&vf, -1);
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (!info || total < 0) {
        Refuse(name, "Ogg stream has no length");
        return nullptr;
    }
    // Links of a chained stream may differ in rate and channel count, while a clip holds one of
    // each.
    if (ov_streams(&vf) != 1) {
        Refuse(name, "chained Ogg streams are not supported");
        return nullptr;
    }
    int frequency = static_cast<int>(std::min<long>(info->rate, kMaxFrequency + 1));
    auto clip = Make(std::move(name), total, info->channels, frequency, "Ogg ");
    if (!clip) return nullptr;
    int64_t done = 0;
    while (done < total) {
        float** pcm = nullptr;
        int section = 0;
        int want = static_cast<int>(std::min<int64_t>(total - done, 4096));
        long got = ov_read_float(&vf, &pcm, want, &section);
        // A hole is a gap in the data, and decoding continues after it. `done` does not advance,
        // so a resulting shortfall is caught after the loop.
        if (got == OV_HOLE) continue;
        if (got < 0) {
            // Uses clip->name_ because `name` was moved into Make.
            Refuse(clip->name_, "corrupt Ogg Vorbis data");
            return nullptr;
        }
        if (got == 0) break;
        got = std::min<long>(got, static_cast<long>(total - done));
        // The decoder gives one array per channel and the clip is interleaved. In stereo with done
        // 100, frame 2 of channel 1 lands at index 205.
        for (long f = 0; f < got; ++f)
            for (int c = 0; c < clip->channels_; ++c)
                clip->data_[static_cast<size_t>((done + f) * clip->channels_ + c)] =
                    std::clamp(pcm[c][f], -1.0f, 1.0f);
        done += got;
    }
    if (done != total) {
        Refuse(clip->name_, "truncated Ogg Vorbis data");
        return nullptr;
    }
    return clip;
}

AudioClipPtr AudioClip::Load(const std::string& path) {
    std::filesystem::path p(path);
    std::string name = p.stem().string();
    std::error_code ec;
    auto size = std::filesystem::file_size(p, ec);
    constexpr uintmax_t kMaxFileBytes = 256u << 20;
    // 256 MiB is the largest size accepted. The error_code overload reports a missing file here
    // instead of throwing.
    if (ec || size > kMaxFileBytes) {
        Refuse(name, ec ? "cannot read " + path : path + " is too large");
        return nullptr;
    }
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that fails to open or delivers fewer than `size` bytes sets the stream's fail state,
    // so both cases end here.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        Refuse(name, "cannot read " + path);
        return nullptr;
    }
    return Decode(std::move(name), bytes);
}

std::vector<uint8_t> AudioClip::EncodeWav16() const {
    // The clip limit keeps this at 115,200,000 bytes or less, well within 32 bits.
    uint32_t dataBytes = static_cast<uint32_t>(data_.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes minus 8, plus the
    // data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<uint32_t>(channels_));
    u32(static_cast<uint32_t>(frequency_));
    u32(static_cast<uint32_t>(frequency_ * channels_ * 2));
    u16(static_cast<uint32_t>(channels_ * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : data_) {
        // Scaling by 32767 keeps 1.0 inside int16_t, where 32768 would not fit. DecodeWav divides
        // by 32768, so 1.0 comes back as about 0.99997.
        long v = std::lround(static_cast<double>(s) * 32767.0);
        u16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    return out;
}

std::vector<uint8_t> AudioClip::EncodeOgg(float quality) const {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels_, frequency_, std::clamp(quality, -0.1f, 1.0f)) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_page og;
    ogg_packet op;
    // Copies the page at once, because the next flush or pageout call reuses `og`.
    auto append = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    // The three header packets must go in first and in this order. The flush after them closes
    // their page, so audio starts on a fresh one as Vorbis requires.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og) != 0) append();
    constexpr int64_t kBlock = 1024;
    // Feeds blocks of up to 1024 frames and then an empty one as the end mark: 2500 frames go in
    // as 1024, 1024, 452 and 0. An empty clip sends just the end mark.
    for (int64_t done = 0;;) {
        int64_t n = std::min(kBlock, samples_ - done);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(kBlock));
        for (int64_t f = 0; f < n; ++f)
            for (int c = 0; c < channels_; ++c)
                buffer[c][f] = data_[static_cast<size_t>((done + f) * channels_ + c)];
        vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0 marks the end
        done += n;
        // A write may complete no block or several, so the encoder is drained before more input
        // goes in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) append();
            }
        }
        // The exit comes after draining, because the end mark releases the last packets.
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &og) != 0) append();
    // Released in reverse order of setup: the block depends on the DSP state, which depends on
    // `vi`.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace engine
