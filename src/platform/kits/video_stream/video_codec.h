// What the FFmpeg module (loaded on the first video, so the app does not carry FFmpeg's
// libraries until then) gives the video-stream kit: one open video, and whole sound tracks.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/kits/video_stream/video_decoder.h"

namespace kits {

class VideoCodec {
public:
    virtual ~VideoCodec() = default;
    // As VideoDecoder::Open; `info` is set when it succeeds.
    virtual bool Open(const std::string& url, VideoInfo& info, std::string& error,
                      const std::atomic<bool>* cancel) = 0;
    virtual VideoDecoder::Result Next(VideoFrame& out, std::string& error) = 0;
    virtual bool Seek(double seconds, std::string& error) = 0;
};

struct VideoCodecModule {
    std::unique_ptr<VideoCodec> (*create)();
    bool (*decodeAudio)(const std::string& url, double maxSeconds, AudioTrack& track,
                        std::string& error, const std::atomic<bool>* cancel);
};

// The module's file name, and the one function it exports (C linkage, found by name).
inline constexpr const char* kVideoCodecModuleFile = "librubo_video_codec.so";
inline constexpr const char* kVideoCodecModuleEntry = "rubo_video_codec_module";

}  // namespace kits
