/*
 * Loads, serves and writes zip archives that carry assets plus a JSON manifest. Reading runs in
 * two passes: every file entry is unpacked once to check it, then the manifest supplies the name,
 * game and scene paths. A bundle that passes joins a shared list, and hooks given to the scene
 * manager look scenes up there. That list has no lock, so a background load reads the file on its
 * own thread and registers the result in a callback posted to the main thread. The writer builds
 * its archive in memory and writes the file last.
 */
#include "platform/engine/bundles/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/scene_manager.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Open bundles stay open until unloaded, like the engine's own.
std::vector<std::shared_ptr<AssetBundle>>& OpenBundles() {
    static std::vector<std::shared_ptr<AssetBundle>> open;
    return open;
}

// The open bundle that lists `key` (a scene path, or a scene name: the path's file stem) and
// names the game whose builders make its scenes.
std::optional<BundleGameScene> FindGameScene(const std::string& key) {
    // Bundles are searched in load order and scenes in manifest order. Path and stem are tested
    // together, so an earlier stem match wins over a later exact path. The key "Level1" matches
    // "scenes/Level1.unity"; if that is the second path listed, the returned index is 1.
    for (const auto& b : OpenBundles()) {
        if (b->game().empty()) continue;
        const auto& paths = b->GetAllScenePaths();
        for (size_t i = 0; i < paths.size(); ++i)
            if (paths[i] == key || fs::path(paths[i]).stem().string() == key)
                return BundleGameScene{b->game(), paths[i], i};
    }
    return std::nullopt;
}

// Called after every successful registration. The two scene hooks are handed over again each time,
// while the static flag lets the end-of-frame system be added only once.
void InstallSceneGate() {
    // The gate accepts exact scene paths only, from bundles with or without a game name; the
    // resolver below also accepts stems but skips bundles that name no game.
    SceneManager::SetBundleSceneGate(
        [](const std::string& path) { return AssetBundle::ForScenePath(path) != nullptr; });
    SceneManager::SetBundleGameResolver(&FindGameScene);
    static bool resetHooked = false;
    if (!resetHooked) {
        resetHooked = true;
        Engine::Get().AddSystem(EnginePhase::EndOfFrame, nullptr, 0,
                                [] { AssetBundle::UnloadAllAssetBundles(true); });
    }
}

// Accepts 1 to 64 lowercase ASCII letters, digits or underscores: "my_game2" passes, "My-Game"
// does not. The reader and the writer share this rule.
bool ValidGameName(const std::string& n) {
    return !n.empty() && n.size() <= 64 && std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Accepts a relative path of at most 512 bytes with forward slashes and no empty, "." or ".."
// part, so "a/../b" is refused at its second part.
bool ValidAssetName(const std::string& n) {
    if (n.empty() || n.size() > 512 || n.front() == '/' || n.back() == '/') return false;
    if (n.find('\\') != std::string::npos || n.find('\0') != std::string::npos) return false;
    // The bound includes n.size() and the last part moves start one past it. For "ui/a.png" (8
    // characters) the parts begin at 0 and 3, then start becomes 9 and the loop ends.
    for (size_t start = 0; start <= n.size();) {
        size_t end = n.find('/', start);
        if (end == std::string::npos) end = n.size();
        std::string part = n.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

namespace {

// Streams one entry through `sink` in pieces. True only when the entry holds exactly `size`
// bytes and its checksum holds (libzip checks it when the stream ends).
template <class Sink>
bool StreamEntry(zip_t* za, uint64_t index, uint64_t size, Sink&& sink) {
    // The sink may already have received data when the result is false, so callers must throw away
    // what they collected.
    zip_file_t* f = zip_fopen_index(za, index, 0);
    if (!f) return false;
    uint8_t buffer[65536];
    uint64_t done = 0;
    bool ok = true;
    // One read past the end proves the entry ends where its header says.
    while (ok) {
        // With size 10 the first read asks for 11 bytes and gets 10; the next asks for 1 and gets
        // 0, which ends the loop. An entry that yields an 11th byte fails, and the piece holding
        // it never reaches the sink. The subtraction cannot wrap, because the loop stops once done
        // exceeds size.
        const uint64_t want = std::min<uint64_t>(sizeof buffer, size - done + 1);
        zip_int64_t got = zip_fread(f, buffer, want);
        if (got < 0) ok = false;
        if (got <= 0) break;
        done += static_cast<uint64_t>(got);
        if (done > size)
            ok = false;
        else
            sink(buffer, static_cast<size_t>(got));
    }
    zip_fclose(f);
    // Catches the opposite case too: an entry that ends early leaves done below size.
    return ok && done == size;
}

}  // namespace

// Builds a bundle without touching the open list or the log, which lets the asynchronous load use
// it off the main thread. Errors travel back as text for the caller to report.
struct BundleReader {
    static std::shared_ptr<AssetBundle> Read(const std::string& path, std::string& error) {
        // Copied, so the whole read works with one set of limits.
        const BundleLimits lim = AssetBundle::limits();
        std::error_code ec;
        auto size = fs::file_size(path, ec);
        if (ec) {
            error = "cannot open bundle " + path + ": " + ec.message();
            return nullptr;
        }
        if (size > lim.maxFileBytes) {
            error = "bundle " + path + " is larger than allowed";
            return nullptr;
        }
        int zerr = 0;
        zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
        if (!za) {
            // A failed open leaves no archive to ask for a message, so the bare code is turned
            // into text through a temporary error object that has to be released.
            zip_error_t e;
            zip_error_init_with_code(&e, zerr);
            error = "bundle " + path + " is not a valid archive: " + zip_error_strerror(&e);
            zip_error_fini(&e);
            return nullptr;
        }
        auto bundle = std::make_shared<AssetBundle>();
        bundle->path_ = path;
        // From here the bundle owns the handle, and the early return below closes it. The deleter
        // is zip_discard because it closes without writing anything back.
        bundle->archive_ = std::shared_ptr<zip_t>(za, zip_discard);
        // The unpacking budget grows with the file. With an expansion of 100 and an allowance of
        // 1000, a 50-byte file may unpack to 6000 bytes, unless maxTotalBytes is lower.
        const uint64_t allowed =
            std::min(lim.maxTotalBytes, size * lim.maxExpansion + lim.expansionAllowance);
        // The order matters: ReadManifest finds the manifest in the table that ReadEntries fills.
        if (!ReadEntries(za, *bundle, lim, allowed, error) || !ReadManifest(*bundle, lim, error)) {
            error = "bundle " + path + ": " + error;
            return nullptr;
        }
        return bundle;
    }

    // Unpacks every file entry once into an empty sink, to prove its size and checksum before the
    // bundle is accepted. Only the index and size are kept; LoadAsset unpacks the data again on
    // request.
    static bool ReadEntries(zip_t* za, AssetBundle& b, const BundleLimits& lim,
                            uint64_t allowedTotal, std::string& error) {
        zip_int64_t count = zip_get_num_entries(za, 0);
        if (count < 0 || static_cast<uint64_t>(count) > lim.maxEntries) {
            error = "too many entries";
            return false;
        }
        uint64_t total = 0;
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            // libzip flags which stat fields it filled in; the name and size may be used only when
            // their flags are set.
            if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
                !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
                error = "unreadable entry " + std::to_string(i);
                return false;
            }
            std::string name = st.name;
            if (!name.empty() && name.back() == '/') continue;  // folder entry
            if (!ValidAssetName(name)) {
                error = "entry with an unsafe name";
                return false;
            }
            if (st.size > lim.maxEntryBytes) {
                error = "entry " + name + " is larger than allowed";
                return false;
            }
            // Tested on the declared size before unpacking: with 6000 allowed and 5000 used, an
            // entry of 1500 is refused unread. StreamEntry then holds the entry to that declared
            // size.
            if (total + st.size > allowedTotal) {
                error = "entries unpack to more than " + std::to_string(allowedTotal) +
                        " bytes, more than a bundle of this size holds";
                return false;
            }
            total += st.size;
            if (!StreamEntry(za, static_cast<uint64_t>(i), st.size,
                             [](const uint8_t*, size_t) {})) {
                error = "entry " + name + " is corrupt";
                return false;
            }
            // A zip can hold two entries of the same name. Without this check the later one would
            // silently replace the earlier in the table.
            if (b.assets_.count(name)) {
                error = "entry " + name + " appears twice";
                return false;
            }
            b.assets_[name] = {static_cast<uint64_t>(i), st.size};
        }
        return true;
    }

    static bool ReadManifest(AssetBundle& b, const BundleLimits& lim, std::string& error) {
        auto it = b.assets_.find(AssetBundle::kManifestName);
        if (it == b.assets_.end()) {
            error = "no manifest";
            return false;
        }
        // The manifest has its own limit because its whole text is held in memory and parsed.
        if (it->second.size > lim.maxManifestBytes) {
            error = "manifest is larger than allowed";
            return false;
        }
        std::string text;
        if (!StreamEntry(b.archive_.get(), it->second.index, it->second.size,
                         [&](const uint8_t* d, size_t n) { text.append(d, d + n); })) {
            error = "manifest is corrupt";
            return false;
        }
        // With exceptions turned off, malformed JSON gives a discarded value, which the next test
        // catches. That test relies on short-circuiting: each key is known to exist and have the
        // right type before it is read.
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("name") || !j["name"].is_string() ||
            !j.contains("scenes") || !j["scenes"].is_array() || !j.contains("formatVersion") ||
            !j["formatVersion"].is_number_integer()) {
            error = "bad manifest";
            return false;
        }
        // Only an exact match is accepted, so older formats are refused as well as newer ones.
        if (j["formatVersion"].get<int>() != AssetBundle::kFormatVersion) {
            error = "unsupported format version " + std::to_string(j["formatVersion"].get<int>());
            return false;
        }
        b.name_ = j["name"].get<std::string>();
        if (b.name_.empty()) {
            error = "bundle without a name";
            return false;
        }
        // The key is optional. Without it game_ stays empty and FindGameScene passes the bundle
        // over, but an empty string given here is an error.
        if (j.contains("game")) {
            if (!j["game"].is_string() || !ValidGameName(j["game"].get<std::string>())) {
                error = "bad game name in the manifest";
                return false;
            }
            b.game_ = j["game"].get<std::string>();
        }
        for (auto& s : j["scenes"]) {
            if (!s.is_string() || s.get<std::string>().empty()) {
                error = "bad scene path in the manifest";
                return false;
            }
            b.scenePaths_.push_back(s.get<std::string>());
        }
        // Removes the manifest from the table, so asset listings and lookups see only content.
        b.assets_.erase(it);
        return true;
    }
};

// Returns a modifiable reference shared by all loads. A change applies to reads that start
// afterwards.
BundleLimits& AssetBundle::limits() {
    static BundleLimits l;
    return l;
}

// Blocks until the whole archive has been checked. A failure is logged, copied to `error` if
// given, and returns null.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path,
                                                       std::string* error) {
    std::string err;
    auto b = BundleReader::Read(path, err);
    if (!b) {
        Debug::LogError(err);
        if (error) *error = err;
        return nullptr;
    }
    // The name comes from the manifest, so duplicates can be detected only after reading. Two
    // different files with the same bundle name also clash.
    for (auto& o : OpenBundles())
        if (o->name_ == b->name_) {
            err = "bundle " + b->name_ + " is already loaded";
            Debug::LogError(err);
            if (error) *error = err;
            return nullptr;
        }
    b->loaded_ = true;
    OpenBundles().push_back(b);
    InstallSceneGate();
    return b;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    // Both closures hold the request, so it survives until completion even if the caller drops it.
    std::thread([request, path, work = BackgroundWork::Scope()] {
        std::string err;
        auto b = BundleReader::Read(path, err);
        MainThreadQueue::Post([request, b, err]() mutable {
            if (b) {
                // Registration (and the duplicate check) happen on the main thread.
                std::string dupErr;
                // Checked here rather than before reading, since another load of the same bundle
                // may have registered while this one was on its thread.
                for (auto& o : OpenBundles())
                    if (o->name_ == b->name_) dupErr = "bundle " + b->name_ + " is already loaded";
                if (dupErr.empty()) {
                    b->loaded_ = true;
                    OpenBundles().push_back(b);
                    InstallSceneGate();
                    request->assetBundle = b;
                } else {
                    err = dupErr;
                }
            }
            if (!request->assetBundle) {
                request->error = err;
                Debug::LogError(err);
            }
            // Comes last, so completion callbacks find assetBundle or error already set. It runs
            // on failure too; a null assetBundle tells the two apart.
            request->Complete();
        });
    }).detach();
    return request;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (auto& [n, b] : assets_) out.push_back(n);
    return out;
}

bool AssetBundle::Contains(const std::string& n) const {
    return assets_.count(n) > 0;
}

// Each call unpacks the entry afresh and gives the caller its own bytes. It does not look at
// loaded_, so a bundle still held after Unload keeps serving assets.
std::optional<std::vector<uint8_t>> AssetBundle::LoadAsset(const std::string& n) const {
    auto it = assets_.find(n);
    if (it == assets_.end()) {
        Debug::LogWarning("asset not found in bundle " + name_ + ": " + n);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(it->second.size));
    // A libzip archive handle must not be used by two threads at once, so the lock covers the
    // whole unpacking.
    std::lock_guard lock(archiveMutex_);
    if (!archive_ ||
        !StreamEntry(archive_.get(), it->second.index, it->second.size,
                     [&](const uint8_t* d, size_t k) { bytes.insert(bytes.end(), d, d + k); })) {
        Debug::LogError("asset " + n + " of bundle " + name_ + " can no longer be read");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> AssetBundle::LoadText(const std::string& n) const {
    auto bytes = LoadAsset(n);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Only takes the bundle off the open list; the archive closes when the last shared pointer goes.
// Repeated calls do nothing.
void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
    if (!loaded_) return;
    loaded_ = false;
    auto& open = OpenBundles();
    auto keep = shared_from_this();  // the list may hold the last reference
    open.erase(
        std::remove_if(open.begin(), open.end(), [this](auto& o) { return o.get() == this; }),
        open.end());
}

// Returns a copy, which lets callers unload bundles while looping over the result.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    return OpenBundles();
}

// Compares full paths only. If several bundles list the same path, the one loaded first wins.
std::shared_ptr<AssetBundle> AssetBundle::ForScenePath(const std::string& scenePath) {
    for (auto& b : GetAllLoadedAssetBundles()) {
        auto& p = b->scenePaths_;
        if (std::find(p.begin(), p.end(), scenePath) != p.end()) return b;
    }
    return nullptr;
}

// Walks the copied list because each Unload erases from the real one, which would invalidate a
// loop over it.
void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    for (auto& b : GetAllLoadedAssetBundles()) b->Unload(unloadAllObjects);
}

bool Caching::ClearAllCachedVersions(const std::string& bundleName) {
    Debug::Log("cleared cached versions of " + bundleName);
    return true;
}

// ---- writer ----

void BundleWriter::AddAsset(const std::string& n, std::vector<uint8_t> bytes) {
    // Adding a name again replaces its earlier bytes. Names are not checked until Write.
    assets_[n] = std::move(bytes);
}

void BundleWriter::AddAsset(const std::string& n, const std::string& text) {
    assets_[n] = std::vector<uint8_t>(text.begin(), text.end());
}

bool BundleWriter::Write(const std::string& path, std::string* error) const {
    // Gives each failure path one way to store the reason, log it and return false.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Debug::LogError("cannot write bundle " + path + ": " + why);
        return false;
    };
    for (auto& [n, b] : assets_)
        if (!ValidAssetName(n) || n == AssetBundle::kManifestName)
            return fail("bad asset name " + n);
    if (!game_.empty() && !ValidGameName(game_)) return fail("bad game name " + game_);
    nlohmann::json manifest = {
        {"name", name_}, {"formatVersion", AssetBundle::kFormatVersion}, {"scenes", scenes_}};
    // Left out when empty, because ReadManifest refuses an empty game name.
    if (!game_.empty()) manifest["game"] = game_;
    const std::string manifestText = manifest.dump(2);
    // The archive is built in memory and written through the file layer, so the file appears
    // whole under its name or not at all.
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* archive = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    zip_error_fini(&zerr);
    if (!archive) return fail("cannot create archive");
    // zip_close releases the archive's own reference to the source; this extra one keeps the
    // finished bytes readable afterwards.
    zip_source_keep(archive);
    zip_t* za = zip_open_from_source(archive, ZIP_TRUNCATE, nullptr);
    if (!za) {
        zip_source_free(archive);
        return fail("cannot create archive");
    }
    // The buffers are borrowed, not copied, and libzip reads them during zip_close, so
    // manifestText and assets_ must stay unchanged until then. A successful zip_file_add takes
    // over the source; after a failed one it must be freed here.
    auto add = [&](const std::string& name, const void* data, size_t size) {
        zip_source_t* src = zip_source_buffer(za, data, size, 0);
        if (!src) return false;
        if (zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            return false;
        }
        return true;
    };
    bool ok = add(AssetBundle::kManifestName, manifestText.data(), manifestText.size());
    for (auto& [n, b] : assets_) ok = ok && add(n, b.data(), b.size());
    if (!ok) {
        zip_discard(za);
        zip_source_free(archive);
        return fail("cannot add entries");
    }
    if (zip_close(za) != 0) {
        // A failed close leaves the archive open, and the message belongs to it, so the text is
        // copied before zip_discard frees it.
        std::string why = zip_strerror(za);
        zip_discard(za);
        zip_source_free(archive);
        return fail(why);
    }
    std::vector<uint8_t> bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    // The size of the finished archive is known only after closing; it sizes the buffer and is
    // then compared with the number of bytes read back.
    ok = zip_source_stat(archive, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
         zip_source_open(archive) == 0;
    if (ok) {
        bytes.resize(st.size);
        ok = zip_source_read(archive, bytes.data(), st.size) == static_cast<zip_int64_t>(st.size);
        zip_source_close(archive);
    }
    zip_source_free(archive);
    if (!ok) return fail("cannot read the built archive");
    std::string why;
    // The first step that touches the target path, so any earlier failure leaves an existing file
    // there as it was.
    if (!File::WriteAllBytes(path, bytes, &why)) return fail(why);
    return true;
}

}  // namespace engine
