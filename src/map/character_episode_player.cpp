/*
 * Steps through the lines of a character node's episode: Play looks the episode up and shows its
 * first line, and Next advances until the last line, then ends through Finish, which Skip reaches
 * directly. The episode pointer doubles as the playing flag. Finish sets a latch that nothing here
 * clears, so progress is written and the map requested once per component, and Play refuses from
 * then on.
 */
#include "map/character_episode_player.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "shell/constants.h"
#include "shell/ui_sounds.h"

namespace rubo {

std::string Character_Episode_Player::Voice_Name(const std::string& levelId, int n) {
    return "character_" + levelId + "_" + std::to_string(n);
}

bool Character_Episode_Player::Play(const std::string& levelId) {
    if (finishing_) return false;
    const Character_Episode* episode = Find_Character_Episode(levelId);
    if (!episode || episode->lines.empty()) return false;
    episode_ = episode;
    line_ = 0;
    if (titleTxt) titleTxt->text = episode->title;
    if (panel) panel->SetActive(true);
    ShowLine();
    return true;
}

void Character_Episode_Player::ShowLine() {
    const Character_Line& line = episode_->lines[static_cast<size_t>(line_)];
    if (lineTxt) lineTxt->text = line.text;
    if (picture && pictureFor) picture->sprite = pictureFor(line.picture);
    if (voiceFor) UI_Sounds::Say(voiceFor(Voice_Name(episode_->levelId, line_ + 1)));
}

void Character_Episode_Player::Next() {
    if (!episode_) return;
    if (line_ + 1 < static_cast<int>(episode_->lines.size())) {
        ++line_;
        ShowLine();
        return;
    }
    Finish();
}

void Character_Episode_Player::Skip() {
    if (episode_) Finish();
}

void Character_Episode_Player::Close() {
    // Once finishing has begun the level is already recorded, so a close is ignored.
    if (!episode_ || finishing_) return;
    episode_ = nullptr;
    UI_Sounds::Stop_Speaking();
    if (panel) panel->SetActive(false);
}

void Character_Episode_Player::Finish() {
    if (finishing_) return;
    finishing_ = true;
    const std::string id = episode_->levelId;
    const std::string list = engine::PlayerPrefs::GetString(Constants::LEVEL_REACHED, "");
    // Each id is stored with a trailing "-": "000150-" becomes "000150-000160-". Replaying a
    // finished episode adds nothing.
    if (list.find(id) == std::string::npos)
        engine::PlayerPrefs::SetString(Constants::LEVEL_REACHED, list + id + "-");
    engine::Debug::Log("character episode " + id + " finished");
    // The map reads the finished levels when it opens: the path goes on from the next node.
    engine::SceneManager::LoadSceneAsync(Constants::SCENE_MAP_SCENE);
}

}  // namespace rubo
