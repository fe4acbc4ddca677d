/*
 * Runs each GET on a worker thread and reports the outcome through a task, and builds the
 * addresses of the web services the app asks. Get hands a copy of the address and options to
 * Perform, which blocks in libcurl while OnData stores the body and OnProgress reports and checks
 * for cancellation, both through one Transfer. Perform then ends the task exactly once: completed,
 * failed or cancelled. The address helpers read the settings that WebServices fills from the
 * environment on its first call.
 */
#include "platform/kits/web_request.h"

#include <curl/curl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/engine/file.h"

namespace kits {

namespace fs = std::filesystem;

namespace {

// Lives on Perform's stack for one transfer. A non-null file decides where the body goes;
// otherwise memory must be set. options is borrowed and has to outlast the transfer.
struct Transfer {
    std::vector<uint8_t>* memory = nullptr;
    engine::AtomicFileWriter* file = nullptr;
    uint64_t received = 0;
    bool writeFailed = false;
    const WebRequestOptions* options = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->file) {
        // Returning fewer bytes than were given makes libcurl stop with a write error; writeFailed
        // lets Perform report that as a data error, not a connection one.
        if (!t->file->Write(data, n)) {
            t->writeFailed = true;
            return 0;
        }
    } else {
        t->memory->insert(t->memory->end(), data, data + n);
    }
    t->received += n;
    return n;
}

// libcurl calls this also while no data arrives, so a stalled request can still be cancelled.
int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->options->cancel.IsCancellationRequested()) return 1;  // aborts the transfer
    if (t->options->progress && now > 0)
        t->options->progress(static_cast<uint64_t>(now), static_cast<uint64_t>(total));
    return 0;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void Perform(const std::string& url, const WebRequestOptions& options,
             engine::Task<WebResponse> task) {
    WebResponse response;
    Transfer t;
    t.options = &options;
    t.memory = &response.body;
    engine::AtomicFileWriter file;
    if (!options.destinationFile.empty()) {
        std::string error;
        if (!file.Open(options.destinationFile, &error)) {
            task.Fail({kWebErrorData, error, 0, false});
            return;
        }
        t.file = &file;
    }
    CURL* curl = curl_easy_init();
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for timeouts, which do not mix with worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.httpStatus);
    curl_easy_cleanup(curl);
    response.bytes = t.received;

    bool ok = rc == CURLE_OK && response.httpStatus < 400;
    if (t.file) {
        std::string error;
        // An error page with status 404 arrives with CURLE_OK, so the status is part of ok: only a
        // good answer is committed to the destination.
        bool stored = ok && file.Commit(&error);
        file.Abandon();
        if (ok && !stored) {
            task.Fail({kWebErrorData, "cannot store " + options.destinationFile + ": " + error, 0,
                       false});
            return;
        }
    }
    if (rc == CURLE_ABORTED_BY_CALLBACK) {
        task.Cancel("request cancelled");
    } else if (rc != CURLE_OK) {
        int code = t.writeFailed ? kWebErrorData : kWebErrorConnection;
        task.Fail({code, errbuf[0] ? errbuf : curl_easy_strerror(rc),
                   static_cast<int>(response.httpStatus), rc == CURLE_OPERATION_TIMEDOUT});
    } else if (response.httpStatus >= 400) {
        task.Fail({kWebErrorProtocol, "HTTP/1.1 " + std::to_string(response.httpStatus),
                   static_cast<int>(response.httpStatus), response.httpStatus >= 500});
    } else {
        task.Complete(std::move(response));
    }
}

// A variable set to the empty string counts as unset.
std::string Env(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// A base address that ends in slashes would otherwise give a double slash before the path.
std::string TrimSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

engine::Task<WebResponse> WebRequest::Get(const std::string& url, WebRequestOptions options) {
    GlobalInit();
    engine::Task<WebResponse> task;
    // Copies travel with the job, so the caller's string and options may be gone before the worker
    // starts.
    engine::workers::Run(
        [url, options = std::move(options), task] { Perform(url, options, task); });
    return task;
}

WebServiceSettings& WebServices() {
    // Read from the environment once; later changes go through the returned reference.
    static WebServiceSettings settings = [] {
        WebServiceSettings s;
        s.reachabilityUrl = Env("RUBO_REACHABILITY_URL", s.reachabilityUrl);
        s.ipEchoUrl = Env("RUBO_IP_ECHO_URL", s.ipEchoUrl);
        s.geolocationUrl = Env("RUBO_GEOLOCATION_URL", s.geolocationUrl);
        s.flagUrl = Env("RUBO_FLAG_URL", s.flagUrl);
        return s;
    }();
    return settings;
}

std::string GeolocationAddress(const std::string& ip) {
    return TrimSlash(WebServices().geolocationUrl) + "/" + ip + "/json/";
}

std::string FlagAddress(const std::string& countryCode) {
    std::string lower = countryCode;
    // tolower is undefined for negative values, hence the cast to unsigned char. DE gives
    // /w320/de.png after the base address.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return TrimSlash(WebServices().flagUrl) + "/w320/" + lower + ".png";
}

}  // namespace kits
