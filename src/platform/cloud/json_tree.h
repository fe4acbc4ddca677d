// The realtime tree is stored as one row per leaf, keyed by its full slash path. These turn
// a JSON value into leaf rows and leaf rows back into a JSON value.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace cloud {

struct LeafRow {
    std::string path;
    std::string value;  // the leaf as JSON text (string, number or boolean)
};

// Leaves of `value` placed under `base` (empty base: the root). Null and empty containers
// have no leaves. Returns false when a key is not a valid node name.
bool FlattenJson(const std::string& base, const nlohmann::json& value, std::vector<LeafRow>& out);

// Rebuilds the value of the node `base` from rows that lie at or under it. Maps whose keys
// are exactly 0..n-1 read back as lists. No rows: null.
nlohmann::json BuildJson(const std::string& base, const std::vector<LeafRow>& rows);

}  // namespace cloud
