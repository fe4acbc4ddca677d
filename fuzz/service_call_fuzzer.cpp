// Fuzzes the request bodies of the cloud service's calls: the first byte picks the call (and
// whether it runs signed in), the rest is the body as a client would send it. Each body is
// parsed and run as the service does, on an embedded backend in a private folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/cloud_service/service.h"

namespace {

const char* const kCalls[] = {
    "bucket",      "create_user", "sign_in_password", "sign_in_credential", "resume_session",
    "end_session", "start_phone", "start_email",      "confirm_email",      "read",
    "set",         "update",      "log_event",        "no_such_call"};
constexpr size_t kCallCount = sizeof kCalls / sizeof kCalls[0];

struct Cloud {
    std::shared_ptr<cloud::EmbeddedBackend> backend;
    std::string session;
};

// The backend's private folder, removed when the run ends.
std::string& Folder() {
    static std::string folder;
    return folder;
}

Cloud& TheCloud() {
    static Cloud c = [] {
        char folder[] = "/tmp/rubo-service-fuzz.XXXXXX";
        Cloud made;
        if (!::mkdtemp(folder)) std::abort();
        Folder() = folder;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        cloud::EmbeddedSettings s;
        s.folder = folder;
        s.pwhashOpsLimit = 1;  // the cheapest hash: the fuzzer is after the parsing
        s.pwhashMemLimit = 8192;
        made.backend = cloud::EmbeddedBackend::Open(s);
        if (!made.backend) std::abort();
        auto user = made.backend->CreateUser("fuzz@example.com", "fuzz-password");
        if (!user.ok()) std::abort();
        made.session = user.value->sessionToken;
        return made;
    }();
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Cloud& c = TheCloud();
    const std::string op = kCalls[data[0] % kCallCount];
    const bool signedIn = (data[0] / kCallCount) % 2 == 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string why;
    auto body = cloud::ParseCallBody(text, why);
    if (!body) return 0;
    // The session itself is never ended: end_session runs on a copy of another sign-in.
    std::string session = signedIn && op != "end_session" ? c.session : "";
    cloud::RunCall(*c.backend, op, session, *body);
    return 0;
}
