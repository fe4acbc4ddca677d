// The realtime tree is stored as one row per leaf, keyed by its full slash path. These turn
// a JSON value into leaf rows and leaf rows back into a JSON value.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace cloud {

// The most segments a leaf path may have, counted from the root. Deeper writes are refused
// and deeper stored rows are left out of reads, so no reader recurses without bound.
inline constexpr size_t kMaxTreeDepth = 32;

struct LeafRow {
    std::string path;
    std::string value;  // the leaf as JSON text (string, number or boolean)
};

// Segments of a slash path ("" has none).
size_t PathDepth(const std::string& path);

// Leaves of `value` placed under `base` (empty base: the root). Null and empty containers
// have no leaves. Returns false, with `error` set when given, when a key is not a valid node
// name, a text is not UTF-8 or a leaf would lie deeper than kMaxTreeDepth.
bool FlattenJson(const std::string& base, const nlohmann::json& value, std::vector<LeafRow>& out,
                 std::string* error = nullptr);

// Rebuilds the value of the node `base` from rows that lie at or under it. Maps whose keys
// are exactly 0..n-1 read back as lists. No rows: null. Rows deeper than kMaxTreeDepth are
// skipped (`skipped` counts them when given).
nlohmann::json BuildJson(const std::string& base, const std::vector<LeafRow>& rows,
                         size_t* skipped = nullptr);

}  // namespace cloud
