/*
 * Reads level results from PlayerPrefs and shows them on the button, with one entry per level
 * under the key prefix plus its number, such as "game_data_level3".
 */
#include "minigames/framework/stored_level_btn.h"

#include "platform/engine/settings_store.h"

namespace rubo {

using engine::PlayerPrefs;

int Stored_Level_Btn::StoredStars(const std::string& gameDataKey, int level) {
    const std::string key = gameDataKey + std::to_string(level);
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : -1;
}

bool Stored_Level_Btn::IsEnabled(const std::string& gameDataKey, int level) {
    // A stored 0 still counts as a result and opens the next level; only -1 means none.
    return level == 0 || StoredStars(gameDataKey, level) >= 0 ||
           StoredStars(gameDataKey, level - 1) >= 0;
}

void Stored_Level_Btn::LoadStats() {
    const bool enabled = IsEnabled(gameDataKey, levelIndex);
    const int stars = StoredStars(gameDataKey, levelIndex);
    if (myImg) myImg->color = enabled ? engine::Color::white() : disabeldColor;
    if (myBtn) myBtn->interactable = enabled;
    if (starsPanel) starsPanel->SetActive(enabled);
    // With 2 stored stars, indices 0 and 1 light up; -1 lights none.
    for (size_t i = 0; i < starsOwned.size(); ++i)
        if (starsOwned[i]) starsOwned[i]->SetActive(static_cast<int>(i) < stars);
}

}  // namespace rubo
