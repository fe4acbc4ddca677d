/*
 * Keeps a playback clock and shows the decoded picture that belongs to it, while a worker thread
 * does the slow reading and decoding. Play starts the worker, which opens the link, decodes the
 * whole sound track, then keeps a short queue of pictures filled. Update first takes over the
 * opened stream and its sound, then advances the clock, takes the pictures due and detects failure
 * or the end. Both threads meet in Worker under one mutex; a seek is a request left there for the
 * worker. StopWorker must join the thread before the worker is released.
 */
#include "platform/kits/video_stream/video_stream_player.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace kits {

using namespace engine;

namespace {
// Covers opening the link and decoding its whole sound track, since TakeOpenResult waits for both.
constexpr auto kOpenWait = std::chrono::seconds(15);
constexpr auto kFrameWait = std::chrono::seconds(5);
}  // namespace

// State shared with the decoding thread; everything below the mutex is guarded by it.
struct VideoStreamPlayer::Worker {
    std::string url;
    std::thread thread;
    std::atomic<bool> cancel{false};  // read by FFmpeg's blocking reads
    std::mutex m;
    // Serves both directions: the worker waits on it for room, a seek or stop, the player for
    // results.
    std::condition_variable cv;
    bool stop = false;
    bool opened = false, soundReady = false, ended = false, failed = false;
    std::string error;
    VideoInfo info;
    AudioTrack sound;
    std::deque<VideoFrame> frames;
    // Negative means no seek is pending; a second seek before the worker wakes replaces the first.
    double seekTo = -1;

    void Run() {
        VideoDecoder decoder;
        std::string err;
        if (!decoder.Open(url, err, &cancel)) return Finish(err);
        {
            std::lock_guard lock(m);
            info = decoder.info();
            opened = true;
        }
        cv.notify_all();
        // A failed sound track costs only a warning. soundReady is set even then, or
        // TakeOpenResult would wait for its full timeout.
        AudioTrack track;
        if (decoder.info().hasAudio &&
            !VideoDecoder::DecodeAudio(url, kMaxSoundSeconds, track, err, &cancel))
            Debug::LogWarning("video " + url + ": no sound: " + err);
        {
            std::lock_guard lock(m);
            sound = std::move(track);
            soundReady = true;
        }
        cv.notify_all();
        for (;;) {
            double seek = -1;
            {
                std::unique_lock lock(m);
                // After the end of the stream the thread sleeps here instead of returning, so a
                // later seek can still revive it.
                cv.wait(lock, [&] {
                    return stop || seekTo >= 0 || (!ended && frames.size() < size_t(kFramesAhead));
                });
                if (stop) return;
                std::swap(seek, seekTo);
                if (seek >= 0) {
                    frames.clear();
                    ended = false;
                }
            }
            if (seek >= 0) {
                if (!decoder.Seek(seek, err)) return Finish(err);
                continue;
            }
            VideoFrame frame;
            VideoDecoder::Result r = decoder.Next(frame, err);
            {
                std::lock_guard lock(m);
                // Checked under the same lock that SetTime uses, so a picture decoded from the old
                // position cannot enter the queue SetTime has just emptied.
                if (seekTo >= 0) continue;  // a seek came in meanwhile: this frame is stale
                if (r == VideoDecoder::Result::Error) {
                    failed = true;
                    error = err;
                } else if (r == VideoDecoder::Result::End) {
                    ended = true;
                } else {
                    frames.push_back(std::move(frame));
                }
            }
            cv.notify_all();
            if (r == VideoDecoder::Result::Error) return;
        }
    }
    void Finish(const std::string& err) {
        {
            std::lock_guard lock(m);
            failed = true;
            error = err;
        }
        cv.notify_all();
    }
};

// The worker, clock, texture and state flags keep their defaults: a copied worker_ would share one
// thread and one picture queue between two players.
VideoStreamPlayer::VideoStreamPlayer(const VideoStreamPlayer& o)
    : Behaviour(o),
      youtubeUrl(o.youtubeUrl),
      videoUrl(o.videoUrl),
      title(o.title),
      playOnStart(o.playOnStart),
      screen(o.screen),
      audioPlayer(o.audioPlayer),
      onVideoFinished(o.onVideoFinished),
      onVideoError(o.onVideoError) {}

VideoStreamPlayer::~VideoStreamPlayer() {
    StopWorker();
}

void VideoStreamPlayer::OnDestroy() {
    StopWorker();
}

void VideoStreamPlayer::StartWorker() {
    worker_ = std::make_shared<Worker>();
    worker_->url = videoUrl.empty() ? youtubeUrl : videoUrl;
    if (worker_->url.empty()) {
        Fail("no link to play");
        return;
    }
    // The lambda holds its own reference, so the Worker outlives Run.
    worker_->thread = std::thread([w = worker_] { w->Run(); });
}

// Does nothing on a second call, as when the destructor follows OnDestroy. The join blocks until
// Run returns.
void VideoStreamPlayer::StopWorker() {
    if (!worker_) return;
    {
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // falling asleep.
        std::lock_guard lock(worker_->m);
        worker_->stop = true;
    }
    // Breaks off a read under way, which the condition variable cannot wake; without it the join
    // could last as long as the network does.
    worker_->cancel = true;
    worker_->cv.notify_all();
    // There is no thread when StartWorker found no link.
    if (worker_->thread.joinable()) worker_->thread.join();
    worker_.reset();
}

void VideoStreamPlayer::Start() {
    if (playOnStart && !(videoUrl.empty() && youtubeUrl.empty())) Play();
}

void VideoStreamPlayer::Play() {
    if (failed_) return;
    if (!worker_) StartWorker();
    // StartWorker reports an empty link through Fail, so the flag is tested again.
    if (failed_) return;
    if (ended_) SetTime(clock_);
    playing_ = true;
    pauseCalled = false;
    // Before the sound has been taken over there is nothing to resume; TakeOpenResult starts it
    // later if still playing.
    if (audioPlayer && sound_) {
        if (audioPlayer->isPlaying() || audioPlayer->time() > 0) audioPlayer->UnPause();
        if (!audioPlayer->isPlaying()) StartSound();
    }
}

void VideoStreamPlayer::Pause() {
    playing_ = false;
    pauseCalled = true;
    if (audioPlayer) audioPlayer->Pause();
}

void VideoStreamPlayer::SetTime(double seconds) {
    if (seconds < 0) seconds = 0;
    if (info_.duration > 0 && seconds > info_.duration) seconds = info_.duration;
    clock_ = seconds;
    lastFrameTime_ = -1;
    ended_ = false;
    // The next Update shows the picture at exactly this time instead of first adding a frame's
    // delta.
    advance_ = false;
    if (worker_) {
        {
            std::lock_guard lock(worker_->m);
            worker_->seekTo = seconds;
            worker_->frames.clear();
            worker_->ended = false;
        }
        worker_->cv.notify_all();
    }
    if (audioPlayer && sound_) audioPlayer->SetTime(static_cast<float>(seconds));
}

void VideoStreamPlayer::SetFrame(int64_t frame) {
    const double rate = info_.frameRate > 0 ? info_.frameRate : 25.0;
    SetTime(static_cast<double>(frame) / rate);
}

void VideoStreamPlayer::SeekToFraction(float fraction) {
    if (info_.duration <= 0) return;
    SetTime(std::clamp<double>(fraction, 0, 1) * info_.duration);
}

float VideoStreamPlayer::progress() const {
    return info_.duration > 0 ? static_cast<float>(std::clamp(clock_ / info_.duration, 0.0, 1.0))
                              : 0.0f;
}

int64_t VideoStreamPlayer::frame() const {
    // The small addition keeps a product such as 49.9999999 from being cut to frame 49 instead of
    // 50.
    return static_cast<int64_t>(clock_ * (info_.frameRate > 0 ? info_.frameRate : 25.0) + 1e-6);
}

// Only the first failure is reported, and the player stays failed: Play then returns at once. The
// state is set before the event, so handlers see it.
void VideoStreamPlayer::Fail(const std::string& message) {
    if (failed_) return;
    failed_ = true;
    playing_ = false;
    error_ = message;
    if (audioPlayer) audioPlayer->Stop();
    Debug::LogError("video " + (videoUrl.empty() ? youtubeUrl : videoUrl) + ": " + message);
    onVideoError.Invoke(message);
}

bool VideoStreamPlayer::TakeOpenResult() {
    std::unique_lock lock(worker_->m);
    if (waitForFrames && !waitTimedOut_ && !worker_->cv.wait_for(lock, kOpenWait, [&] {
            return worker_->failed || (worker_->opened && worker_->soundReady);
        }))
        WaitTimedOut();
    if (worker_->failed && !worker_->opened) {
        std::string err = worker_->error;
        // Fail runs event handlers, and one that calls SetTime would lock this mutex again and
        // deadlock.
        lock.unlock();
        Fail(err);
        return false;
    }
    if (!opened_ && worker_->opened) {
        opened_ = true;
        info_ = worker_->info;
        if (!info_.title.empty()) title = info_.title;
        texture_ = std::make_shared<Texture2D>(info_.width, info_.height, Color32{0, 0, 0, 255});
        texture_->name = "video";
        texture_->videoFrame = true;
        if (screen) screen->sprite = Sprite::FromTexture(texture_);
    }
    if (!soundTaken_ && worker_->soundReady) {
        soundTaken_ = true;
        AudioTrack track = std::move(worker_->sound);
        lock.unlock();
        // Samples are counted per channel: 96000 interleaved values in 2 channels make 48000
        // frames.
        const int64_t frames =
            track.channels > 0 ? static_cast<int64_t>(track.samples.size()) / track.channels : 0;
        if (frames > 0) {
            sound_ = AudioClip::Create("video_sound", frames, track.channels, track.frequency);
            if (sound_) sound_->SetData(track.samples);
        }
        if (playing_) StartSound();
    }
    return opened_;
}

// Called with the worker's mutex held, so it must not lock it. The flag ends the waits for both
// opening and pictures.
void VideoStreamPlayer::WaitTimedOut() {
    // A stream this slow would stall every frame: from here on it plays as it arrives.
    waitTimedOut_ = true;
    Debug::LogWarning("video " + (videoUrl.empty() ? youtubeUrl : videoUrl) +
                      ": the stream is slow; frames no longer wait for it");
}

void VideoStreamPlayer::StartSound() {
    if (!audioPlayer || !sound_) return;
    audioPlayer->clip = sound_;
    audioPlayer->loop = false;
    // Starts at the clock rather than zero, because the track may arrive after the clock has begun
    // to run.
    audioPlayer->SetTime(static_cast<float>(clock_));
    audioPlayer->Play();
}

void VideoStreamPlayer::ShowFrame(const VideoFrame& f) {
    // The texture is sized once, at opening; a picture of another size would make the row copies
    // below run out of step or out of bounds.
    if (!texture_ || f.width != texture_->width() || f.height != texture_->height()) return;
    std::vector<Color32>& pixels = texture_->mutablePixels();
    const size_t row = size_t(f.width) * 4;
    for (int y = 0; y < f.height; ++y) {
        const uint8_t* src = f.rgba.data() + size_t(f.height - 1 - y) * row;  // bottom row first
        std::memcpy(&pixels[size_t(y) * f.width], src, row);
    }
    texture_->Apply();
    lastFrameTime_ = f.time;
    ++framesShown_;
}

void VideoStreamPlayer::Update() {
    // A player paused before the stream opened still goes on to collect the open result.
    if (!worker_ || failed_ || (!playing_ && opened_)) return;
    if (!soundTaken_ && !TakeOpenResult()) return;
    if (!playing_) return;
    if (advance_) clock_ += Time::unscaledDeltaTime();
    advance_ = true;
    if (info_.duration > 0 && clock_ > info_.duration) clock_ = info_.duration;

    VideoFrame show;
    bool have = false, streamEnded = false;
    std::string failure;
    {
        std::unique_lock lock(worker_->m);
        // Takes every picture due and keeps the newest. With the clock at 0.10 and pictures at
        // 0.04, 0.08 and 0.12, it shows 0.08 and leaves 0.12 queued. It returns true once the
        // choice is final: a later picture is waiting, or no more will come. The notify tells the
        // worker there is room.
        auto settle = [&] {
            while (!worker_->frames.empty() && worker_->frames.front().time <= clock_ + 1e-6) {
                show = std::move(worker_->frames.front());
                worker_->frames.pop_front();
                have = true;
            }
            worker_->cv.notify_all();
            return !worker_->frames.empty() || worker_->ended || worker_->failed;
        };
        if (waitForFrames && !waitTimedOut_) {
            // Fixed once per Update, so repeated wake-ups do not extend the wait. Waiting releases
            // the mutex, which lets the worker add pictures.
            auto deadline = std::chrono::steady_clock::now() + kFrameWait;
            while (!settle())
                if (worker_->cv.wait_until(lock, deadline) == std::cv_status::timeout) {
                    WaitTimedOut();
                    break;
                }
        } else {
            settle();
        }
        streamEnded = worker_->ended && worker_->frames.empty();
        if (worker_->failed) failure = worker_->error;
    }
    // Done after unlocking, so copying pixels does not hold up the worker.
    if (have) ShowFrame(show);
    if (!failure.empty()) return Fail(failure);
    // For a 10 s video at 25 pictures a second, a last picture at 9.40 ends at 9.44, before 9.5,
    // and counts as cut off; one at 9.96 does not.
    const double frameLength = 1.0 / (info_.frameRate > 0 ? info_.frameRate : 25.0);
    // A stream that stops well before the length its container gives was cut off.
    if (streamEnded && info_.duration > 0 &&
        lastFrameTime_ + frameLength < info_.duration - kCutOffSeconds)
        return Fail("the stream ended at " + std::to_string(std::max(lastFrameTime_, 0.0)) +
                    " s of " + std::to_string(info_.duration) + " s");
    // The last picture stays for its full length. The second test is needed because the clock
    // stops at the duration: with a length of 9.98, a picture at 9.96 would end at 10.0, which the
    // clock never reaches.
    const bool pastLastPicture = clock_ + 1e-6 >= lastFrameTime_ + frameLength;
    const bool pastLength = info_.duration > 0 && clock_ + 1e-6 >= info_.duration;
    if (streamEnded && (pastLastPicture || pastLength)) {
        // The state is settled before the event, so a handler may seek and call Play without being
        // undone here.
        ended_ = true;
        playing_ = false;
        if (audioPlayer) audioPlayer->Stop();
        onVideoFinished.Invoke();
    }
}

}  // namespace kits
