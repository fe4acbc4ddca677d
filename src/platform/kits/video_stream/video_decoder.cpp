/*
 * Finds and loads the codec module on first use and passes each call on to it, so the rest of the
 * kit needs no link to FFmpeg. Open and DecodeAudio both go through Module(), whose outcome, good
 * or bad, is shared by the whole process. Open then creates a codec that Next and Seek use;
 * without a successful Open they return an error. DecodeAudio needs no open video.
 */
#include "platform/kits/video_stream/video_decoder.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/kits/video_stream/video_codec.h"

namespace kits {

namespace {

// Next to the running program first, then where the build put it.
std::vector<std::string> ModuleCandidates() {
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, this candidate is simply left out.
    if (!ec) out.push_back((self.parent_path() / kVideoCodecModuleFile).string());
#ifdef RUBO_VIDEO_CODEC_MODULE
    out.push_back(RUBO_VIDEO_CODEC_MODULE);
#endif
    return out;
}

struct LoadedModule {
    const VideoCodecModule* module = nullptr;
    std::string error;
};

// Loaded once, by whichever thread asks first, and kept for the life of the process.
const LoadedModule& Module() {
    static LoadedModule loaded;
    static std::once_flag once;
    // A failure is remembered as well: later calls get the same error and do not search again.
    std::call_once(once, [] {
        std::string tried;
        for (const std::string& path : ModuleCandidates()) {
            // RTLD_NOW resolves functions at load time, so a missing one fails here with a message
            // and not in the middle of playback.
            void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                tried += std::string(tried.empty() ? "" : "; ") + dlerror();
                continue;
            }
            using Entry = const VideoCodecModule* (*)();
            auto entry = reinterpret_cast<Entry>(dlsym(handle, kVideoCodecModuleEntry));
            // A library without the entry, or whose entry returns null, is noted and the next
            // candidate is tried.
            if (entry && (loaded.module = entry())) return;
            tried += "; " + path + " has no " + kVideoCodecModuleEntry;
        }
        loaded.error = "video playback is not available (" + tried + ")";
    });
    return loaded;
}

}  // namespace

struct VideoDecoder::Impl {
    std::unique_ptr<VideoCodec> codec;
};

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& url, std::string& error,
                        const std::atomic<bool>* cancel) {
    const LoadedModule& m = Module();
    if (!m.module) {
        error = m.error;
        return false;
    }
    // Replaces any video opened before, even if the new one then fails.
    impl_->codec = m.module->create();
    if (impl_->codec->Open(url, info_, error, cancel)) return true;
    // Drops the half-open codec, so Next and Seek report that no video is open.
    impl_->codec.reset();
    return false;
}

VideoDecoder::Result VideoDecoder::Next(VideoFrame& out, std::string& error) {
    if (!impl_->codec) {
        error = "no video is open";
        return Result::Error;
    }
    return impl_->codec->Next(out, error);
}

bool VideoDecoder::Seek(double seconds, std::string& error) {
    if (!impl_->codec) {
        error = "no video is open";
        return false;
    }
    return impl_->codec->Seek(seconds, error);
}

bool VideoDecoder::DecodeAudio(const std::string& url, double maxSeconds, AudioTrack& track,
                               std::string& error, const std::atomic<bool>* cancel) {
    track = {};
    const LoadedModule& m = Module();
    if (!m.module) {
        error = m.error;
        return false;
    }
    return m.module->decodeAudio(url, maxSeconds, track, error, cancel);
}

}  // namespace kits
