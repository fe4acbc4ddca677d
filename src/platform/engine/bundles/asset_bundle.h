// Content bundles: one archive file per content item, holding a manifest (bundle name,
// format version, scene paths in order) and the assets of those scenes (pictures, sounds,
// level tables, timing files, text). Bundles hold no code: the scene builders are compiled
// into the app and registered with SceneManager::RegisterBundleScene under the paths a
// bundle lists; a scene of a bundle loads only while that bundle is open, and its builder
// reads its assets from the bundle (AssetBundle::ForScenePath).
//
// The archive is a zip file with "manifest.json" at its root:
//   {"name": "gm_An_game_000110", "formatVersion": 1, "scenes": ["Assets/.../Menu.unity"],
//    "game": "balloon_pop"}
// "game" (optional; lower-case letters, digits and "_") names the game whose builders make the
// bundle's scenes, in the order of "scenes" (SceneManager::RegisterGameScenes), so one game's
// code serves every bundle that names it.
// Every other entry is an asset, addressed by its entry name ("Sprites/apple.png"). Entry
// names are keys only and never become file-system paths.
//
// Opening never trusts the file: sizes are bounded (each entry, and the uncompressed total
// both absolutely and against the file's size, so a small file cannot unpack to a huge one),
// every entry is streamed through its checksum when the bundle opens, and any fault
// (missing, truncated, not an archive, bad manifest, corrupt entry, too large) makes the open
// fail with an empty bundle and a log line. Only the manifest and an index stay in memory:
// an asset's bytes are read from the file when a scene asks for them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/async_operation.h"

typedef struct zip zip_t;

namespace engine {

class AssetBundle;

struct BundleLimits {
    uint64_t maxFileBytes = 512ull << 20;
    uint64_t maxEntryBytes = 64ull << 20;
    uint64_t maxTotalBytes = 512ull << 20;
    // A bundle's pictures and sounds are compressed already; its texts unpack to a few
    // times their size. The uncompressed total may reach this many times the file's size,
    // plus expansionAllowance.
    uint64_t maxExpansion = 32;
    uint64_t expansionAllowance = 4ull << 20;
    uint32_t maxEntries = 20000;
    uint64_t maxManifestBytes = 1ull << 20;
};

class AssetBundleCreateRequest : public AsyncOperation {
public:
    // The opened bundle once done; empty when the file was not a valid bundle.
    std::shared_ptr<AssetBundle> assetBundle;
    std::string error;  // why it failed, for logs
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kManifestName = "manifest.json";

    // Opens on a worker thread; the request completes on the main thread (through the
    // main-thread queue) at the start of a later frame.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    // Opens at once (tools and tests). Empty on failure, with `error` set.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path,
                                                     std::string* error = nullptr);
    static BundleLimits& limits();

    const std::string& name() const { return name_; }
    // The game whose builders make the scenes ("" when the scenes are registered by path).
    const std::string& game() const { return game_; }
    const std::vector<std::string>& GetAllScenePaths() const { return scenePaths_; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;
    // The bytes of one asset, read from the file now, or nothing (logged) when the bundle has
    // no such asset or the file can no longer be read.
    std::optional<std::vector<uint8_t>> LoadAsset(const std::string& assetName) const;
    std::optional<std::string> LoadText(const std::string& assetName) const;

    // Closes the bundle: its scenes can no longer load. Objects already built from it stay.
    void Unload(bool unloadAllLoadedObjects);
    bool isLoaded() const { return loaded_; }

    // Open bundles.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static std::shared_ptr<AssetBundle> ForScenePath(const std::string& scenePath);
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    // Internal: built by the reader.
    AssetBundle() = default;

private:
    friend struct BundleReader;
    std::string name_;
    std::string game_;
    std::string path_;
    std::vector<std::string> scenePaths_;
    // Entry index and size of each asset, checked at open.
    struct Entry {
        uint64_t index = 0, size = 0;
    };
    std::map<std::string, Entry> assets_;
    std::shared_ptr<zip_t> archive_;  // open for reading while the bundle lives
    mutable std::mutex archiveMutex_;
    bool loaded_ = false;
};

// The engine's cache of downloaded bundle versions. Bundles here are opened from files in
// the data directory and carry no versions, so clearing only forgets in-memory state.
class Caching {
public:
    static bool ClearAllCachedVersions(const std::string& bundleName);
};

// Writes a bundle archive (the content toolchain and tests use it).
class BundleWriter {
public:
    explicit BundleWriter(std::string name) : name_(std::move(name)) {}
    void AddScene(const std::string& scenePath) { scenes_.push_back(scenePath); }
    void SetGame(std::string game) { game_ = std::move(game); }
    void AddAsset(const std::string& assetName, std::vector<uint8_t> bytes);
    void AddAsset(const std::string& assetName, const std::string& text);
    // Writes the archive to `path` (through a temporary file renamed on success).
    bool Write(const std::string& path, std::string* error = nullptr) const;

private:
    std::string name_;
    std::string game_;
    std::vector<std::string> scenes_;
    std::map<std::string, std::vector<uint8_t>> assets_;
};

}  // namespace engine
