/*
 * Answers the backend's calls, the operator's calls and object downloads over HTTP. A call's route
 * looks its name up in a table of handlers, parses the body into a bounded JSON object, borrows a
 * database connection from the pool and turns the handler's outcome into a status and JSON text.
 * Downloads borrow a connection just to open the object and then stream it in paced pieces. Start
 * has a fixed order: open the pool, build the server, register the routes, bind, then listen on a
 * thread of its own. Stopping ends the listening loop first and the request threads after it.
 */
#include "platform/cloud_service/service.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/cloud/utf8_check.h"
#include "platform/cloud/wire.h"
#include "platform/engine/log.h"

namespace cloud {

namespace {

using Handler = std::function<Outcome<Json>(Backend&, const std::string& session, const Json&)>;

// The database connections of one instance; a request borrows one for its call.
class BackendPool {
public:
    // Runs before any request thread exists, so it takes no lock. A count below 1 still opens one
    // connection. The first failure ends it with false, and connections opened before that are
    // released with the pool.
    bool Open(const EmbeddedSettings& settings, int count, std::string* error) {
        for (int i = 0; i < std::max(count, 1); ++i) {
            auto b = EmbeddedBackend::Open(settings, error);
            if (!b) return false;
            all_.push_back(b);
            idle_.push_back(b.get());
        }
        return true;
    }
    // Blocks until a connection is idle, with no time limit. Fn must not call With again: with a
    // pool of one, the inner call would wait for the connection the outer one holds. The result is
    // returned by value, so it outlives the loan.
    template <typename Fn>
    auto With(Fn fn) {
        EmbeddedBackend* b;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return !idle_.empty(); });
            // The connection given back last is lent first, so under light load the same few are
            // reused.
            b = idle_.back();
            idle_.pop_back();
        }
        // The connection goes back in a destructor so that a call that throws returns it as well;
        // otherwise each fault would shrink the pool until requests waited forever.
        struct Return {
            BackendPool* pool;
            EmbeddedBackend* b;
            ~Return() {
                {
                    // The inner scope ends the lock before the notify, so the woken thread does
                    // not run straight into a held mutex.
                    std::lock_guard lock(pool->mutex_);
                    pool->idle_.push_back(b);
                }
                pool->ready_.notify_one();
            }
        } back{this, b};
        return fn(*b);
    }

private:
    // Owns the connections for the pool's lifetime and does not change after Open. idle_ points
    // into it and holds those not lent out; mutex_ guards idle_.
    std::vector<std::shared_ptr<EmbeddedBackend>> all_;
    std::vector<EmbeddedBackend*> idle_;
    std::mutex mutex_;
    std::condition_variable ready_;
};

Outcome<Json> Bad(const std::string& why) {
    return Outcome<Json>::Fail(kErrorInvalidArgument, why);
}

// A missing key and a value that is not a string both give an empty string, so a handler cannot
// tell them apart and leaves the refusal to the backend.
std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Carries a failure over with its error unchanged; fn runs just on success, so it may rely on
// having a value.
template <typename T, typename Fn>
Outcome<Json> AsJson(const Outcome<T>& o, Fn fn) {
    if (!o.ok()) return Outcome<Json>::Fail(o.error);
    return Outcome<Json>::Ok(fn(*o.value));
}

Json Empty() {
    return Json::object();
}

// The calls of the app's backend, by name.
std::map<std::string, Handler> Calls() {
    std::map<std::string, Handler> c;
    c["bucket"] = [](Backend& b, const std::string&, const Json&) {
        return Outcome<Json>::Ok({{"bucket", b.StorageBucket()}});
    };
    c["create_user"] = [](Backend& b, const std::string&, const Json& j) {
        return AsJson(b.CreateUser(Str(j, "email"), Str(j, "password")),
                      [](const SignInOutcome& s) { return wire::ToJson(s); });
    };
    c["sign_in_password"] = [](Backend& b, const std::string&, const Json& j) {
        return AsJson(b.SignInWithPassword(Str(j, "email"), Str(j, "password")),
                      [](const SignInOutcome& s) { return wire::ToJson(s); });
    };
    c["sign_in_credential"] = [](Backend& b, const std::string&, const Json& j) {
        auto it = j.find("credential");
        // The type is checked here because the conversion below is handed the value as an object.
        if (it == j.end() || !it->is_object()) return Bad("no credential");
        return AsJson(b.SignInWithCredential(wire::CredentialFromJson(*it)),
                      [](const SignInOutcome& s) { return wire::ToJson(s); });
    };
    c["resume_session"] = [](Backend& b, const std::string& session, const Json&) {
        return AsJson(b.ResumeSession(session), [](const UserInfo& u) {
            return Json{{"user", wire::ToJson(u)}};
        });
    };
    c["end_session"] = [](Backend& b, const std::string& session, const Json&) {
        b.EndSession(session);
        return Outcome<Json>::Ok(Empty());
    };
    c["start_phone"] = [](Backend& b, const std::string&, const Json& j) {
        // Without the key the timeout is 60000. Whole numbers are clamped to what an int holds: -5
        // becomes 0 and 3000000000 becomes 2147483647. A value such as 2.5 or "60" is refused.
        auto t = j.find("timeoutMs");
        if (t != j.end() && !t->is_number_integer()) return Bad("timeoutMs is not a whole number");
        int timeout = t == j.end()
                          ? 60000
                          : static_cast<int>(std::clamp<int64_t>(t->get<int64_t>(), 0, INT32_MAX));
        return AsJson(b.StartPhoneVerification(Str(j, "phoneNumber"), timeout),
                      [](const std::string& id) {
                          return Json{{"verificationId", id}};
                      });
    };
    c["start_email"] = [](Backend& b, const std::string& session, const Json&) {
        return AsJson(b.StartEmailVerification(session), [](const std::string& id) {
            return Json{{"verificationId", id}};
        });
    };
    c["confirm_email"] = [](Backend& b, const std::string& session, const Json& j) {
        return AsJson(b.ConfirmEmail(session, Str(j, "verificationId"), Str(j, "code")),
                      [](const UserInfo& u) {
                          return Json{{"user", wire::ToJson(u)}};
                      });
    };
    c["read"] = [](Backend& b, const std::string& session, const Json& j) {
        return AsJson(b.Read(session, Str(j, "path")), [](const Json& v) {
            return Json{{"value", v}};
        });
    };
    c["set"] = [](Backend& b, const std::string& session, const Json& j) {
        // The key must be known to exist before j["value"] is read, since indexing a constant JSON
        // object by an absent key is undefined. An explicit null counts as present and is passed
        // on.
        if (!j.contains("value")) return Bad("no value");
        return AsJson(b.Set(session, Str(j, "path"), j["value"]), [](Done) { return Empty(); });
    };
    c["update"] = [](Backend& b, const std::string& session, const Json& j) {
        if (!j.contains("children")) return Bad("no children");
        return AsJson(b.Update(session, Str(j, "path"), j["children"]),
                      [](Done) { return Empty(); });
    };
    c["log_event"] = [](Backend& b, const std::string& session, const Json& j) {
        std::vector<EventParameter> params;
        if (!wire::ParametersFromJson(j.value("parameters", Json::array()), params))
            return Bad("bad event parameters");
        return AsJson(b.LogEvent(session, Str(j, "name"), params), [](Done) { return Empty(); });
    };
    c["delete_account"] = [](Backend& b, const std::string& session, const Json&) {
        return AsJson(b.DeleteAccount(session), [](Done) { return Empty(); });
    };
    return c;
}

const std::map<std::string, Handler>& TheCalls() {
    // Built once, on first use, which the language makes thread-safe. The map is constant
    // afterwards, so request threads read it without a lock.
    static const std::map<std::string, Handler> calls = Calls();
    return calls;
}

using AdminHandler = std::function<Outcome<Json>(EmbeddedBackend&, const Json&)>;

// The operator's calls (no access rules), by name.
std::map<std::string, AdminHandler> AdminCalls() {
    std::map<std::string, AdminHandler> c;
    c["set"] = [](EmbeddedBackend& b, const Json& j) {
        if (!j.contains("value")) return Bad("no value");
        return AsJson(b.AdminSet(Str(j, "path"), j["value"]), [](Done) { return Empty(); });
    };
    c["get"] = [](EmbeddedBackend& b, const Json& j) {
        return AsJson(b.AdminRead(Str(j, "path")), [](const Json& v) {
            return Json{{"value", v}};
        });
    };
    c["bucket"] = [](EmbeddedBackend& b, const Json& j) {
        return AsJson(b.SetStorageBucket(Str(j, "bucket")), [](Done) { return Empty(); });
    };
    c["ban"] = [](EmbeddedBackend& b, const Json& j) {
        return AsJson(b.BanAccount(Str(j, "account")), [](Done) { return Empty(); });
    };
    c["outbox"] = [](EmbeddedBackend& b, const Json&) {
        Json lines = Json::array();
        // Each entry becomes an array of three, in the order time, phone number, code; readers
        // depend on the positions.
        for (const auto& e : b.Outbox()) lines.push_back({e.time, e.phoneNumber, e.code});
        return Outcome<Json>::Ok({{"outbox", lines}});
    };
    c["kit_key"] = [](EmbeddedBackend& b, const Json&) {
        const std::string& key = b.kitKey();
        // sodium_bin2hex writes two digits a byte and a closing NUL, so the buffer has one
        // character more than the digits: 3 bytes need 7, and pop_back below leaves 6.
        std::string hex(key.size() * 2 + 1, '\0');
        sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(key.data()),
                       key.size());
        hex.pop_back();
        return Outcome<Json>::Ok({{"key", hex}});
    };
    return c;
}

// Gives what follows the scheme and one space, so "Bearer abc" yields "abc". The match is
// case-sensitive and must start the header; a missing header or another scheme yields an empty
// string.
std::string BearerOf(const httplib::Request& req, const char* scheme) {
    std::string h = req.get_header_value("Authorization");
    std::string prefix = std::string(scheme) + " ";
    return h.rfind(prefix, 0) == 0 ? h.substr(prefix.size()) : std::string();
}

// JSON text of an answer; text that is not UTF-8 (an echoed name) is replaced, never thrown.
std::string Text(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Answer(httplib::Response& res, const Outcome<Json>& o) {
    if (o.ok()) {
        res.status = 200;
        res.set_content(Text(*o.value), "application/json");
    } else {
        res.status = wire::HttpStatusOf(o.error);
        res.set_content(Text(wire::ErrorJson(o.error)), "application/json");
    }
}

// For refusals whose HTTP status the caller fixes, instead of deriving it from the error code as
// Answer does. The status is also repeated in the body.
void AnswerError(httplib::Response& res, int status, int code, const std::string& message) {
    res.status = status;
    res.set_content(Text(wire::ErrorJson({code, message, status, false})), "application/json");
}

// At most this many ranges of one object per request, after overlapping ones are merged.
constexpr size_t kMaxRanges = 8;

// The requested ranges of an object of `size` bytes as first and last byte, sorted, with
// overlapping and touching ones merged; nothing when none can be served (416). `ranges` as
// httplib parsed them: -1 for a missing first (the last n bytes) or last (to the end).
std::optional<httplib::Ranges> ResolveRanges(const httplib::Ranges& ranges, uint64_t size) {
    // Example with 1000 bytes: the ranges 0-99, 50-149 and the last 100 arrive as (0,99), (50,149)
    // and (-1,100), and leave as (0,149) and (900,999).
    httplib::Ranges out;
    const auto end = static_cast<ssize_t>(size);
    for (auto [first, last] : ranges) {
        if (first < 0) {  // the last `last` bytes
            // The last 0 bytes, or any suffix of an empty object, select nothing. Such a range is
            // dropped, and the request still succeeds if another range can be served.
            if (last <= 0 || size == 0) continue;
            // A suffix longer than the object means the whole of it: the last 500 of 300 bytes
            // gives (0,299).
            first = std::max<ssize_t>(0, end - last);
            last = end - 1;
        } else {
            if (first >= end) continue;
            // An open or overlong end is cut to the last byte, so later arithmetic stays within
            // the object.
            last = last < 0 ? end - 1 : std::min(last, end - 1);
            if (last < first) continue;
        }
        out.emplace_back(first, last);
    }
    if (out.empty()) return std::nullopt;
    // The merge compares a range with the latest merged one alone, which is enough only when they
    // are ordered by first byte.
    std::sort(out.begin(), out.end());
    httplib::Ranges merged{out.front()};
    for (size_t i = 1; i < out.size(); ++i) {
        // Last bytes are inclusive, hence the + 1: (0,99) and (100,199) touch and become (0,199).
        // Taking the larger end keeps (0,199) whole when (50,99) lies inside it.
        if (out[i].first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, out[i].second);
        else
            merged.push_back(out[i]);
    }
    return merged;
}

// How fast one answer has been read: too slow once, after the grace time, the bytes the client
// took fall below the floor rate over the whole time.
class SendPace {
public:
    // The unit of one write to the client, and so the distance between two looks at the pace.
    static constexpr size_t kPiece = 16 * 1024;

    SendPace(size_t minBytesPerSecond, int graceSeconds)
        : minBytesPerSecond_(minBytesPerSecond), grace_(std::chrono::seconds(graceSeconds)) {}
    void Sent(size_t bytes) { sent_ += bytes; }
    // The average runs from construction and includes the grace time. At 8192 bytes a second and
    // 20 seconds of grace, a client 30 seconds in must have taken 245760 bytes. A fast start
    // counts as credit: 1 MiB taken early covers 128 seconds. A floor of 0 turns the check off.
    bool TooSlow() const {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        if (elapsed <= grace_) return false;
        const double seconds = std::chrono::duration<double>(elapsed).count();
        return static_cast<double>(sent_) < static_cast<double>(minBytesPerSecond_) * seconds;
    }

private:
    const size_t minBytesPerSecond_;
    const std::chrono::steady_clock::duration grace_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    size_t sent_ = 0;
};

}  // namespace

std::optional<Json> ParseCallBody(const std::string& text, std::string& why) {
    // Checked before parsing, so an oversized text costs no parse.
    if (text.size() > wire::kMaxRequestBytes) {
        why = "the request is too large";
        return std::nullopt;
    }
    // An empty body stands for an empty object, so calls without arguments can be posted with no
    // body.
    auto j = wire::ParseBounded(text.empty() ? "{}" : text, wire::kMaxJsonDepth, &why);
    if (!j) {
        // The parser's reason completes this sentence; why is both read and overwritten here.
        why = "the request is " + why;
        return std::nullopt;
    }
    // Handlers look up keys without checking the type again, so an array or a bare value has to
    // stop here.
    if (!j->is_object()) {
        why = "the request is not a JSON object";
        return std::nullopt;
    }
    return j;
}

// Knows nothing of HTTP, so it works on any Backend. The route has already checked the name by
// then; the check here serves direct callers.
Outcome<Json> RunCall(Backend& backend, const std::string& op, const std::string& session,
                      const Json& body) {
    auto it = TheCalls().find(op);
    if (it == TheCalls().end()) return Outcome<Json>::Fail(kErrorNotFound, "no such call");
    return it->second(backend, session, body);
}

struct Service::Impl {
    ServiceSettings settings;
    BackendPool pool;
    // Declared after pool and settings, and so destroyed before them: its destructor waits for the
    // request threads, which may still hold a connection or read a setting.
    std::unique_ptr<BoundedServer> server;
    // Filled at construction and not changed later, so request threads share it without a lock.
    std::map<std::string, AdminHandler> adminCalls = AdminCalls();
    std::thread thread;
    int port = 0;

    // Entries are compared as exact text after trimming spaces; there are no address ranges or
    // name lookups. Blank entries are skipped, so "a, ,b" lists a and b, and an empty list matches
    // nobody.
    bool IsTrustedProxy(const std::string& address) const {
        std::string_view list = settings.trustedProxy;
        while (!list.empty()) {
            size_t comma = list.find(',');
            std::string_view one = list.substr(0, comma);
            while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
            while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
            if (!one.empty() && one == address) return true;
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
        return false;
    }

    // The client's address: the peer, or, when the peer is a trusted proxy, the last address
    // of X-Forwarded-For that is not a trusted proxy. Every X-Forwarded-For line counts, in
    // order: a proxy may add a line of its own after the one the client wrote.
    std::string Origin(const httplib::Request& req) const {
        if (!IsTrustedProxy(req.remote_addr)) return req.remote_addr;
        std::vector<std::string> hops;
        auto [from, to] = req.headers.equal_range("X-Forwarded-For");
        for (auto it = from; it != to; ++it) {
            std::string_view v = it->second;
            while (!v.empty()) {
                size_t comma = v.find(',');
                std::string_view hop = v.substr(0, comma);
                while (!hop.empty() && (hop.front() == ' ' || hop.front() == '\t'))
                    hop.remove_prefix(1);
                while (!hop.empty() && (hop.back() == ' ' || hop.back() == '\t'))
                    hop.remove_suffix(1);
                // Blank hops are kept, because the backward walk below has to stop at them.
                hops.emplace_back(hop);
                if (comma == std::string_view::npos) break;
                v.remove_prefix(comma + 1);
            }
        }
        // Walks from the nearest hop outwards. With p listed as a proxy and the header "x, c, p",
        // p is passed over and c is returned; x, which the client may have written itself, is not
        // looked at.
        for (auto it = hops.rbegin(); it != hops.rend(); ++it) {
            if (it->empty()) break;  // a malformed list: nothing before it can be believed
            if (!IsTrustedProxy(*it)) return *it;
        }
        // Reached with no header, a blank hop, or a list made up of proxies: the origin is then
        // the proxy that connected.
        return req.remote_addr;
    }

    // An empty configured token closes the operator calls altogether. sodium_memcmp takes one
    // length for both texts, so the sizes must agree before it runs.
    bool IsOperator(const httplib::Request& req) const {
        const std::string& want = settings.operatorToken;
        std::string got = BearerOf(req, "Operator");
        return !want.empty() && got.size() == want.size() &&
               sodium_memcmp(got.data(), want.data(), want.size()) == 0;
    }

    // Answers 413 to a call whose body is over the limit. The body was read whole first:
    // closing a connection that still holds unread data resets it, and the client may then
    // lose the answer.
    static bool RefusedAsTooLarge(const httplib::Request& req, httplib::Response& res) {
        // False leaves the response untouched and the handler goes on; true means the answer is
        // complete and the handler must return.
        if (req.body.size() <= wire::kMaxRequestBytes) return false;
        res.status = 413;
        res.set_content(
            Text(wire::ErrorJson({kErrorInvalidArgument, "the request is too large", 413, false})),
            "application/json");
        return true;
    }

    // A call's body as a JSON object, bounded in depth; else why it is refused.
    void Routes() {
        // Bodies a little over the limit are read and refused by RefusedAsTooLarge; httplib
        // cuts only far larger ones before reading them.
        server->set_payload_max_length(4 * wire::kMaxRequestBytes);
        // The name is checked before the body, so an unknown call gets 404 whatever was posted.
        // The handlers capture the Impl's address, which stays the same when its unique_ptr is
        // moved into the Service.
        server->Post(R"(/v1/call/([a-z_]+))", [this](const httplib::Request& req,
                                                     httplib::Response& res) {
            const std::string op = req.matches[1];
            if (!TheCalls().count(op))
                return Answer(res, Outcome<Json>::Fail(kErrorNotFound, "no such call"));
            if (RefusedAsTooLarge(req, res)) return;
            std::string why;
            auto body = ParseCallBody(req.body, why);
            if (!body) return Answer(res, Bad(why));
            EmbeddedBackend::OriginScope origin(Origin(req));
            std::string session = BearerOf(req, "Bearer");
            // With has given the connection back by the time Answer writes the JSON text, so
            // serialising a large value holds no connection.
            Answer(res,
                   pool.With([&](EmbeddedBackend& b) { return RunCall(b, op, session, *body); }));
        });
        server->Post(
            R"(/v1/admin/([a-z_]+))", [this](const httplib::Request& req, httplib::Response& res) {
                // Comes first, so a caller without the token gets the same answer for known names,
                // unknown names and malformed bodies.
                if (!IsOperator(req))
                    return Answer(res,
                                  Outcome<Json>::Fail(
                                      kErrorPermissionDenied,
                                      "permission denied: operator calls need the operator token"));
                auto it = adminCalls.find(req.matches[1]);
                if (it == adminCalls.end())
                    return Answer(res, Outcome<Json>::Fail(kErrorNotFound, "no such call"));
                if (RefusedAsTooLarge(req, res)) return;
                std::string why;
                auto body = ParseCallBody(req.body, why);
                if (!body) return Answer(res, Bad(why));
                Answer(res, pool.With([&](EmbeddedBackend& b) { return it->second(b, *body); }));
            });
        // The bucket ends at the first slash and the rest is the path: /v1/objects/b/x/y.png gives
        // bucket b and path x/y.png.
        server->Get(R"(/v1/objects/([^/]+)/(.+))", [this](const httplib::Request& req,
                                                          httplib::Response& res) {
            // httplib has decoded the path already.
            std::string bucket = req.matches[1], path = req.matches[2];
            if (!IsValidUtf8(bucket) || !IsValidUtf8(path))
                return AnswerError(res, 400, kErrorInvalidArgument, "the object name is not UTF-8");
            std::string session = BearerOf(req, "Bearer");
            EmbeddedBackend::OriginScope origin(Origin(req));
            // The loan covers the opening alone. The body is later read through the reader, so a
            // long download does not keep a pooled connection.
            auto opened =
                pool.With([&](EmbeddedBackend& b) { return b.OpenObject(session, bucket, path); });
            if (!opened.ok()) return Answer(res, Outcome<Json>::Fail(opened.error));
            std::shared_ptr<ObjectReader> reader = *opened.value;
            // httplib serves the ranges of the request as they stand; they are made sound here
            // first. The request object is httplib's own, not a constant one.
            auto& ranges = const_cast<httplib::Request&>(req).ranges;
            if (!ranges.empty()) {
                auto resolved = ResolveRanges(ranges, reader->size());
                // Cleared before a refusal too: the ranges were meant for the object and must not
                // be applied to the JSON error.
                ranges.clear();
                // The limit counts ranges after merging, so twenty touching ones pass as one.
                if (!resolved || resolved->size() > kMaxRanges) {
                    res.set_header("Content-Range", "bytes */" + std::to_string(reader->size()));
                    return AnswerError(res, 416, kErrorInvalidArgument,
                                       resolved ? "too many ranges" : "the range is past the end");
                }
                ranges = *resolved;
            }
            // The status stays unset: httplib answers 200, or 206 for a range. The answer is
            // written in pieces, each after a look at how fast the client has read so far.
            auto pace = std::make_shared<SendPace>(settings.bounds.minSendBytesPerSecond,
                                                   settings.bounds.sendGraceSeconds);
            // httplib calls the provider after this handler has returned, so it owns what it uses:
            // shared pointers to the reader and the pace, and copies of the names for the log.
            res.set_content_provider(
                static_cast<size_t>(reader->size()), "application/octet-stream",
                [reader, pace, bucket, path](size_t offset, size_t length,
                                             httplib::DataSink& sink) {
                    // One call sends at most 256 KiB; httplib calls again with a higher offset
                    // until the length is reached.
                    std::vector<char> buf(std::min<size_t>(length, 256 * 1024));
                    auto got = reader->ReadAt(offset, buf.data(), buf.size());
                    // The length has been announced by now, so a failed or empty read cannot
                    // become an error answer; false breaks the answer off, and the client sees it
                    // is short.
                    if (!got || *got == 0) return false;
                    // A full read of 256 KiB is sent in 16 pieces. The last may be shorter: 40000
                    // bytes go as 16384, 16384 and 7232.
                    for (size_t at = 0; at < *got; at += SendPace::kPiece) {
                        // Looking before each write counts the time the previous write spent
                        // blocked.
                        if (pace->TooSlow()) {
                            engine::Debug::LogWarning("cloud service: object " + bucket + "/" +
                                                      path +
                                                      ": the client reads too slowly; the "
                                                      "answer ends");
                            return false;
                        }
                        const size_t n = std::min(SendPace::kPiece, *got - at);
                        if (!sink.write(buf.data() + at, n)) return false;
                        pace->Sent(n);
                    }
                    return true;
                });
        });
        // Refusals of httplib itself (too large, bad range) carry the same error form.
        server->set_error_handler([](const httplib::Request&, httplib::Response& res) {
            // httplib also comes here for error statuses set by the routes above; their bodies
            // already have the error form and are kept.
            if (!res.body.empty()) return;
            CloudError e{kErrorInvalidArgument,
                         "request refused (HTTP " + std::to_string(res.status) + ")", res.status,
                         false};
            if (res.status == 404) e.code = kErrorNotFound;
            res.set_content(Text(wire::ErrorJson(e)), "application/json");
        });
        // A fault inside a call is logged here and answered without its details.
        server->set_exception_handler(
            [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
                std::string what = "unknown";
                try {
                    // Rethrowing is how an exception_ptr is looked into. Anything not derived from
                    // std::exception is logged as "unknown".
                    if (ep) std::rethrow_exception(ep);
                } catch (const std::exception& e) {
                    what = e.what();
                } catch (...) {
                }
                engine::Debug::LogError("cloud service: " + req.path + " failed: " + what);
                AnswerError(res, 500, kErrorUnknown, "internal error");
            });
        // Uses neither the pool nor the database, so it tells that requests are being served, not
        // that the database answers.
        server->Get("/v1/health", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ok\":true}", "application/json");
        });
    }
};

// With 64 threads, 2 processors give 8 connections, 16 give 32 and 64 give 64; with 4 threads the
// result is 4. An unknown processor count of 0 counts as few and gives 8. The cap of 512 keeps the
// doubling within an int.
int PoolSize(const ServiceSettings& settings, unsigned processors) {
    if (settings.connections > 0) return settings.connections;
    int perProcessor = 2 * static_cast<int>(std::min(processors, 512u));
    return std::max(1, std::min(std::max(perProcessor, 8), settings.threads));
}

std::unique_ptr<Service> Service::Start(ServiceSettings settings, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->settings = std::move(settings);
    if (!IsPostgresAddress(impl->settings.backend.database)) {
        if (error) *error = "the service needs a postgresql:// database";
        return nullptr;
    }
    int connections = PoolSize(impl->settings, std::thread::hardware_concurrency());
    // The database is opened before the port is bound, so no client can connect to an instance
    // that has no connections.
    if (!impl->pool.Open(impl->settings.backend, connections, error)) return nullptr;
    RequestBounds bounds = impl->settings.bounds;
    // The idle wait comes from keepAliveSeconds and replaces the one in bounds; it is at least one
    // second.
    bounds.idleSeconds = std::max(impl->settings.keepAliveSeconds, 1);
    // Bodies a little over the limit are read and refused with 413 by the call.
    bounds.maxBodyBytes = std::max(bounds.maxBodyBytes, 4 * wire::kMaxRequestBytes);
    impl->server = std::make_unique<BoundedServer>(bounds, std::max(impl->settings.threads, 1));
    impl->server->set_tcp_nodelay(true);  // small answers: no 40 ms wait for a delayed ack
    impl->server->set_keep_alive_max_count(static_cast<size_t>(bounds.requestsPerConnection));
    impl->server->set_keep_alive_timeout(bounds.idleSeconds);
    // Routes are registered before the listening thread starts, as request threads read the
    // server's tables without a lock.
    impl->Routes();
    const auto& s = impl->settings;
    // Both ways of binding end in one number: the port in use, or a value not above 0 on failure.
    impl->port = s.port == 0 ? impl->server->bind_to_any_port(s.host)
                             : (impl->server->bind_to_port(s.host, s.port) ? s.port : -1);
    if (impl->port <= 0) {
        if (error) *error = "cannot listen on " + s.host + ":" + std::to_string(s.port);
        return nullptr;
    }
    // The thread keeps a plain pointer while ownership moves to the Service below. The pointer
    // stays valid because the destructor joins the thread before the Impl goes.
    Impl* raw = impl.get();
    impl->thread = std::thread([raw] { raw->server->listen_after_bind(); });
    // A stop before the loop runs would be lost (and the loop then never end).
    while (!impl->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<Service>(new Service(std::move(impl)));
}

Service::Service(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The join is skipped when Wait has already done it. It must come before impl_ is destroyed, since
// destroying a joinable thread ends the program.
Service::~Service() {
    Stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

// The port actually bound, also when the settings asked for any free one.
int Service::port() const {
    return impl_->port;
}

// Returns when the listening loop has ended. A thread can be joined once, so Wait must not run in
// two threads at the same time.
void Service::Wait() {
    if (impl_->thread.joinable()) impl_->thread.join();
}

// Accepting ends first, so no new connection reaches the reader while StopServing closes the
// existing ones. The listening thread is joined by Wait or the destructor, not here.
void Service::Stop() {
    impl_->server->stop();
    impl_->server->StopServing();
}

}  // namespace cloud
