/*
 * Turns a category and label into a picture and puts it on whatever the object draws with, an
 * Image, a SpriteRenderer or both. Names that failed to load are remembered for later lookups.
 */
#include "profile/sprite_resolver.h"

#include <set>

#include "platform/engine/assets/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/ui/graphic.h"
#include "shell/constants.h"

namespace rubo {

std::shared_ptr<engine::Sprite> SpriteLibrary::GetSprite(const std::string& category,
                                                         const std::string& label) {
    // Pictures are named "<category>_<label>" in lower case ("upper_accessory_3").
    std::string base;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char c : category) base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string name = base + "_" + label;
    // Static, so a failed name goes straight to the default on later calls, with no new load or
    // log line.
    static std::set<std::string> missing;
    if (!missing.count(name)) {
        if (auto s = engine::Assets::LoadSprite(name)) return s;
        missing.insert(name);
        engine::Debug::Log("no picture for " + category + "/" + label + "; using the default");
    }
    return engine::Assets::LoadSprite(
        category == Constants::DOWN_SPRITE_RESOLVER_CATEGORY ? "rubo" : "rubo_happy");
}

void SpriteResolver::SetCategoryAndLabel(const std::string& c, const std::string& l) {
    category = c;
    label = l;
    Apply();
}

void SpriteResolver::Apply() {
    // Until a category is set, Awake leaves the object's own picture in place.
    if (category.empty() || !gameObject()) return;
    auto sprite = SpriteLibrary::GetSprite(category, label);
    if (auto* img = GetComponent<engine::Image>()) img->sprite = sprite;
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sprite = sprite;
}

}  // namespace rubo
