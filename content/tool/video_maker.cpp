#include "content/tool/video_maker.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/tool/narration.h"
#include "platform/engine/assets/image_codec.h"

extern char** environ;

namespace content_tool {

namespace fs = std::filesystem;

namespace {

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// Runs a command without a shell; its own messages go to this process's error stream.
bool Run(const std::vector<std::string>& args, std::string& error) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        error = args[0] + " was not found (install the Debian package ffmpeg)";
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " failed";
        return false;
    }
    return true;
}

struct TempFolder {
    fs::path path;
    TempFolder() {
        static std::atomic<int> counter{0};
        path = fs::temp_directory_path() /
               ("rubo-video-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

bool Make_Video(const VideoSource& source, const std::string& title, const std::string& outFile,
                std::string& error) {
    if (source.slides.empty()) {
        error = "a video needs at least one slide";
        return false;
    }
    Narration narration;
    if (!Narrate(source.narration, narration, error)) return false;
    const float seconds = narration.clip->length() + 0.5f;
    const int frames = int(std::ceil(seconds * float(source.frameRate)));

    std::vector<std::shared_ptr<engine::Texture2D>> slides;
    for (art::PictureSpec spec : source.slides) {
        spec.width = source.width;
        spec.height = source.height;
        auto texture = art::RenderPicture(spec);
        if (!texture) {
            error = "cannot draw a slide of \"" + title + "\"";
            return false;
        }
        slides.push_back(texture);
    }
    TempFolder temp;
    const int stripHeight = std::max(4, source.height / 40);
    for (int f = 0; f < frames; ++f) {
        engine::Texture2D frame = *slides[size_t(f) * slides.size() / size_t(frames)];
        // The strip grows from the right edge, as time runs in a right-to-left reading.
        const int filled = (f + 1) * source.width / frames;
        for (int y = 0; y < stripHeight; ++y)
            for (int x = source.width - filled; x < source.width; ++x)
                frame.SetPixel32(x, y, {255, 167, 38, 255});
        char name[32];
        std::snprintf(name, sizeof name, "f%04d.png", f);
        if (!WriteBytes(temp.path / name, engine::EncodeToPNG(frame))) {
            error = "cannot write the frames of \"" + title + "\"";
            return false;
        }
    }
    if (!WriteBytes(temp.path / "narration.wav", narration.clip->EncodeWav16())) {
        error = "cannot write the narration of \"" + title + "\"";
        return false;
    }
    fs::create_directories(fs::path(outFile).parent_path());
    return Run({"ffmpeg",
                "-nostdin",
                "-y",
                "-v",
                "error",
                "-framerate",
                std::to_string(source.frameRate),
                "-i",
                (temp.path / "f%04d.png").string(),
                "-i",
                (temp.path / "narration.wav").string(),
                "-c:v",
                "mpeg4",
                "-q:v",
                "5",
                "-pix_fmt",
                "yuv420p",
                "-c:a",
                "aac",
                "-b:a",
                "64k",
                "-metadata",
                "title=" + title,
                "-movflags",
                "+faststart",
                outFile},
               error);
}

}  // namespace content_tool
