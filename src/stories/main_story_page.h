// One page of a story: its picture, text, narration clip and timing file. While the word
// timer runs the page shows its text unit by unit at the moments of its timing file, and its
// picture zooms from 1.5 back to 1 over the narration's length, both on the fixed step.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class Main_Story_Page : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::GameObject> myBackGround;
    std::string myRtlTxtSyncMoments;  // the timing file's text
    engine::AudioClipPtr myNarrationClip;
    engine::Ref<engine::Text> myRtlTxt;
    engine::Ref<engine::GameObject> textContainer;
    bool isFirstPage = false;
    float textSize = 1.0f;

    // Run time.
    std::vector<std::string> txtParts;
    std::vector<float> timeMoments;
    float timeValue = 0;
    bool canStartTimer = false;
    bool isInitilized = false;
    short count = 0;
    short timerCount = 0;
    const std::string separators = " ";

    void FixedUpdate() override;

    void Init_Page();
    // Starts the word timer from the first unit.
    void StartSync();
    void MoveToNextWord();
    void Show_Me(bool show);
    void Update_Font_Size();

    static constexpr float kStartZoom = 1.5f;

private:
    std::string pageText_;  // the scene text, kept once the page is split
};

}  // namespace rubo
