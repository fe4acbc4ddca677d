/*
 * Maps file names to paths in the data directory and converts between JSON text and SerializedMap.
 * Save reports a failed write by throwing, while Load, Exists and Delete report failure in their
 * return values, so callers must handle the two differently.
 */
#include "shell/serializer.h"

#include <filesystem>
#include <stdexcept>

#include "platform/engine/file.h"
#include "platform/engine/log.h"
#include "shell/constants.h"

namespace fs = std::filesystem;

namespace rubo {

void Serializer::Save(const std::string& filename, const SerializedMap& data) {
    const std::string path = Constants::PathToPersistentDataPathUriString(filename);
    std::string error;
    if (!engine::File::WriteAllText(path, data.dump(), &error))
        throw std::runtime_error("cannot write " + filename + ": " + error);
}

std::optional<SerializedMap> Serializer::Load(const std::string& filename) {
    const std::string path = Constants::PathToPersistentDataPathUriString(filename);
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::string error;
    auto text = engine::File::ReadAllText(path, kMaxFileBytes, &error);
    if (!text) {
        engine::Debug::LogError("cannot read " + filename + ": " + error);
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value; the object test also turns away
    // valid JSON such as [1, 2].
    SerializedMap map = SerializedMap::parse(*text, nullptr, false);
    if (map.is_discarded() || !map.is_object()) {
        engine::Debug::LogError("file " + filename + " does not hold a serialised map");
        return std::nullopt;
    }
    return map;
}

bool Serializer::Exists(const std::string& filename) {
    std::error_code ec;
    return fs::exists(Constants::PathToPersistentDataPathUriString(filename), ec);
}

bool Serializer::Delete(const std::string& filename) {
    // The error_code overload returns false instead of throwing, so false covers both a missing
    // file and a failed removal.
    std::error_code ec;
    return fs::remove(Constants::PathToPersistentDataPathUriString(filename), ec);
}

}  // namespace rubo
