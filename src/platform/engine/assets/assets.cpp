/*
 * Finds assets by name and keeps the built objects, so a second request for the same name gets the
 * same shared object. A typed load goes through Cached, which on a miss calls Find to try the name
 * and its extensions, FindExact to ask providers and then folders, and a small maker function to
 * build the asset. All of it works on the one State held inside S(). Changing the providers or
 * folders empties the caches, because a name might now resolve elsewhere.
 */
#include "platform/engine/assets/assets.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

namespace {

// Vector art first: a picture drawn from an SVG stays sharp at any size.
const std::vector<std::string> kPictureExtensions = {".svg", ".png", ".jpg", ".jpeg"};
const std::vector<std::string> kSoundExtensions = {".ogg", ".wav"};
const std::vector<std::string> kTextExtensions = {".txt", ".json"};

// Folders from the environment come first, so a file there hides a generated one of the same name.
// Empty parts are skipped: "a::b" gives "a" and "b".
std::vector<std::string> DefaultSearchPaths() {
    std::vector<std::string> paths;
    if (const char* env = std::getenv("RUBO_ASSETS_PATH")) {
        std::stringstream ss(env);
        std::string dir;
        while (std::getline(ss, dir, ':'))
            if (!dir.empty()) paths.push_back(dir);
    }
#ifdef RUBO_GENERATED_ART_DIR
    paths.push_back(RUBO_GENERATED_ART_DIR);
#endif
#ifdef RUBO_GENERATED_SOUNDS_DIR
    paths.push_back(RUBO_GENERATED_SOUNDS_DIR);
#endif
    return paths;
}

struct Found {
    Bytes bytes;
    std::string path;  // empty when a provider answered
};

struct State {
    int nextProviderId = 1;
    std::vector<std::pair<int, Assets::Provider>> providers;
    std::vector<std::string> searchPaths = DefaultSearchPaths();
    std::unordered_map<std::string, std::shared_ptr<Texture2D>> textures;
    // The scale is part of the key: one picture asked for at 100 and at 50 gives two sprites over
    // one cached texture.
    std::map<std::pair<std::string, float>, std::shared_ptr<Sprite>> sprites;
    std::unordered_map<std::string, std::shared_ptr<TextAsset>> texts;
    std::unordered_map<std::string, std::shared_ptr<AudioAsset>> sounds;
};

// The first call also registers Assets::Reset with the engine; the frame callback is empty because
// only that last argument matters here.
State& S() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Get().AddSystem(
            EnginePhase::EndOfFrame, [] {}, 0, [] { Assets::Reset(); });
    }
    return s;
}

std::optional<Found> FindExact(const std::string& name) {
    State& s = S();
    for (auto it = s.providers.rbegin(); it != s.providers.rend(); ++it)
        if (auto bytes = it->second(name)) return Found{std::move(*bytes), {}};
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    if (fs::path(name).is_absolute())
        files.emplace_back(name);
    else
        for (const auto& dir : s.searchPaths) files.push_back(fs::path(dir) / name);
    // A file that exists but cannot be read does not end the search; the next folder is tried.
    for (const auto& file : files)
        if (File::Exists(file.string()))
            if (auto bytes = File::ReadAllBytes(file.string()))
                return Found{std::move(*bytes), file.string()};
    return std::nullopt;
}

std::optional<Found> Find(const std::string& name, const std::vector<std::string>& extensions) {
    if (name.empty()) return std::nullopt;
    if (auto found = FindExact(name)) return found;
    // A dot in the last part counts as an extension, so "level.1" is tried only as given and not
    // as "level.1.txt".
    if (std::filesystem::path(name).has_extension()) return std::nullopt;
    // Each extension goes through all providers and folders before the next one, so for "star" a
    // "star.svg" in the last folder wins over a "star.png" from a provider.
    for (const auto& ext : extensions)
        if (auto found = FindExact(name + ext)) return found;
    return std::nullopt;
}

void LogMissing(const std::string& name) {
    Debug::LogWarning("asset not found: " + name);
}

template <class Map, class Make>
auto Cached(Map& cache, const std::string& name, const std::vector<std::string>& extensions,
            Make make) -> typename Map::mapped_type {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto found = Find(name, extensions);
    if (!found) {
        LogMissing(name);
        return nullptr;
    }
    auto asset = make(std::move(*found));
    // Failures are not stored, so a missing or unreadable asset is searched for and logged again
    // on each request.
    if (asset) cache[name] = asset;
    return asset;
}

}  // namespace

// Ids come from a counter that Reset leaves running, so an old id cannot remove a provider added
// later.
int Assets::AddProvider(Provider provider) {
    State& s = S();
    int id = s.nextProviderId++;
    s.providers.emplace_back(id, std::move(provider));
    ClearCache();
    return id;
}

void Assets::RemoveProvider(int id) {
    auto& p = S().providers;
    std::erase_if(p, [id](const auto& entry) { return entry.first == id; });
    ClearCache();
}

void Assets::AddSearchPath(const std::string& folder) {
    S().searchPaths.push_back(folder);
    ClearCache();
}

std::vector<std::string> Assets::searchPaths() {
    return S().searchPaths;
}

std::optional<Bytes> Assets::LoadBytes(const std::string& name) {
    auto found = name.empty() ? std::nullopt : FindExact(name);
    if (!found) {
        LogMissing(name);
        return std::nullopt;
    }
    return std::move(found->bytes);
}

// The cache key is the name as asked, so "star" and "star.png" are held as two textures, both
// called "star" after the stem.
std::shared_ptr<Texture2D> Assets::LoadTexture(const std::string& name) {
    return Cached(S().textures, name, kPictureExtensions, [&](Found f) {
        auto t = TextureFromBytes(f.bytes, std::filesystem::path(name).stem().string());
        if (!t) Debug::LogWarning("asset is not a readable picture: " + name);
        return t;
    });
}

std::shared_ptr<Sprite> Assets::LoadSprite(const std::string& name, float pixelsPerUnit) {
    auto& sprites = S().sprites;
    auto key = std::make_pair(name, pixelsPerUnit);
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
    auto texture = LoadTexture(name);
    if (!texture) return nullptr;
    auto sprite = Sprite::FromTexture(texture, pixelsPerUnit);
    sprites[key] = sprite;
    return sprite;
}

std::shared_ptr<TextAsset> Assets::LoadText(const std::string& name) {
    return Cached(S().texts, name, kTextExtensions,
                  [&](Found f) { return std::make_shared<TextAsset>(name, std::move(f.bytes)); });
}

std::shared_ptr<AudioAsset> Assets::LoadAudio(const std::string& name) {
    return Cached(S().sounds, name, kSoundExtensions, [&](Found f) {
        return std::make_shared<AudioAsset>(AudioAsset{name, f.path, std::move(f.bytes)});
    });
}

// Only the cache's own references are dropped: assets held by callers live on, and the next load
// builds a new object.
void Assets::ClearCache() {
    State& s = S();
    s.textures.clear();
    s.sprites.clear();
    s.texts.clear();
    s.sounds.clear();
}

void Assets::Reset() {
    State& s = S();
    s.providers.clear();
    s.searchPaths = DefaultSearchPaths();
    ClearCache();
}

}  // namespace engine
