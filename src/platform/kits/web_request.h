// Plain HTTP GET requests over libcurl on worker threads: to memory or to a file, with
// progress, a timeout and cancellation. An HTTP status of 400 or more is a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/task.h"

namespace kits {

enum WebErrorCode : int {
    kWebErrorConnection = 1,  // no answer: refused, name resolution, timeout
    kWebErrorProtocol = 2,    // an answer with an HTTP error status
    kWebErrorData = 3,        // the answer could not be stored
    kWebErrorCanceled = 4,
};

struct WebRequestOptions {
    double timeoutSeconds = 30;
    // When set, the body goes to this file (written under a temporary name, then renamed).
    std::string destinationFile;
    // (bytes received, total or 0 when unknown), on the worker thread.
    std::function<void(uint64_t, uint64_t)> progress;
    engine::CancellationToken cancel;
};

struct WebResponse {
    long httpStatus = 0;
    std::vector<uint8_t> body;  // empty when written to a file
    uint64_t bytes = 0;
    std::string text() const { return std::string(body.begin(), body.end()); }
};

class WebRequest {
public:
    static engine::Task<WebResponse> Get(const std::string& url, WebRequestOptions options = {});
};

// Addresses of the public web services the app asks. Defaults can be overridden here or with
// RUBO_REACHABILITY_URL, RUBO_IP_ECHO_URL, RUBO_GEOLOCATION_URL and RUBO_FLAG_URL.
struct WebServiceSettings {
    std::string reachabilityUrl = "http://www.google.com";
    std::string ipEchoUrl = "https://api.ipify.org";
    std::string geolocationUrl = "https://ipapi.co";
    std::string flagUrl = "https://flagcdn.com";
};

WebServiceSettings& WebServices();
// <geolocation>/<ip>/json/
std::string GeolocationAddress(const std::string& ip);
// <flags>/w320/<code in lower case>.png
std::string FlagAddress(const std::string& countryCode);

}  // namespace kits
