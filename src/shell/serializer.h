// One serialised object per file in the private data directory (the cached account record).
// The object is a string-keyed map whose values are strings, numbers or further maps; it is
// kept as JSON text, keys in the order they were written.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace rubo {

using SerializedMap = nlohmann::ordered_json;

struct Serializer {
    // A stored object is a small record; a larger file is not one of ours.
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;

    // Writes `data` to `filename` in the data directory, replacing it. The new content is
    // written to a temporary file first and renamed over the old one, so a crash leaves
    // either the old or the new file, never a truncated one. Throws std::runtime_error when
    // the file cannot be written (the old file is then untouched).
    static void Save(const std::string& filename, const SerializedMap& data);
    // The map stored in `filename`, or nothing: silently when the file does not exist, with
    // a log line when it cannot be read, is larger than kMaxFileBytes or does not hold a
    // serialised map.
    static std::optional<SerializedMap> Load(const std::string& filename);
    static bool Exists(const std::string& filename);
    static bool Delete(const std::string& filename);
};

}  // namespace rubo
