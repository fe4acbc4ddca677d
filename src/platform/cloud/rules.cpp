/*
 * Decides who may read or write a node from its path and the caller's account id alone, without
 * looking at stored data. A text path goes through SplitPath, which checks each segment with
 * IsValidKey, and the segments then go to CheckAccess, which tries its rules in turn and refuses
 * what none of them allows. AccountIdFromIdentity escapes the ASCII characters that IsValidKey
 * refuses, so an account id can serve as a path segment.
 */
#include "platform/cloud/rules.h"

#include <algorithm>

#include "platform/cloud/utf8_check.h"

namespace cloud {

bool IsValidKey(const std::string& key) {
    if (key.empty() || key == "." || key == "..") return false;
    // Unsigned, because in a signed char the bytes of non-ASCII letters would be negative, fall
    // below 0x20 and be refused.
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f || c == '.' || c == '#' || c == '$' || c == '[' || c == ']' ||
            c == '/')
            return false;
    return IsValidUtf8(key);
}

std::optional<std::vector<std::string>> SplitPath(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    // The last segment has no slash after it: end becomes the size, and start then passes it and
    // ends the loop. "/a//b/" gives a and b; "" gives an empty list, not nullopt, and CheckAccess
    // refuses that as the root.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string seg = path.substr(start, end - start);
        if (!seg.empty()) {
            if (!IsValidKey(seg)) return std::nullopt;
            out.push_back(std::move(seg));
        }
        start = end + 1;
    }
    return out;
}

std::string JoinPath(const std::vector<std::string>& segments) {
    std::string out;
    for (const auto& s : segments) {
        if (!out.empty()) out += '/';
        out += s;
    }
    return out;
}

std::string AccountIdFromIdentity(const std::string& identity) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string id;
    id.reserve(identity.size() + 8);
    for (char ch : identity) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '.') {
            id += ',';
        } else if (c == ',' || c == '%' || c == '#' || c == '$' || c == '[' || c == ']' ||
                   c == '/' || c < 0x20 || c == 0x7f) {
            // The byte as two hex digits: "," is 0x2C and becomes %2C. Since "," is escaped here,
            // a bare "," in an id can only come from a ".".
            id += '%';
            id += kHex[c >> 4];
            id += kHex[c & 15];
        } else {
            id += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return id;
}

std::string LegacyAccountId(const std::string& identity) {
    std::string id = identity;
    id.erase(std::remove(id.begin(), id.end(), '.'), id.end());
    return id;
}

namespace {

AccessDecision Refuse(std::string reason) {
    return AccessDecision{false, "", false, reason};
}

AccessDecision OwnAccount(const std::string& id, const std::string& caller, bool activeOnly) {
    if (caller.empty()) return Refuse("not signed in");
    if (id != caller) return Refuse("node of another account");
    return AccessDecision{true, id, activeOnly, ""};
}

bool IsCatalog(const std::string& root) {
    return root == "Games" || root == "Stories" || root == "Videos" || root == "AppVersion" ||
           root == "ExperimentalGames";
}

}  // namespace

AccessDecision CheckAccess(const std::vector<std::string>& path, AccessKind kind,
                           const std::string& caller) {
    if (path.empty()) return Refuse("the root is not accessible");
    const std::string& root = path[0];
    if (IsCatalog(root)) {
        if (kind == AccessKind::Read) return AccessDecision{true, "", false, ""};
        return Refuse("read-only node");
    }
    // With no account segment the path would span all accounts, so it falls through to the final
    // refusal.
    if (root == "AccountsData" && path.size() >= 2) return OwnAccount(path[1], caller, false);
    if (root == "Accounts" && path.size() >= 2) {
        // The sign-in flows read an account's state before the backend sign-in (a phone
        // number is checked before its code is sent), so the one-word state is public.
        if (kind == AccessKind::Read) return AccessDecision{true, "", false, ""};
        if (path.size() != 2) return Refuse("account states are single values");
        // No value is passed in here, so the code acting on the decision has to enforce
        // createActiveOnly.
        return OwnAccount(path[1], caller, true);
    }
    // The owner is the third segment: FeedBacks/x/id1 belongs to id1, whatever x is.
    if (root == "FeedBacks" && path.size() >= 3) return OwnAccount(path[2], caller, false);
    return Refuse("no rule allows this node");
}

}  // namespace cloud
