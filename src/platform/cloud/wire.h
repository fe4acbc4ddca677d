// The HTTP/JSON form of the backend calls, shared by the networked service and the app's
// HTTP backend: request paths, bounded JSON parsing and the JSON form of users, sign-ins,
// credentials, events and errors.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/backend.h"

namespace cloud::wire {

// Call paths (POST, JSON body). The session token travels as "Authorization: Bearer T".
inline constexpr const char* kCallPrefix = "/v1/call/";
// Stored objects: GET /v1/objects/<bucket>/<path>, with ranges.
inline constexpr const char* kObjectPrefix = "/v1/objects/";
// Operator calls: POST /v1/admin/<op>, "Authorization: Operator T".
inline constexpr const char* kAdminPrefix = "/v1/admin/";

// The largest request body the service reads: one write's bound with room for JSON syntax
// and escapes.
inline constexpr size_t kMaxRequestBytes = 1024 * 1024;
// How deep request and answer JSON may nest: the tree's depth, its path included, and the
// envelope around it.
inline constexpr size_t kMaxJsonDepth = 40;

// Parses `text` as JSON nesting at most `maxDepth` levels; nothing when it is not JSON, is
// deeper, or is not UTF-8 (`why`, when given, says which).
std::optional<Json> ParseBounded(const std::string& text, size_t maxDepth = kMaxJsonDepth,
                                 std::string* why = nullptr);

Json ToJson(const UserInfo& u);
UserInfo UserFromJson(const Json& j);
Json ToJson(const SignInOutcome& s);
SignInOutcome SignInFromJson(const Json& j);
Json ToJson(const Credential& c);
Credential CredentialFromJson(const Json& j);
Json ToJson(const std::vector<EventParameter>& parameters);
// False when a parameter is neither text nor an integer.
bool ParametersFromJson(const Json& j, std::vector<EventParameter>& out);

// Errors: {"error": {"code", "message", "http", "recoverable"}}.
Json ErrorJson(const CloudError& e);
CloudError ErrorFromJson(const Json& j);
// The HTTP status the service answers a failed call with, and the error code of a status
// that came without an error body.
int HttpStatusOf(const CloudError& e);
int CodeOfHttpStatus(int status);

// Percent-encodes every byte outside A-Z a-z 0-9 - _ . ~ and "/" (object paths in URLs).
std::string EncodePath(const std::string& path);
// Decodes %XX; nothing on a malformed escape.
std::optional<std::string> DecodePath(const std::string& path);

}  // namespace cloud::wire
