// The video-stream kit's FFmpeg side, built as a module of its own (see video_codec.h).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/kits/video_stream/video_codec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace kits {

namespace {

// Turns an FFmpeg error code into the text that the error messages below append.
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The four closers let unique_ptr free FFmpeg objects on every return path. FFmpeg's free
// functions take the address of a pointer and null it; here that is only the closer's own copy.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

// Opens the container and the decoder of its best stream of `type`; stream index -1 when
// the container has none.
int Interrupted(void* cancel) {
    // FFmpeg calls this during blocking input or output, and 1 makes it give up the operation. A
    // null flag means the read cannot be cancelled.
    return cancel && static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

// On true with streamIndex >= 0, `format` and `codec` are both ready. On true with -1, only
// `format` is set, and the caller decides whether a missing stream is an error. On false, `error`
// is set.
bool OpenStream(const std::string& url, AVMediaType type, FormatPtr& format, CodecPtr& codec,
                int& streamIndex, std::string& error, const std::atomic<bool>* cancel) {
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) {
        error = "out of memory";
        return false;
    }
    // The callback must be in place before the input is opened, since connecting can already
    // block. The context keeps the pointer, so the flag has to outlive the container: later reads
    // and seeks poll it too.
    raw->interrupt_callback.callback = Interrupted;
    raw->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(cancel);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "rw_timeout", "10000000", 0);  // network reads give up after 10 s
    // A link reaches only what its kind allows: a web link never opens local files (or any
    // other of FFmpeg's protocols) through a playlist it points to, a path only files.
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    av_dict_set(&options, "protocol_whitelist", web ? "http,https,tcp,tls,crypto" : "file", 0);
    int rc = avformat_open_input(&raw, url.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not
    // the open succeeded.
    av_dict_free(&options);
    // A failed avformat_open_input has already freed the context, which is why `format` takes
    // ownership only after this check.
    if (rc < 0) {
        error = "cannot open " + url + ": " + AvError(rc);
        return false;
    }
    format.reset(raw);
    if ((rc = avformat_find_stream_info(raw, nullptr)) < 0) {
        error = "cannot read the streams of " + url + ": " + AvError(rc);
        return false;
    }
    const AVCodec* decoder = nullptr;
    streamIndex = av_find_best_stream(raw, type, -1, -1, &decoder, 0);
    // Any negative result becomes the plain -1 that callers test. Open turns it into an error,
    // while DecodeAudio returns an empty track.
    if (streamIndex < 0) {
        streamIndex = -1;
        return true;
    }
    codec.reset(avcodec_alloc_context3(decoder));
    if (!codec ||
        avcodec_parameters_to_context(codec.get(), raw->streams[streamIndex]->codecpar) < 0 ||
        (rc = avcodec_open2(codec.get(), decoder, nullptr)) < 0) {
        error = "cannot decode " + url + ": " + AvError(rc);
        return false;
    }
    return true;
}

// One open video: its container, decoder and the scaler to RGBA.
class FfmpegVideoCodec : public VideoCodec {
public:
    // The scaler is the one FFmpeg object here without a smart pointer; sws_freeContext accepts
    // null, so a codec that never opened is fine too.
    ~FfmpegVideoCodec() override { sws_freeContext(scaler); }
    bool Open(const std::string& url, VideoInfo& info, std::string& error,
              const std::atomic<bool>* cancel) override;
    VideoDecoder::Result Next(VideoFrame& out, std::string& error) override;
    bool Seek(double seconds, std::string& error) override;

private:
    // Holds the output size that Next uses for each frame, so it has to match the size the scaler
    // was made for.
    VideoInfo info_;
    FormatPtr format;
    // Declared after `format`, so the decoder is destroyed before the container.
    CodecPtr codec;
    int stream = -1;
    SwsContext* scaler = nullptr;
    FramePtr frame{av_frame_alloc()};
    PacketPtr packet{av_packet_alloc()};
    bool draining = false;
    double skipUntil = -1;  // after a seek: drop frames before this time
};

bool FfmpegVideoCodec::Open(const std::string& url, VideoInfo& info, std::string& error,
                            const std::atomic<bool>* cancel) {
    FfmpegVideoCodec& d = *this;
    if (!OpenStream(url, AVMEDIA_TYPE_VIDEO, d.format, d.codec, d.stream, error, cancel))
        return false;
    if (d.stream < 0) {
        error = url + " has no picture stream";
        return false;
    }
    const AVCodecContext* c = d.codec.get();
    if (c->width <= 0 || c->height <= 0) {
        error = url + " has no picture size";
        return false;
    }
    // Each decoded picture is held at its own size before it is scaled down to what the
    // player shows: a picture larger than any screen is refused before one is decoded.
    if (c->width > VideoDecoder::kMaxSourceSide || c->height > VideoDecoder::kMaxSourceSide) {
        error = url + ": pictures of " + std::to_string(c->width) + "x" +
                std::to_string(c->height) + " are larger than a video may have";
        return false;
    }
    const double scale = std::min({1.0, double(VideoDecoder::kMaxWidth) / c->width,
                                   double(VideoDecoder::kMaxHeight) / c->height});
    info_.width = std::max(2, int(std::lround(c->width * scale)) & ~1);
    info_.height = std::max(2, int(std::lround(c->height * scale)) & ~1);
    AVStream* s = d.format->streams[d.stream];
    if (d.format->duration > 0)
        info_.duration = double(d.format->duration) / AV_TIME_BASE;
    else if (s->duration > 0)
        info_.duration = s->duration * av_q2d(s->time_base);
    AVRational rate = av_guess_frame_rate(d.format.get(), s, nullptr);
    info_.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    if (const AVDictionaryEntry* t = av_dict_get(d.format->metadata, "title", nullptr, 0))
        info_.title = t->value;
    info_.hasAudio =
        av_find_best_stream(d.format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    d.scaler = sws_getContext(c->width, c->height, c->pix_fmt, info_.width, info_.height,
                              AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scaler) {
        error = url + ": unsupported picture format";
        return false;
    }
    info = info_;
    return true;
}

// Asks the decoder for a picture first and feeds it one packet only when it wants more input. One
// packet may give no picture or several, so the loop runs until there is a frame, the end or an
// error.
VideoDecoder::Result FfmpegVideoCodec::Next(VideoFrame& out, std::string& error) {
    FfmpegVideoCodec& d = *this;
    using Result = VideoDecoder::Result;
    if (!d.codec) {
        error = "no video is open";
        return Result::Error;
    }
    const AVRational timeBase = d.format->streams[d.stream]->time_base;
    for (;;) {
        int rc = avcodec_receive_frame(d.codec.get(), d.frame.get());
        if (rc == 0) {
            int64_t pts = d.frame->best_effort_timestamp;
            // Timestamps count in the stream's time base: 180000 at 1/90000 is 2.0 s. A frame
            // without a timestamp gets time 0.
            double time = pts == AV_NOPTS_VALUE ? 0.0 : pts * av_q2d(timeBase);
            // A seek lands on a key frame, often earlier than asked. After seeking to 2.0 at 25
            // frames a second, the pictures up to 1.96 are decoded, because later ones depend on
            // them, but dropped. The small tolerance keeps rounding from dropping the picture at
            // 2.0 itself.
            if (time + 1e-6 < d.skipUntil) {
                av_frame_unref(d.frame.get());
                continue;
            }
            d.skipUntil = -1;
            out.time = time;
            out.width = info_.width;
            out.height = info_.height;
            // Rows are packed without padding, width * 4 bytes each; ShowFrame in the player
            // relies on this when it copies them.
            out.rgba.resize(size_t(info_.width) * info_.height * 4);
            uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
            int strides[4] = {info_.width * 4, 0, 0, 0};
            sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, d.codec->height, planes,
                      strides);
            av_frame_unref(d.frame.get());
            return Result::Frame;
        }
        if (rc == AVERROR_EOF) return Result::End;
        if (rc != AVERROR(EAGAIN)) {
            error = "decoding failed: " + AvError(rc);
            return Result::Error;
        }
        // Once draining there is no more input to give, so a decoder still asking for some counts
        // as finished.
        if (d.draining) return Result::End;
        rc = av_read_frame(d.format.get(), d.packet.get());
        if (rc == AVERROR_EOF) {
            // The null packet tells the decoder that input is over, so that it hands out the
            // pictures it still holds back. The next rounds collect them until AVERROR_EOF.
            d.draining = true;
            avcodec_send_packet(d.codec.get(), nullptr);
            continue;
        }
        if (rc < 0) {
            error = "reading the stream failed: " + AvError(rc);
            return Result::Error;
        }
        if (d.packet->stream_index == d.stream) {
            rc = avcodec_send_packet(d.codec.get(), d.packet.get());
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                av_packet_unref(d.packet.get());
                error = "decoding failed: " + AvError(rc);
                return Result::Error;
            }
        }
        // Packets of other streams are dropped here as well. Each packet read holds a reference
        // that must be released before the next read.
        av_packet_unref(d.packet.get());
    }
}

bool FfmpegVideoCodec::Seek(double seconds, std::string& error) {
    FfmpegVideoCodec& d = *this;
    if (!d.codec) {
        error = "no video is open";
        return false;
    }
    seconds = std::max(0.0, seconds);
    const AVRational timeBase = d.format->streams[d.stream]->time_base;
    // Converts seconds to stream units: 2.0 s at 1/90000 is 180000.
    const int64_t target = int64_t(seconds / av_q2d(timeBase));
    // The backward flag picks a key frame at or before the target; a later one would lose the
    // pictures in between.
    int rc = av_seek_frame(d.format.get(), d.stream, target, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        error = "seeking failed: " + AvError(rc);
        return false;
    }
    // Without the flush, pictures from the old position could still come out. It also lets a
    // drained decoder take packets again, so `draining` is cleared with it and playing on after
    // the end works.
    avcodec_flush_buffers(d.codec.get());
    d.draining = false;
    d.skipUntil = seconds;
    return true;
}

bool DecodeAudio(const std::string& url, double maxSeconds, AudioTrack& track, std::string& error,
                 const std::atomic<bool>* cancel) {
    FormatPtr format;
    CodecPtr codec;
    int stream = -1;
    track = {};
    if (!OpenStream(url, AVMEDIA_TYPE_AUDIO, format, codec, stream, error, cancel)) return false;
    if (stream < 0) return true;
    AVCodecContext* c = codec.get();
    if (c->sample_rate <= 0) {
        error = url + ": the sound has no rate";
        return false;
    }
    const int channels = std::clamp(c->ch_layout.nb_channels, 1, 2);
    // The track is held whole: its rate is never the file's own when that is higher than the
    // player's, so its size depends on its length only.
    const int rate = std::min(c->sample_rate, VideoDecoder::kMaxSoundRate);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    SwrContext* raw = nullptr;
    int rc = swr_alloc_set_opts2(&raw, &outLayout, AV_SAMPLE_FMT_FLT, rate, &c->ch_layout,
                                 c->sample_fmt, c->sample_rate, 0, nullptr);
    std::unique_ptr<SwrContext, void (*)(SwrContext*)> resampler(
        raw, [](SwrContext* s) { swr_free(&s); });
    if (rc < 0 || swr_init(raw) < 0) {
        error = url + ": unsupported sound format";
        return false;
    }
    track.frequency = rate;
    track.channels = channels;
    const size_t maxSamples = size_t(std::max(0.0, maxSeconds) * rate) * channels;
    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    auto drain = [&]() -> bool {
        while ((rc = avcodec_receive_frame(c, frame.get())) == 0) {
            const int room = swr_get_out_samples(raw, frame->nb_samples);
            const size_t at = track.samples.size();
            track.samples.resize(at + size_t(room) * channels);
            uint8_t* out[1] = {reinterpret_cast<uint8_t*>(track.samples.data() + at)};
            int got = swr_convert(raw, out, room, const_cast<const uint8_t**>(frame->extended_data),
                                  frame->nb_samples);
            track.samples.resize(at + size_t(std::max(got, 0)) * channels);
            av_frame_unref(frame.get());
            if (track.samples.size() >= maxSamples) return false;
        }
        return rc == AVERROR(EAGAIN);
    };
    bool more = true;
    while (more && (rc = av_read_frame(format.get(), packet.get())) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(c, packet.get()) >= 0)
            more = drain();
        av_packet_unref(packet.get());
    }
    if (more) {
        avcodec_send_packet(c, nullptr);
        drain();
    }
    if (track.samples.size() > maxSamples) track.samples.resize(maxSamples - maxSamples % channels);
    return true;
}

std::unique_ptr<VideoCodec> CreateCodec() {
    return std::make_unique<FfmpegVideoCodec>();
}

// Static, so the pointer handed out below stays valid while the module is loaded.
const VideoCodecModule kModule{CreateCodec, DecodeAudio};

}  // namespace

}  // namespace kits

// C linkage keeps the name unmangled and default visibility exports it. The name must match
// kVideoCodecModuleEntry, by which the loader looks it up.
extern "C" __attribute__((visibility("default"))) const kits::VideoCodecModule*
rubo_video_codec_module() {
    return &kits::kModule;
}
