// The engine's persistent key-value settings store (what the app calls the local store).
//
// String keys; 32-bit integer, float and string values. Every read takes a default for a
// missing key (or a key holding another type). Each write is its own SQLite transaction in
// WAL mode, so a process killed at any moment leaves every value either as it was or as
// written, never a corrupt store. Save() is kept for callers that expect it; writes are
// already durable against a crash of the process when they return.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    // Opens (creating) the store file; by default "settings.db" in the data directory,
    // opened on first use.
    static bool Open(const std::string& path);
    static void Close();
    static std::string path();

    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Every key with its value as text (for the automation driver's store checks and dumps).
    static std::vector<std::pair<std::string, std::string>> All();
    // The stored value as text ("3", "0.5", "abc"), or nothing when missing.
    static std::optional<std::string> GetAsText(const std::string& key);
};

}  // namespace engine
