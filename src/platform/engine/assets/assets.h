// Named assets for scenes: pictures, sounds and text files looked up by name.
//
//   auto star = Assets::LoadSprite("star_filled");      // generated/art/star_filled.png
//   auto words = Assets::LoadText("levels/words.txt");
//
// A name is looked up first through the providers (most recently added first; content
// bundles add one while open), then in the search folders (the build tree's generated art
// folder by default, plus RUBO_ASSETS_PATH, colon-separated). A name without an extension
// also matches the usual extensions of the asked kind (".svg", ".png", ".jpg" for pictures, in
// that order: an SVG picture keeps its vector art for drawing at any size; ".ogg",
// ".wav" for sounds; ".txt", ".json" for text). Results are cached by kind and name; a
// missing asset logs "asset not found: NAME" and yields an empty result.
//
// Returned assets are shared: treat them as read-only. Main thread only. Engine::Reset
// drops the cache, the providers and the added search folders.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/assets/image_codec.h"
#include "platform/engine/texture.h"

namespace engine {

class TextAsset {
public:
    TextAsset(std::string name, Bytes bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
    const std::string& name() const { return name_; }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
    const Bytes& bytes() const { return bytes_; }

private:
    std::string name_;
    Bytes bytes_;
};

// Sound data is handed over undecoded; the audio module decodes it. `path` is set when the
// sound came from a file on disk (it is empty for provider data).
struct AudioAsset {
    std::string name;
    std::string path;
    Bytes bytes;
};

class Assets {
public:
    using Provider = std::function<std::optional<Bytes>(const std::string& name)>;

    // Returns an id for RemoveProvider. Adding or removing a provider clears the cache.
    static int AddProvider(Provider provider);
    static void RemoveProvider(int id);
    static void AddSearchPath(const std::string& folder);
    static std::vector<std::string> searchPaths();

    // The raw bytes of `name` exactly as given (no extension guessing, no cache).
    static std::optional<Bytes> LoadBytes(const std::string& name);

    static std::shared_ptr<Texture2D> LoadTexture(const std::string& name);
    static std::shared_ptr<Sprite> LoadSprite(const std::string& name, float pixelsPerUnit = 100);
    static std::shared_ptr<TextAsset> LoadText(const std::string& name);
    static std::shared_ptr<AudioAsset> LoadAudio(const std::string& name);

    static void ClearCache();
    // Back to the default search folders with no providers and an empty cache.
    static void Reset();
};

}  // namespace engine
