/*
 * Converts the values exchanged with the backend to and from JSON, and maps error codes and object
 * paths to their HTTP forms. Incoming text goes through ParseBounded, which checks encoding and
 * nesting before it builds a document; the FromJson functions then pick fields out of that
 * document. Most of them share Str, so a missing text field reads as empty instead of failing. The
 * functions keep no state between calls. Each ToJson has a reader that expects the same key names,
 * so a key must change on both sides together.
 */
#include "platform/cloud/wire.h"

#include "platform/cloud/utf8_check.h"

namespace cloud::wire {

namespace {

// Whether brackets outside strings nest at most `limit` deep.
bool NestsWithin(const std::string& text, size_t limit) {
    // Counts open brackets without pairing their kinds, since the real parser judges syntax later.
    // With limit 2, "[[1]]" passes and "[[[" stops at the third bracket.
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that the quote in "a\"[" does not end the
            // string and expose the bracket after it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// A missing key and a value of another type both give an empty string, so callers cannot tell
// these from a field that was sent empty.
std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<Json> ParseBounded(const std::string& text, size_t maxDepth, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<Json> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!IsValidUtf8(text)) return refuse("not UTF-8");
    if (!NestsWithin(text, maxDepth)) return refuse("nested too deep");
    // The false argument turns off parse exceptions; bad syntax comes back as a discarded value,
    // which the next line tests.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return refuse("not JSON");
    return j;
}

Json ToJson(const UserInfo& u) {
    return {{"userId", u.userId},           {"email", u.email},
            {"displayName", u.displayName}, {"phoneNumber", u.phoneNumber},
            {"providerId", u.providerId},   {"emailVerified", u.emailVerified},
            {"accountId", u.accountId}};
}

UserInfo UserFromJson(const Json& j) {
    // These five texts are positional and must keep the order in which UserInfo takes them; the
    // remaining fields are set by name.
    UserInfo u{Str(j, "userId"), Str(j, "email"), Str(j, "displayName"), Str(j, "phoneNumber"),
               Str(j, "providerId")};
    u.emailVerified = j.value("emailVerified", false);
    u.accountId = Str(j, "accountId");
    return u;
}

Json ToJson(const SignInOutcome& s) {
    return {{"user", ToJson(s.user)}, {"sessionToken", s.sessionToken}, {"isNewUser", s.isNewUser}};
}

SignInOutcome SignInFromJson(const Json& j) {
    SignInOutcome s;
    // Without a user object the outcome keeps its default user and the other fields are still
    // read.
    if (auto it = j.find("user"); it != j.end() && it->is_object()) s.user = UserFromJson(*it);
    s.sessionToken = Str(j, "sessionToken");
    s.isNewUser = j.value("isNewUser", false);
    return s;
}

Json ToJson(const Credential& c) {
    return {{"provider", c.provider},
            {"idToken", c.idToken},
            {"accessToken", c.accessToken},
            {"rawNonce", c.rawNonce},
            {"verificationId", c.verificationId},
            {"smsCode", c.smsCode}};
}

Credential CredentialFromJson(const Json& j) {
    return {Str(j, "provider"), Str(j, "idToken"),        Str(j, "accessToken"),
            Str(j, "rawNonce"), Str(j, "verificationId"), Str(j, "smsCode")};
}

Json ToJson(const std::vector<EventParameter>& parameters) {
    // Starts as an array so that no parameters give [] rather than null, which ParametersFromJson
    // would refuse. Each entry is a pair such as ["level", 3], which keeps order and repeated
    // names.
    Json out = Json::array();
    for (const auto& [k, v] : parameters) {
        if (auto* s = std::get_if<std::string>(&v))
            out.push_back({k, *s});
        else
            out.push_back({k, std::get<int64_t>(v)});
    }
    return out;
}

// Appends to `out` without clearing it. On a false return the pairs before the bad one have
// already been added.
bool ParametersFromJson(const Json& j, std::vector<EventParameter>& out) {
    if (!j.is_array()) return false;
    for (const auto& p : j) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_string()) return false;
        if (p[1].is_string())
            out.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
        else if (p[1].is_number_integer())
            out.emplace_back(p[0].get<std::string>(), p[1].get<int64_t>());
        else
            return false;
    }
    return true;
}

Json ErrorJson(const CloudError& e) {
    return {{"error",
             {{"code", e.code},
              {"message", e.message},
              {"http", e.httpResultCode},
              {"recoverable", e.recoverable}}}};
}

CloudError ErrorFromJson(const Json& j) {
    auto it = j.find("error");
    // An answer without an error object still yields an error, so the caller never mistakes it for
    // success.
    if (it == j.end() || !it->is_object()) return {kErrorUnknown, "malformed answer", 0, false};
    const Json& e = *it;
    int code = e.value("code", static_cast<int>(kErrorUnknown));
    return {code, Str(e, "message"), e.value("http", 0), e.value("recoverable", false)};
}

// Several codes share a status, so the status alone does not bring the code back: a wrong password
// gives 401, which CodeOfHttpStatus reads as not signed in. The exact code travels in the
// ErrorJson body.
int HttpStatusOf(const CloudError& e) {
    switch (e.code) {
        case kErrorPermissionDenied:
            return 403;
        case kErrorInvalidArgument:
        case kErrorWeakPassword:
            return 400;
        case kErrorNotFound:
            return 404;
        case kErrorAlreadyExists:
            return 409;
        case kErrorWrongPassword:
        case kErrorInvalidCredential:
        case kErrorCodeExpired:
        case kErrorNotSignedIn:
            return 401;
        case kErrorTooManyAttempts:
            return 429;
        case kErrorUnavailable:
            return 503;
        default:
            return 500;
    }
}

int CodeOfHttpStatus(int status) {
    switch (status) {
        case 400:
            return kErrorInvalidArgument;
        case 401:
            return kErrorNotSignedIn;
        case 403:
            return kErrorPermissionDenied;
        case 404:
            return kErrorNotFound;
        case 409:
            return kErrorAlreadyExists;
        case 429:
            return kErrorTooManyAttempts;
        case 503:
            return kErrorUnavailable;
        default:
            return kErrorUnknown;
    }
}

std::string EncodePath(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would make the shifted index negative. 0xC3
    // becomes "%C3", from index 12 and index 3.
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> DecodePath(const std::string& path) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            out += path[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1 =
        // 65, the letter A.
        if (i + 2 >= path.size()) return std::nullopt;
        int hi = hex(path[i + 1]), lo = hex(path[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

}  // namespace cloud::wire
