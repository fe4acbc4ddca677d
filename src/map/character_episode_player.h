// The mascot's episode of a character node: the mascot says a few lines, each beside a picture
// and spoken, paged with the next button; the skip button ends it at once. An episode that
// ends or is skipped finishes the node: its level id joins the finished levels and the map
// opens again with the path gone on. The back key closes the episode without finishing it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "map/data/character_episodes.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Character_Episode_Player : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;  // hidden while no episode plays
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> lineTxt;
    engine::Ref<engine::Text> titleTxt;
    // The scene's pictures and spoken clips by name.
    std::function<std::shared_ptr<engine::Sprite>(const std::string&)> pictureFor;
    std::function<engine::AudioClipPtr(const std::string&)> voiceFor;

    // Plays the episode of the character node `levelId`; false (logged) when it has none.
    bool Play(const std::string& levelId);
    void Next();
    void Skip();
    // Closes the episode; the node stays as it was.
    void Close();

    bool isPlaying() const { return episode_ != nullptr; }
    int lineIndex() const { return line_; }
    // The clip name of an episode's line (1-based `n`), as the sound build names it.
    static std::string Voice_Name(const std::string& levelId, int n);

private:
    void ShowLine();
    void Finish();
    const Character_Episode* episode_ = nullptr;
    int line_ = 0;
    bool finishing_ = false;
};

}  // namespace rubo
