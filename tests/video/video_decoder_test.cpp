#include "platform/kits/video_stream/video_decoder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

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
