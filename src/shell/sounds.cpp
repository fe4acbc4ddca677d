#include "shell/sounds.h"

#include <map>

#include "platform/engine/assets/assets.h"

namespace rubo {

engine::AudioClipPtr LoadSound(const std::string& name) {
    static std::map<std::string, engine::AudioClipPtr> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto asset = engine::Assets::LoadAudio(name);
    if (!asset) return nullptr;
    auto clip = engine::AudioClip::Decode(name, asset->bytes);
    cache[name] = clip;
    return clip;
}

}  // namespace rubo
