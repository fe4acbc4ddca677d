/*
 * Finds clips by name, keeping decoded ones for the rest of the run, and finds speech by its text
 * through an index read once.
 */
#include "shell/sounds.h"

#include <map>
#include <sstream>

#include "platform/engine/assets/assets.h"

namespace rubo {

engine::AudioClipPtr LoadSound(const std::string& name) {
    static std::map<std::string, engine::AudioClipPtr> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto asset = engine::Assets::LoadAudio(name);
    // A missing asset is not cached, so a later call looks for it again.
    if (!asset) return nullptr;
    auto clip = engine::AudioClip::Decode(name, asset->bytes);
    cache[name] = clip;
    return clip;
}

engine::AudioClipPtr SpeechFor(const std::string& text) {
    // Index lines read name|text and split at the first bar: "a|b|c" maps text "b|c" to clip "a".
    // Lines with no bar or no name are skipped, and the first of two equal texts wins.
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> m;
        auto index = engine::Assets::LoadText("speech_index");
        if (!index) return m;
        std::istringstream in(index->text());
        for (std::string line; std::getline(in, line);)
            if (auto bar = line.find('|'); bar != std::string::npos && bar > 0)
                m.emplace(line.substr(bar + 1), line.substr(0, bar));
        return m;
    }();
    auto it = names.find(text);
    return it == names.end() ? nullptr : LoadSound(it->second);
}

}  // namespace rubo
