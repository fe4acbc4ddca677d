// FFmpeg behind one small class: opens a video file or an http(s) link, reads its title and
// format, decodes its pictures to RGBA frames (at most 1280x720) and its whole sound track to
// interleaved float samples (at most 48 kHz). No threads here: the stream player runs it on its
// worker.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kits {

struct VideoInfo {
    int width = 0, height = 0;  // of the decoded frames
    double duration = 0;        // seconds, 0 when the container does not say
    double frameRate = 0;
    std::string title;  // the container's "title" tag, may be empty
    bool hasAudio = false;
};

struct VideoFrame {
    double time = 0;  // presentation time in seconds
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

struct AudioTrack {
    int frequency = 0, channels = 0;
    std::vector<float> samples;  // interleaved
};

class VideoDecoder {
public:
    static constexpr int kMaxWidth = 1280, kMaxHeight = 720;
    // Larger source pictures are refused at Open (each is held whole while it is scaled).
    static constexpr int kMaxSourceSide = 4096;
    // Sound recorded at a higher rate is resampled to this one.
    static constexpr int kMaxSoundRate = 48000;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the first video stream of `url` (a file path or an http(s) link). A web link may
    // use only web protocols and a path only files.
    // A set `cancel` makes a read under way (a slow network) give up at once.
    bool Open(const std::string& url, std::string& error,
              const std::atomic<bool>* cancel = nullptr);
    const VideoInfo& info() const { return info_; }

    enum class Result { Frame, End, Error };
    Result Next(VideoFrame& out, std::string& error);
    // Seeks to the key frame at or before `seconds`; frames before it are skipped by Next.
    bool Seek(double seconds, std::string& error);

    // Decodes the whole sound track of `url`, at most `maxSeconds` of it. False (with error)
    // when the link cannot be read; a video without sound gives an empty track and true.
    static bool DecodeAudio(const std::string& url, double maxSeconds, AudioTrack& track,
                            std::string& error, const std::atomic<bool>* cancel = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    VideoInfo info_;
};

}  // namespace kits
