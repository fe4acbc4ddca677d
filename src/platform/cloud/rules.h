// Access rules of the realtime database, decided from the path and the signed-in identity.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cloud {

// Splits a slash path, dropping empty segments. Returns nothing when a segment is not a
// valid key ("." "#" "$" "[" "]" or control characters, a "." / ".." segment, or text that
// is not UTF-8).
std::optional<std::vector<std::string>> SplitPath(const std::string& path);
std::string JoinPath(const std::vector<std::string>& segments);
bool IsValidKey(const std::string& key);

// The account id of a sign-in identity (an e-mail or a phone number): the identity with ASCII
// letters in lower case, "." written as "," and the characters a key cannot hold, and "," and
// "%" themselves, as %XX. Distinct identities never share an id.
std::string AccountIdFromIdentity(const std::string& identity);
// The id earlier versions gave an identity: every "." removed. Look-alike identities share
// it (j.smith@mail.com, js.mith@mail.com), so such a record stays with the identity that
// stored it and no other.
std::string LegacyAccountId(const std::string& identity);

enum class AccessKind { Read, Write };

struct AccessDecision {
    bool allowed = false;
    // Account whose owner must be (or become) the caller; empty for public nodes.
    std::string account;
    // "Accounts/<id>": may only be created, and only with the value "active".
    bool createActiveOnly = false;
    std::string reason;
};

// `callerAccount` is empty when nobody is signed in.
AccessDecision CheckAccess(const std::vector<std::string>& path, AccessKind kind,
                           const std::string& callerAccount);

}  // namespace cloud
