/*
 * Converts between a JSON tree and flat rows that pair a slash-separated path with one serialized
 * leaf. FlattenJson walks a value and emits a row per leaf; BuildJson puts the rows back into
 * nested objects and lets Listify turn index-like maps into lists. Nulls and empty containers
 * produce no rows, so they do not survive a round trip. Both directions apply kMaxTreeDepth, which
 * bounds the recursion.
 */
#include "platform/cloud/json_tree.h"

#include <algorithm>
#include <charconv>

#include "platform/cloud/rules.h"
#include "platform/cloud/utf8_check.h"

namespace cloud {

using nlohmann::json;

namespace {

std::string Child(const std::string& base, const std::string& key) {
    return base.empty() ? key : base + "/" + key;
}

// Accepts only the plain decimal spelling: "0" and "12" pass, while "01", "1a" and numbers too
// large for size_t do not.
bool ParseIndex(const std::string& key, size_t& index) {
    if (key.empty() || (key.size() > 1 && key[0] == '0')) return false;
    auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    return ec == std::errc() && p == key.data() + key.size();
}

// Maps with keys 0..n-1 become lists, recursively. The depth is bounded by BuildJson.
json Listify(json node) {
    if (!node.is_object()) return node;
    for (auto& [k, v] : node.items()) v = Listify(std::move(v));
    std::vector<size_t> idx;
    for (auto& [k, v] : node.items()) {
        size_t i = 0;
        if (!ParseIndex(k, i)) return node;
        idx.push_back(i);
    }
    // Object keys iterate in text order, with "10" before "2", so the numbers are sorted before
    // looking for gaps. Keys 0, 1, 2 make a list; 0, 2 stay a map.
    std::sort(idx.begin(), idx.end());
    for (size_t i = 0; i < idx.size(); ++i)
        if (idx[i] != i) return node;
    json list = json::array();
    // to_string finds each key again because ParseIndex let through no other spelling of the
    // number.
    for (size_t i = 0; i < idx.size(); ++i) list.push_back(std::move(node[std::to_string(i)]));
    return list;
}

struct Flattener {
    std::vector<LeafRow>& out;
    std::string error;

    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // `depth`: segments of `path`. Recursion stops at kMaxTreeDepth.
    bool Walk(const std::string& path, size_t depth, const json& value) {
        if (value.is_null()) return true;
        if (value.is_object() || value.is_array()) {
            if (value.empty()) return true;
            // Only non-empty containers are refused at the limit; a leaf may sit exactly at
            // kMaxTreeDepth.
            if (depth >= kMaxTreeDepth) return Fail("the value is nested too deeply");
            if (value.is_array()) {
                for (size_t i = 0; i < value.size(); ++i)
                    if (!Walk(Child(path, std::to_string(i)), depth + 1, value[i])) return false;
                return true;
            }
            for (auto& [k, v] : value.items()) {
                if (!IsValidUtf8(k)) return Fail("a key is not UTF-8 text");
                if (!IsValidKey(k)) return Fail("invalid key in the value");
                if (!Walk(Child(path, k), depth + 1, v)) return false;
            }
            return true;
        }
        if (value.is_binary()) return Fail("binary values are not stored");
        if (value.is_string() && !IsValidUtf8(value.get_ref<const std::string&>()))
            return Fail("a text is not UTF-8");
        out.push_back(LeafRow{path, value.dump()});
        return true;
    }
};

}  // namespace

size_t PathDepth(const std::string& path) {
    if (path.empty()) return 0;
    return static_cast<size_t>(std::count(path.begin(), path.end(), '/')) + 1;
}

// On failure, out may already hold the rows emitted before the error.
bool FlattenJson(const std::string& base, const json& value, std::vector<LeafRow>& out,
                 std::string* error) {
    Flattener f{out, {}};
    size_t depth = PathDepth(base);
    bool ok = depth > kMaxTreeDepth ? f.Fail("the path is too deep") : f.Walk(base, depth, value);
    if (!ok && error) *error = f.error;
    return ok;
}

// Each row's path must be base itself or lie below it, since the base prefix is cut off by length
// alone.
json BuildJson(const std::string& base, const std::vector<LeafRow>& rows, size_t* skipped) {
    json root;
    size_t left = 0;
    for (const auto& row : rows) {
        if (PathDepth(row.path) > kMaxTreeDepth) {
            ++left;
            continue;
        }
        // Parses without exceptions; an unreadable row is dropped and not counted in skipped.
        json leaf = json::parse(row.value, nullptr, false);
        if (leaf.is_discarded()) continue;
        if (row.path == base) return leaf;
        // With base "a/b", the path "a/b/c/0" leaves "c/0", and the loop below then creates "c"
        // and "0" in turn.
        std::string rest = base.empty() ? row.path : row.path.substr(base.size() + 1);
        json* node = &root;
        size_t start = 0;
        for (;;) {
            size_t end = rest.find('/', start);
            std::string key = rest.substr(start, end == std::string::npos ? end : end - start);
            // Turns a fresh null node, or a scalar left by an earlier row, into an object that can
            // hold the key.
            if (!node->is_object()) *node = json::object();
            node = &(*node)[key];
            if (end == std::string::npos) break;
            start = end + 1;
        }
        *node = std::move(leaf);
    }
    if (skipped) *skipped = left;
    return Listify(std::move(root));
}

}  // namespace cloud
