/*
 * Carries backend calls to a remote service as JSON POST requests and turns the answers into typed
 * outcomes, while stored objects are fetched with HEAD and ranged GET requests. A user call passes
 * through Call and an operator call through Admin; both meet in Post, which serializes the body
 * and hands it to Request for the transfer. Status 0 means that no complete answer came, and it is
 * tested before anything else in an answer. The shared mutable state is the pool of idle curl
 * handles, locked only while a handle is taken or returned, so transfers can run side by side. An
 * object reader refers to its backend, which must outlive it.
 */
#include "platform/cloud/http_backend.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/cloud/wire.h"

namespace cloud {

namespace {

// One range request fetches this much of an object.
constexpr uint64_t kRangeBytes = 4u << 20;

// libcurl may deliver a body in many pieces, so each is appended. Returning anything but the full
// byte count would make it abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// libcurl passes one whole header line per call. Only the received letter is lowered, so the name
// below must stay in lower case. "Content-Range: bytes 0-99/500" followed by a line end leaves
// "bytes 0-99/500" in out; other headers leave it untouched.
size_t CollectHeader(char* data, size_t size, size_t count, void* out) {
    std::string line(data, size * count);
    const char* name = "content-range:";
    // The length test must come first, as the comparison reads as many characters as the name has.
    if (line.size() > std::strlen(name) &&
        std::equal(name, name + std::strlen(name), line.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        })) {
        std::string value = line.substr(std::strlen(name));
        value.erase(0, value.find_first_not_of(' '));
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
        *static_cast<std::string*>(out) = value;
    }
    return size * count;
}

std::string Bearer(const std::string& session) {
    // An empty session gives an empty value, for which Request sends no Authorization header at
    // all.
    return session.empty() ? std::string() : "Bearer " + session;
}

CloudError Unreachable(const std::string& why) {
    // Used for transport failures and for ranges that came up short, so both reach the caller as
    // kErrorUnavailable.
    return {kErrorUnavailable, "cloud service unreachable: " + why, 0, true};
}

// The total of "bytes a-b/total"; 0 when absent.
uint64_t TotalOf(const std::string& contentRange) {
    // "bytes 0-99/500" gives 500. An unknown total, written "*", has no digits and gives 0, which
    // never equals the size of an object being read.
    size_t slash = contentRange.rfind('/');
    if (slash == std::string::npos) return 0;
    return std::strtoull(contentRange.c_str() + slash + 1, nullptr, 10);
}

// Reads an object over HTTP in range requests, one at a time as the reader asks for bytes.
class HttpObjectReader : public ObjectReader {
public:
    // Only a reference to the backend is kept, but the path and session are the reader's own.
    // Start must succeed before Read is of use: until then size_ is 0 and Read reports the end.
    HttpObjectReader(HttpBackend& backend, std::string path, std::string session)
        : backend_(backend), path_(std::move(path)), session_(std::move(session)) {}

    // The object's size (a HEAD request), or the error of a refused request.
    std::optional<CloudError> Start() {
        auto a = backend_.Request("HEAD", path_, Bearer(session_), "");
        if (a.status == 0) return Unreachable(a.transportError);
        if (a.status != 200) return Refusal(a);
        // A missing length arrives here as 0, so such an object reads as empty.
        size_ = a.contentLength;
        return std::nullopt;
    }
    uint64_t size() const override { return size_; }
    size_t Read(char* buffer, size_t n) override {
        // Read may return fewer bytes than asked, because it never crosses a chunk: with 10 bytes
        // left and n of 64 it returns 10, and the next call fetches. Zero stands for the end as
        // well as for a failure, so the caller compares the bytes received with size().
        if (offset_ >= size_) return 0;
        if (pos_ >= chunk_.size()) {
            if (Fetch(offset_)) return 0;   // the caller reports a short object
            if (known_ != size_) return 0;  // the object changed under the download
        }
        size_t take = std::min(n, chunk_.size() - pos_);
        std::memcpy(buffer, chunk_.data() + pos_, take);
        // Both positions move together: pos_ within the chunk, offset_ within the object. The next
        // fetch starts at offset_.
        pos_ += take;
        offset_ += take;
        return take;
    }

private:
    // A refused request; a HEAD answer has no body, so its status alone tells the error.
    static CloudError Refusal(const HttpBackend::Answer& a) {
        auto j = wire::ParseBounded(a.body);
        CloudError e = j ? wire::ErrorFromJson(*j)
                         : CloudError{wire::CodeOfHttpStatus(static_cast<int>(a.status)),
                                      "refused (HTTP " + std::to_string(a.status) + ")", 0, false};
        // The real HTTP status replaces whatever the parsed error held in this field.
        e.httpResultCode = static_cast<int>(a.status);
        return e;
    }

    // The next range, never past the end the object had at the start.
    std::optional<CloudError> Fetch(uint64_t from) {
        // The last byte is inclusive. An object of 10 MiB is read as 4, 4 and 2 MiB: from 8 MiB
        // on, the smaller of 12 and 10 MiB is taken, less one byte. from must be below size_,
        // which Read ensures.
        uint64_t last = std::min(from + kRangeBytes, size_) - 1;
        auto a = backend_.Request("GET", path_, Bearer(session_), "",
                                  std::to_string(from) + "-" + std::to_string(last));
        // The old chunk goes before the answer is judged, so after a refused or short range no
        // stale bytes can be served.
        chunk_.clear();
        pos_ = 0;
        if (a.status == 0) return Unreachable(a.transportError);
        // A plain 200 would mean that the range was ignored and the body starts at byte 0, so only
        // 206 is accepted.
        if (a.status != 206) return Refusal(a);
        known_ = TotalOf(a.contentRange);
        if (a.body.size() != last - from + 1) return Unreachable("short range");
        chunk_ = std::move(a.body);
        return std::nullopt;
    }

    HttpBackend& backend_;
    std::string path_, session_;
    // size_ is fixed by Start, known_ is the total named by the latest range, and offset_ counts
    // the bytes handed out so far.
    uint64_t size_ = 0, known_ = 0, offset_ = 0;
    std::string chunk_;
    size_t pos_ = 0;
};

}  // namespace

bool IsServiceAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

void InitHttpOnce() {
    // The flag is shared by all callers in the process; concurrent ones wait until the first has
    // finished the setup.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Request joins base_ and the path without a separator, so trailing slashes are cut here to avoid
// a double one.
HttpBackend::HttpBackend(std::string base, std::string operatorToken, std::string forwardedFor)
    : base_(std::move(base)),
      operatorToken_(std::move(operatorToken)),
      forwardedFor_(std::move(forwardedFor)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
    InitHttpOnce();
}

// Frees the idle handles only. A handle in use is not in the list, so no Request may still be
// running at this point.
HttpBackend::~HttpBackend() {
    for (void* h : idle_) curl_easy_cleanup(static_cast<CURL*>(h));
}

void* HttpBackend::TakeHandle() {
    {
        // The lock covers the list alone and is released before a new handle is created. The
        // handle returned last is taken first, as its connection is the likeliest to be still
        // open.
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            void* h = idle_.back();
            idle_.pop_back();
            return h;
        }
    }
    return curl_easy_init();
}

void HttpBackend::GiveBack(void* handle) {
    std::lock_guard lock(mutex_);
    // The limit applies to idle handles, not to parallel requests: with 20 running at once, up to
    // 16 are kept afterwards and the rest are closed.
    if (idle_.size() < 16)
        idle_.push_back(handle);
    else
        curl_easy_cleanup(static_cast<CURL*>(handle));
}

HttpBackend::Answer HttpBackend::Request(const std::string& method, const std::string& path,
                                         const std::string& authorization, const std::string& body,
                                         const std::string& range) {
    Answer answer;
    CURL* curl = static_cast<CURL*>(TakeHandle());
    if (!curl) {
        answer.transportError = "cannot start a request";
        return answer;
    }
    // A pooled handle still carries the options of its last request, such as a range or the HEAD
    // mode. The reset clears them but keeps the open connections.
    curl_easy_reset(curl);
    std::string url = base_ + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Without this, libcurl may use signals for timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    // This limit spans the whole transfer including the connect, so one range of an object has to
    // arrive within 60 seconds.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 60000L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.contentRange);
    curl_slist* headers = nullptr;
    if (!authorization.empty())
        headers = curl_slist_append(headers, ("Authorization: " + authorization).c_str());
    if (!forwardedFor_.empty())
        headers = curl_slist_append(headers, ("X-Forwarded-For: " + forwardedFor_).c_str());
    if (method == "POST") {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy this buffer; body has to stay unchanged until the transfer ends.
        // The explicit size lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    // Tells libcurl not to wait for the body that a HEAD answer announces but does not carry.
    if (method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (!range.empty()) curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        // The status is read only after a complete transfer. One that breaks off midway keeps
        // status 0, even if part of the body has arrived.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        // libcurl reports -1 for an unknown length; that becomes 0 in the answer.
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        answer.contentLength = length > 0 ? static_cast<uint64_t>(length) : 0;
    } else
        answer.transportError = curl_easy_strerror(rc);
    // The handle holds a pointer to the list, so it is detached before the list is freed and the
    // handle goes back to the pool.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    GiveBack(curl);
    return answer;
}

Outcome<Json> HttpBackend::Post(const std::string& path, const std::string& authorization,
                                const Json& body) {
    std::string text;
    try {
        // dump throws on text that is not valid UTF-8; the failure is returned before anything is
        // sent.
        text = body.dump();
    } catch (const Json::exception&) {
        return Outcome<Json>::Fail(kErrorInvalidArgument, "a text is not UTF-8");
    }
    auto a = Request("POST", path, authorization, text);
    if (a.status == 0) return Outcome<Json>::Fail(Unreachable(a.transportError));
    // Parsing precedes the status check because a refusal carries its error as JSON. An error page
    // in another format, say from a proxy, therefore ends as "malformed answer" whatever its
    // status.
    auto j = wire::ParseBounded(a.body);
    if (!j) return Outcome<Json>::Fail(kErrorUnknown, "malformed answer from the cloud service");
    if (a.status != 200) return Outcome<Json>::Fail(wire::ErrorFromJson(*j));
    return Outcome<Json>::Ok(std::move(*j));
}

Outcome<Json> HttpBackend::Call(const std::string& op, const std::string& session,
                                const Json& body) {
    return Post(wire::kCallPrefix + op, Bearer(session), body);
}

Outcome<Json> HttpBackend::Admin(const std::string& op, const Json& body) {
    // Uses the "Operator" scheme in place of a user's "Bearer". Without a token the request goes
    // out with no authorization, and the service decides.
    return Post(wire::kAdminPrefix + op, operatorToken_.empty() ? "" : "Operator " + operatorToken_,
                body);
}

namespace {

// Passes an error on unchanged and runs fn only on success, so the converters below need not
// handle failures.
template <typename T, typename Fn>
Outcome<T> Map(Outcome<Json> in, Fn fn) {
    if (!in.ok()) return Outcome<T>::Fail(in.error);
    return Outcome<T>::Ok(fn(*in.value));
}

Outcome<Done> AsDone(Outcome<Json> in) {
    return Map<Done>(std::move(in), [](const Json&) { return Done{}; });
}

Outcome<SignInOutcome> AsSignIn(Outcome<Json> in) {
    return Map<SignInOutcome>(std::move(in), [](const Json& j) { return wire::SignInFromJson(j); });
}

Outcome<UserInfo> AsUser(Outcome<Json> in) {
    return Map<UserInfo>(std::move(in), [](const Json& j) {
        return wire::UserFromJson(j.value("user", Json::object()));
    });
}

Outcome<std::string> AsVerification(Outcome<Json> in) {
    return Map<std::string>(std::move(in),
                            [](const Json& j) { return j.value("verificationId", ""); });
}

}  // namespace

std::string HttpBackend::StorageBucket() {
    auto r = Call("bucket", "", Json::object());
    // A failed call and an answer without a bucket both give "", so the caller cannot tell them
    // apart.
    return r.ok() ? r.value->value("bucket", "") : std::string();
}

Outcome<SignInOutcome> HttpBackend::CreateUser(const std::string& email,
                                               const std::string& password) {
    return AsSignIn(Call("create_user", "", {{"email", email}, {"password", password}}));
}

Outcome<SignInOutcome> HttpBackend::SignInWithPassword(const std::string& email,
                                                       const std::string& password) {
    return AsSignIn(Call("sign_in_password", "", {{"email", email}, {"password", password}}));
}

Outcome<SignInOutcome> HttpBackend::SignInWithCredential(const Credential& credential) {
    return AsSignIn(Call("sign_in_credential", "", {{"credential", wire::ToJson(credential)}}));
}

Outcome<UserInfo> HttpBackend::ResumeSession(const std::string& sessionToken) {
    return AsUser(Call("resume_session", sessionToken, Json::object()));
}

void HttpBackend::EndSession(const std::string& sessionToken) {
    // The outcome is dropped: a caller does not learn whether the service ended the session.
    Call("end_session", sessionToken, Json::object());
}

// timeoutMs is only passed on to the service; the request itself keeps the limits set in Request.
Outcome<std::string> HttpBackend::StartPhoneVerification(const std::string& phoneNumber,
                                                         int timeoutMs) {
    return AsVerification(
        Call("start_phone", "", {{"phoneNumber", phoneNumber}, {"timeoutMs", timeoutMs}}));
}

Outcome<std::string> HttpBackend::StartEmailVerification(const std::string& session) {
    return AsVerification(Call("start_email", session, Json::object()));
}

Outcome<UserInfo> HttpBackend::ConfirmEmail(const std::string& session,
                                            const std::string& verificationId,
                                            const std::string& code) {
    return AsUser(
        Call("confirm_email", session, {{"verificationId", verificationId}, {"code", code}}));
}

Outcome<Json> HttpBackend::Read(const std::string& session, const std::string& path) {
    // An answer without "value" becomes a null Json, the same as a stored null.
    return Map<Json>(Call("read", session, {{"path", path}}),
                     [](const Json& j) { return j.value("value", Json()); });
}

Outcome<Done> HttpBackend::Set(const std::string& session, const std::string& path,
                               const Json& value) {
    return AsDone(Call("set", session, {{"path", path}, {"value", value}}));
}

Outcome<Done> HttpBackend::Update(const std::string& session, const std::string& path,
                                  const Json& children) {
    // children is sent as it is; whether it is a map is left to the service to check.
    return AsDone(Call("update", session, {{"path", path}, {"children", children}}));
}

Outcome<std::shared_ptr<ObjectReader>> HttpBackend::OpenObject(const std::string& session,
                                                               const std::string& bucket,
                                                               const std::string& path) {
    using O = Outcome<std::shared_ptr<ObjectReader>>;
    auto reader = std::make_shared<HttpObjectReader>(
        *this, wire::kObjectPrefix + wire::EncodePath(bucket + "/" + path), session);
    // Start asks for the size right away, so a refused object fails here and not at the first
    // Read. No content is fetched yet.
    if (auto e = reader->Start()) return O::Fail(*e);
    return O::Ok(reader);
}

Outcome<Done> HttpBackend::LogEvent(const std::string& session, const std::string& name,
                                    const std::vector<EventParameter>& parameters) {
    return AsDone(
        Call("log_event", session, {{"name", name}, {"parameters", wire::ToJson(parameters)}}));
}

Outcome<Done> HttpBackend::DeleteAccount(const std::string& session) {
    return AsDone(Call("delete_account", session, Json::object()));
}

}  // namespace cloud
