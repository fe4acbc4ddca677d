/*
 * Turns slides and a text into a video file by piping raw pictures into an ffmpeg child process.
 * Make_Video first has the text spoken, because the length of the speech sets the number of
 * frames, then draws the slides and stores the sound in a temporary folder. Run starts ffmpeg and
 * calls the frame writer it was given, which sends one full picture after another through
 * WriteAll. The temporary folder lives until ffmpeg has ended and is then removed.
 */
#include "content/tool/video_maker.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "content/tool/narration.h"
#include "platform/engine/assets/image_codec.h"

// POSIX leaves this declaration to the program; it hands the child this process's environment.
extern char** environ;

namespace content_tool {

namespace fs = std::filesystem;

namespace {

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// Runs a command without a shell, feeding `input` to its standard input; its own messages go
// to this process's error stream.
bool Run(const std::vector<std::string>& args, const std::function<bool(int fd)>& input,
         std::string& error) {
    // posix_spawnp wants non-const pointers, hence the cast. They point into args, which outlives
    // the call.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::signal(SIGPIPE, SIG_IGN);  // a command that stops early fails the write, not this process
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot open a pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads the pipe as its standard input. It must not keep the write end, or it would
    // hold its own input open and never see its end.
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's read end closed, a write fails once the child is gone instead of blocking
    // on a full pipe.
    close(fds[0]);
    if (spawned != 0) {
        close(fds[1]);
        error = args[0] + " was not found (install the Debian package ffmpeg)";
        return false;
    }
    const bool fed = input(fds[1]);
    // Closing the write end tells the child that the input is complete, so it has to come before
    // the wait.
    close(fds[1]);
    int status = 0;
    // The wait comes first in the condition so that the child is reaped even when feeding it
    // failed.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fed) {
        error = args[0] + " failed";
        return false;
    }
    return true;
}

// A pipe may take only part of a block, so this goes on from where the last write stopped until
// all bytes are out.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// The process id keeps concurrent processes apart and the counter keeps folders within one process
// apart. Removal takes an error code so that the destructor does not throw.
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
    // Half a second is added after the speech, and a part frame counts as a whole one: 12.25 s
    // becomes 12.75 s, which at 10 frames per second is 127.5, so 128 frames.
    const float seconds = narration.clip->length() + 0.5f;
    const int frameCount = int(std::ceil(seconds * float(source.frameRate)));

    std::vector<std::shared_ptr<engine::Texture2D>> slides;
    // The spec is a copy, so forcing the video's size on it leaves the source unchanged. All
    // slides must have this size, as the frame loop reads them pixel by pixel.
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
    // Declared before the ffmpeg run and destroyed after it, since ffmpeg reads the sound from
    // here.
    TempFolder temp;
    if (!WriteBytes(temp.path / "narration.wav", narration.clip->EncodeWav16())) {
        error = "cannot write the narration of \"" + title + "\"";
        return false;
    }
    fs::create_directories(fs::path(outFile).parent_path());
    const int stripHeight = std::max(4, source.height / 40);
    // Frames go to ffmpeg as raw pictures, top row first.
    static_assert(sizeof(engine::Color32) == 4);
    auto frames = [&](int fd) {
        std::vector<engine::Color32> rows(size_t(source.width) * source.height);
        for (int f = 0; f < frameCount; ++f) {
            // Multiplying before dividing gives the slides nearly equal shares: with 3 slides and
            // 128 frames, frames 0 to 42 show slide 0, frame 43 (129 / 128) starts slide 1 and
            // frame 127 shows slide 2.
            const engine::Texture2D& slide =
                *slides[size_t(f) * slides.size() / size_t(frameCount)];
            // The strip grows from the right edge, as time runs in a right-to-left reading.
            const int filled = (f + 1) * source.width / frameCount;
            // Texture row 0 is the bottom one, so y is flipped on output and the strip lies along
            // the lower edge. At 640 pixels and 128 frames it is 5 pixels wide in the first frame
            // and the full 640 in the last.
            for (int y = 0; y < source.height; ++y)
                for (int x = 0; x < source.width; ++x) {
                    const bool strip = y < stripHeight && x >= source.width - filled;
                    rows[size_t(source.height - 1 - y) * source.width + x] =
                        strip ? engine::Color32{255, 167, 38, 255} : slide.GetPixel32(x, y);
                }
            if (!WriteAll(fd, rows.data(), rows.size() * sizeof(engine::Color32))) return false;
        }
        return true;
    };
    const std::string size = std::to_string(source.width) + "x" + std::to_string(source.height);
    // Raw video has no header, so pixel format, size and rate must stand before the "-i" they
    // describe. The later "-pix_fmt" applies to the output file.
    return Run({"ffmpeg",    "-y",         "-v",         "error",
                "-f",        "rawvideo",   "-pix_fmt",   "rgba",
                "-s",        size,         "-framerate", std::to_string(source.frameRate),
                "-i",        "pipe:0",     "-i",         (temp.path / "narration.wav").string(),
                "-c:v",      "mpeg4",      "-q:v",       "5",
                "-pix_fmt",  "yuv420p",    "-c:a",       "aac",
                "-b:a",      "64k",        "-metadata",  "title=" + title,
                "-movflags", "+faststart", outFile},
               frames, error);
}

}  // namespace content_tool
