#include "platform/cloud/json_tree.h"

#include <algorithm>
#include <charconv>

#include "platform/cloud/rules.h"

namespace cloud {

using nlohmann::json;

namespace {

std::string Child(const std::string& base, const std::string& key) {
    return base.empty() ? key : base + "/" + key;
}

bool ParseIndex(const std::string& key, size_t& index) {
    if (key.empty() || (key.size() > 1 && key[0] == '0')) return false;
    auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    return ec == std::errc() && p == key.data() + key.size();
}

// Maps with keys 0..n-1 become lists, recursively.
json Listify(json node) {
    if (!node.is_object()) return node;
    for (auto& [k, v] : node.items()) v = Listify(std::move(v));
    std::vector<size_t> idx;
    for (auto& [k, v] : node.items()) {
        size_t i = 0;
        if (!ParseIndex(k, i)) return node;
        idx.push_back(i);
    }
    std::sort(idx.begin(), idx.end());
    for (size_t i = 0; i < idx.size(); ++i)
        if (idx[i] != i) return node;
    json list = json::array();
    for (size_t i = 0; i < idx.size(); ++i) list.push_back(std::move(node[std::to_string(i)]));
    return list;
}

}  // namespace

bool FlattenJson(const std::string& base, const json& value, std::vector<LeafRow>& out) {
    if (value.is_null()) return true;
    if (value.is_object()) {
        for (auto& [k, v] : value.items()) {
            if (!IsValidKey(k)) return false;
            if (!FlattenJson(Child(base, k), v, out)) return false;
        }
        return true;
    }
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            if (!FlattenJson(Child(base, std::to_string(i)), value[i], out)) return false;
        return true;
    }
    if (value.is_binary()) return false;
    out.push_back(LeafRow{base, value.dump()});
    return true;
}

json BuildJson(const std::string& base, const std::vector<LeafRow>& rows) {
    json root;
    for (const auto& row : rows) {
        json leaf = json::parse(row.value, nullptr, false);
        if (leaf.is_discarded()) continue;
        if (row.path == base) return leaf;
        std::string rest = base.empty() ? row.path : row.path.substr(base.size() + 1);
        json* node = &root;
        size_t start = 0;
        for (;;) {
            size_t end = rest.find('/', start);
            std::string key = rest.substr(start, end == std::string::npos ? end : end - start);
            if (!node->is_object()) *node = json::object();
            node = &(*node)[key];
            if (end == std::string::npos) break;
            start = end + 1;
        }
        *node = std::move(leaf);
    }
    return Listify(std::move(root));
}

}  // namespace cloud
