/*
 * Issues and checks signed identity tokens with one HMAC-SHA256 key kept in the cloud folder.
 * LoadOrCreateKitKey supplies that key and also initialises libsodium, so it is the call to make
 * first. SignKitToken serialises an identity to JSON and appends its MAC; VerifyKitToken
 * recomputes the MAC over the decoded bytes before it parses them. KitSubject derives user ids
 * from the same key, so a different key both invalidates issued tokens and changes the ids.
 */
#include "platform/cloud/kit_token.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace cloud {

namespace {

constexpr const char* kKeyFile = "kit.key";

// The encoded length libsodium reports includes the terminating zero, so the buffer is cut back to
// the text itself afterwards.
std::string ToBase64(const unsigned char* data, size_t n) {
    std::string out(sodium_base64_encoded_len(n, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), data, n, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// Decoded data is never longer than its base64 text, so text.size() is enough room. With no end
// pointer passed, libsodium also rejects text that has foreign characters after a valid start.
std::optional<std::string> FromBase64(const std::string& text) {
    std::string out(text.size(), '\0');
    size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                          text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return std::nullopt;
    out.resize(len);
    return out;
}

// Returns the raw 32 bytes, which may contain zeros, hence the explicit length. The
// init/update/final form is used because it takes a key of any length.
std::string Mac(const std::string& key, const std::string& message) {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state st;
    crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char*>(key.data()),
                                key.size());
    crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
    crypto_auth_hmacsha256_final(&st, mac);
    return std::string(reinterpret_cast<char*>(mac), sizeof mac);
}

}  // namespace

std::string LoadOrCreateKitKey(const std::string& cloudFolder) {
    if (sodium_init() < 0) return "";
    std::error_code ec;
    std::filesystem::create_directories(cloudFolder, ec);
    auto path = std::filesystem::path(cloudFolder) / kKeyFile;
    // The second pass serves the process that lost the race to create the file: its open fails, it
    // waits 2 ms and then reads the winner's key.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::ifstream in(path, std::ios::binary);
        std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (key.size() == crypto_auth_hmacsha256_KEYBYTES) return key;
        if (in.is_open() && !key.empty()) return "";  // damaged key file: never replace it
        // O_EXCL: when two processes start on a new folder, one key wins and both read it.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            unsigned char fresh[crypto_auth_hmacsha256_KEYBYTES];
            randombytes_buf(fresh, sizeof fresh);
            bool ok = ::write(fd, fresh, sizeof fresh) == static_cast<ssize_t>(sizeof fresh);
            ::fsync(fd);
            ::close(fd);
            if (ok) return std::string(reinterpret_cast<char*>(fresh), sizeof fresh);
            return "";
        }
        ::usleep(2000);
    }
    return "";
}

std::string SignKitToken(const std::string& key, const KitIdentity& id) {
    nlohmann::json payload = {
        {"p", id.provider}, {"email", id.email}, {"name", id.displayName}, {"sub", id.subject}};
    // The MAC covers exactly these bytes. The verifier checks the bytes it received and never
    // serialises again, so key order and spacing cannot cause a mismatch.
    std::string body = payload.dump();
    std::string mac = Mac(key, body);
    return ToBase64(reinterpret_cast<const unsigned char*>(body.data()), body.size()) + "." +
           ToBase64(reinterpret_cast<const unsigned char*>(mac.data()), mac.size());
}

std::optional<KitIdentity> VerifyKitToken(const std::string& key, const std::string& token) {
    if (key.empty()) return std::nullopt;
    // The URL-safe base64 alphabet has no dot, so the first one is the separator; a second one
    // makes the MAC half fail to decode.
    size_t dot = token.find('.');
    if (dot == std::string::npos) return std::nullopt;
    auto body = FromBase64(token.substr(0, dot));
    auto mac = FromBase64(token.substr(dot + 1));
    if (!body || !mac || mac->size() != crypto_auth_hmacsha256_BYTES) return std::nullopt;
    std::string expected = Mac(key, *body);
    // The size check above keeps this comparison inside both buffers, and sodium_memcmp takes the
    // same time wherever they differ.
    if (sodium_memcmp(expected.data(), mac->data(), expected.size()) != 0) return std::nullopt;
    // With exceptions off, malformed JSON gives a discarded value, which the is_object test
    // refuses.
    auto j = nlohmann::json::parse(*body, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    KitIdentity id;
    id.provider = j.value("p", "");
    id.email = j.value("email", "");
    id.displayName = j.value("name", "");
    id.subject = j.value("sub", "");
    // E-mail and display name may be empty, but an identity needs a provider and a subject.
    if (id.provider.empty() || id.subject.empty()) return std::nullopt;
    return id;
}

std::string KitSubject(const std::string& key, const std::string& provider,
                       const std::string& email) {
    std::string mac = Mac(key, provider + "\n" + email);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Ten MAC bytes become 20 hex digits, high half first: 0xA7 gives "a7".
    for (int i = 0; i < 10; ++i) {
        out += hex[(static_cast<unsigned char>(mac[i]) >> 4) & 15];
        out += hex[static_cast<unsigned char>(mac[i]) & 15];
    }
    return out;
}

}  // namespace cloud
