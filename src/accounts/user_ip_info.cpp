/*
 * Asks for the device's public address, then the country of that address, then the country's flag,
 * one after another in a single coroutine. Each answer is capped in size and checked before the
 * next request is built from it. A failed address lookup ends the run as an error that Get_Info
 * can repeat; a failed country or flag lookup is logged and the run still counts as fetched. So
 * isIpFetched does not promise a country code or a flag.
 */
#include "accounts/user_ip_info.h"

#include <nlohmann/json.hpp>

#include "platform/engine/assets/image_codec.h"
#include "platform/engine/log.h"
#include "platform/kits/web_request.h"

namespace rubo {

namespace {

// True for an empty string, so callers check the length themselves.
bool AllOf(const std::string& s, bool (*ok)(unsigned char)) {
    for (unsigned char c : s)
        if (!ok(c)) return false;
    return true;
}

// "+216" passes; "+" alone is too short and "+1-684" fails at the dash. The size test comes first
// because s[0] and substr(1) rely on it.
bool IsDialCode(const std::string& s) {
    return s.size() >= 2 && s.size() <= 8 && s[0] == '+' &&
           AllOf(s.substr(1), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

bool IsCountryCode(const std::string& s) {
    return s.size() == 2 && AllOf(s, [](unsigned char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

// Checks characters and length, not structure. A space or a slash fails, which keeps both out of
// the geolocation request built from the text.
bool IsIpAddress(const std::string& s) {
    return !s.empty() && s.size() <= 45 && AllOf(s, [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
               c == '.' || c == ':';
    });
}

std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// A GET whose answer is given up once it grows past `maxBytes`.
engine::Task<kits::WebResponse> GetBounded(const std::string& url, size_t maxBytes) {
    // Shared because the progress callback still needs the source after this function has
    // returned.
    auto cancel = std::make_shared<engine::CancellationTokenSource>();
    kits::WebRequestOptions options;
    options.timeoutSeconds = 15;
    options.cancel = cancel->Token();
    options.progress = [cancel, maxBytes](uint64_t received, uint64_t total) {
        // Testing the announced total as well can stop a large answer before its bytes arrive.
        if (received > maxBytes || total > maxBytes) cancel->Cancel();
    };
    return kits::WebRequest::Get(url, options);
}

bool Answered(const engine::Task<kits::WebResponse>& t, size_t maxBytes) {
    // The size is tested again so that the cap also holds for a request that finished without
    // being cancelled. Result() is read only after success.
    return t.IsCompletedSuccessfully() && t.Result().body.size() <= maxBytes;
}

}  // namespace

std::optional<IpApiData> ParseIpApiAnswer(const std::string& json) {
    // Without exceptions, a syntax error gives a discarded value, tested below. The last argument
    // lets the parser skip comments.
    auto j = nlohmann::json::parse(json, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    IpApiData data;
    // A value that is missing or fails its check leaves the field at its IpApiData default. A
    // three-letter country code, for example, leaves country_code empty, and Lookup then skips the
    // flag.
    auto take = [&](const char* key, std::string& field, bool (*valid)(const std::string&)) {
        auto it = j.find(key);
        if (it != j.end() && it->is_string() && valid(it->get<std::string>()))
            field = it->get<std::string>();
    };
    take("country_name", data.country_name,
         [](const std::string& s) { return !s.empty() && s.size() <= 100; });
    take("country_code", data.country_code, IsCountryCode);
    take("country_calling_code", data.country_calling_code, IsDialCode);
    return data;
}

void User_IP_Info::Awake() {
    ipApiData = IpApiData{};
    Get_Info();
}

void User_IP_Info::Get_Info() {
    if (running_) return;
    StartCoroutine(Lookup());
}

engine::Routine User_IP_Info::Lookup() {
    isWebRequestError = false;
    if (isIpFetched) co_return;
    // Get_Info refuses to start while this is set, so each later way out of the coroutine has to
    // clear it.
    running_ = true;
    const std::string echo = kits::WebServices().ipEchoUrl;
    // With no address configured, a task that has already failed takes the same path as a network
    // error.
    auto ipTask = echo.empty() ? engine::Task<kits::WebResponse>::Failed(kits::kWebErrorConnection,
                                                                         "no address to ask")
                               : GetBounded(echo, kMaxAddressBytes);
    engine::WaitUntil ipAnswered([ipTask] { return ipTask.IsCompleted(); });
    co_await ipAnswered;
    const std::string ip =
        Answered(ipTask, kMaxAddressBytes) ? Trimmed(ipTask.Result().text()) : "";
    if (!IsIpAddress(ip)) {
        engine::Debug::LogWarning("public address lookup failed; keeping " +
                                  IpApiData{}.country_calling_code);
        ipApiData = IpApiData{};
        isIpFetched = false;
        isWebRequestError = true;
        running_ = false;
        co_return;
    }

    auto geoTask = GetBounded(kits::GeolocationAddress(ip), kMaxAnswerBytes);
    engine::WaitUntil geoAnswered([geoTask] { return geoTask.IsCompleted(); });
    co_await geoAnswered;
    if (auto parsed = Answered(geoTask, kMaxAnswerBytes) ? ParseIpApiAnswer(geoTask.Result().text())
                                                         : std::nullopt)
        ipApiData = *parsed;
    else
        engine::Debug::LogWarning("geolocation answer unusable; keeping the default country");

    if (!ipApiData.country_code.empty()) {
        auto flagTask = GetBounded(kits::FlagAddress(ipApiData.country_code), kMaxFlagBytes);
        engine::WaitUntil flagAnswered([flagTask] { return flagTask.IsCompleted(); });
        co_await flagAnswered;
        // A request that succeeded yet lands here can only be too large; Error() is read only for
        // one that failed.
        if (!Answered(flagTask, kMaxFlagBytes)) {
            engine::Debug::LogWarning("flag download failed: " + (flagTask.IsCompletedSuccessfully()
                                                                      ? std::string("too large")
                                                                      : flagTask.Error().message));
        } else if (auto texture = engine::TextureFromBytes(flagTask.Result().body,
                                                           "flag_" + ipApiData.country_code)) {
            countryFlag = engine::Sprite::FromTexture(texture, 100.0f);
        } else {
            engine::Debug::LogWarning("flag picture could not be decoded");
        }
    }
    // Set even when the country or flag failed, so later calls to Get_Info send no new requests.
    isIpFetched = true;
    running_ = false;
}

}  // namespace rubo
