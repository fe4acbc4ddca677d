#include "platform/kits/video_stream/video_decoder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A loopback server that takes connections and never answers: a stalled stream.
struct SilentServer {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentServer() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 4);
        socklen_t n = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd); }
};

bool FfmpegMapped() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libavcodec") != std::string::npos;
}

// FFmpeg and the libraries under it cost a program that never plays a video ~13 MB: they are
// mapped with the first decoder that opens something, not at start.
TEST(VideoDecoder, FfmpegIsMappedOnlyOnceAVideoIsOpened) {
    ASSERT_FALSE(FfmpegMapped());
    kits::VideoDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.Open("/nonexistent/v.mp4", error));
    EXPECT_NE(error.find("/nonexistent/v.mp4"), std::string::npos) << error;
    EXPECT_TRUE(FfmpegMapped());
}

TEST(VideoDecoder, ACancelledOpenOfAStalledLinkGivesUpAtOnce) {
    SilentServer server;
    std::atomic<bool> cancel{true};
    kits::VideoDecoder decoder;
    std::string error;
    const std::string link = "http://127.0.0.1:" + std::to_string(server.port) + "/v.mp4";
    EXPECT_FALSE(decoder.Open(link, error, &cancel));
    EXPECT_NE(error.find("exit"), std::string::npos) << error;
    kits::AudioTrack track;
    EXPECT_FALSE(kits::VideoDecoder::DecodeAudio(link, 10, track, error, &cancel));
}

}  // namespace

namespace {

// A video made by the ffmpeg program from its own generated sources (`inputs`), in the
// test's temporary folder.
std::string MadeVideo(const std::string& name, const std::string& inputs) {
    const std::string path =
        ::testing::TempDir() + "rubo-" + std::to_string(::getpid()) + "-" + name;
    const std::string command = "ffmpeg -v error -y " + inputs + " '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
}

// Sound faster than the player's rate is resampled (its size follows its length only), and
// pictures larger than a video may have are refused before one is decoded.
TEST(VideoDecoder, FastSoundIsResampledAndHugePicturesAreRefusedAtOpen) {
    const std::string fast = MadeVideo(
        "fast-sound.mkv",
        "-f lavfi -i color=c=blue:s=64x64:d=1 -f lavfi -i anullsrc=r=640000:cl=stereo -t 4 "
        "-c:v ffv1 -c:a flac");
    kits::AudioTrack track;
    std::string error;
    ASSERT_TRUE(kits::VideoDecoder::DecodeAudio(fast, 600, track, error)) << error;
    EXPECT_EQ(track.frequency, kits::VideoDecoder::kMaxSoundRate);
    EXPECT_EQ(track.channels, 2);
    EXPECT_NEAR(double(track.samples.size()) / (2.0 * track.frequency), 4.0, 0.1);

    const std::string huge =
        MadeVideo("huge-pictures.mkv", "-f lavfi -i color=c=blue:s=8192x8192:d=0.04:r=25 -c:v png");
    kits::VideoDecoder decoder;
    EXPECT_FALSE(decoder.Open(huge, error));
    EXPECT_NE(error.find("8192x8192"), std::string::npos) << error;
    std::remove(fast.c_str());
    std::remove(huge.c_str());
}

}  // namespace
