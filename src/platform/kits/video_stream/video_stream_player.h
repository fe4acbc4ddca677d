// The video-stream kit's player: plays one video link (a file path or an http(s) link) with
// FFmpeg. A worker thread opens and decodes the stream a few frames ahead; each frame the
// player shows the picture of its clock on a texture (set as the sprite of `screen`) and plays
// the sound track through `audioPlayer`. It pauses, seeks, restarts, and tells the end of the
// video (onVideoFinished) or a link or stream that failed (onVideoError) once each.
//
// While `waitForFrames` is set (the default, kept by tests and the headless front end) every
// frame waits for the decoded picture of its time, so a run repeats exactly at the fixed frame
// clock (a stream that keeps a frame waiting for seconds ends the waiting); the desktop front
// end clears it and shows what the worker has ready.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui/graphic.h"
#include "platform/kits/video_stream/video_decoder.h"

namespace kits {

class VideoStreamPlayer : public engine::Behaviour {
public:
    VideoStreamPlayer() = default;
    VideoStreamPlayer(const VideoStreamPlayer& o);  // settings only; a copy starts stopped
    ~VideoStreamPlayer() override;

    // The two links of the player; it plays `videoUrl`, or `youtubeUrl` when that is empty.
    std::string youtubeUrl, videoUrl;
    std::string title;         // the current video's title: its container's tag once open
    bool pauseCalled = false;  // a pause was requested and not yet undone
    bool playOnStart = true;
    engine::Ref<engine::Image> screen;
    engine::Ref<engine::AudioSource> audioPlayer;
    engine::Event<> onVideoFinished;
    engine::Event<std::string> onVideoError;

    static inline bool waitForFrames = true;
    static constexpr double kMaxSoundSeconds = 600;
    static constexpr int kFramesAhead = 6;
    // Pictures ending this much before the container's length are a cut-off stream.
    static constexpr double kCutOffSeconds = 0.5;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts (or resumes) playing; after the end, plays again from the current time.
    void Play();
    void Pause();
    void SetTime(double seconds);
    void SetFrame(int64_t frame);
    // Seeks to a fraction 0..1 of the video's length.
    void SeekToFraction(float fraction);

    double time() const { return clock_; }
    double duration() const { return info_.duration; }
    float progress() const;  // 0..1 of the length
    int64_t frame() const;
    bool isPlaying() const { return playing_; }
    bool isPrepared() const { return opened_; }
    bool hasEnded() const { return ended_; }
    bool hasFailed() const { return failed_; }
    const std::string& error() const { return error_; }
    const VideoInfo& info() const { return info_; }
    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
    int framesShown() const { return framesShown_; }

private:
    struct Worker;
    void StartWorker();
    void StopWorker();
    bool TakeOpenResult();
    void StartSound();
    void ShowFrame(const VideoFrame& f);
    void Fail(const std::string& message);
    void WaitTimedOut();

    std::shared_ptr<Worker> worker_;
    VideoInfo info_;
    std::shared_ptr<engine::Texture2D> texture_;
    engine::AudioClipPtr sound_;
    double clock_ = 0;
    double lastFrameTime_ = -1;
    bool playing_ = false, opened_ = false, ended_ = false, failed_ = false;
    bool soundTaken_ = false, advance_ = false, waitTimedOut_ = false;
    std::string error_;
    int framesShown_ = 0;
};

}  // namespace kits
