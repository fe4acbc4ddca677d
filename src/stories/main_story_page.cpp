/*
 * Reveals a page's text on a timer and shrinks its picture alongside. Init_Page splits the text
 * and parses the timings, StartSync then arms the timer, and FixedUpdate advances both effects
 * until the timings run out and the scale reaches 1.
 */
#include "stories/main_story_page.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "stories/main_story_scene_manager.h"
#include "stories/text/story_text.h"

namespace rubo {

using namespace engine;

void Main_Story_Page::Init_Page() {
    if (!isInitilized) {
        isInitilized = true;
        // Read on the first call only: the text is emptied below and refilled piece by piece, so a
        // later visit would no longer find the whole text there.
        if (myRtlTxt) pageText_ = myRtlTxt->text;
        std::vector<std::string> notes;
        txtParts = Split_Story_Text(pageText_, &notes);
        timeMoments = Parse_Time_Moments(myRtlTxtSyncMoments, &notes);
        for (const std::string& note : notes) Debug::LogWarning(gameObject()->name() + ": " + note);
    }
    if (myRtlTxt) myRtlTxt->text.clear();
    canStartTimer = false;
    if (myBackGround) myBackGround->transform()->SetLocalScale({kStartZoom, kStartZoom, 1});
    if (textContainer) textContainer->SetActive(false);
}

void Main_Story_Page::StartSync() {
    canStartTimer = true;
    count = 0;
    timerCount = 0;
    timeValue = 0;
}

void Main_Story_Page::MoveToNextWord() {
    if (count >= static_cast<short>(txtParts.size()) || !myRtlTxt) return;
    myRtlTxt->text = myRtlTxt->text + separators + txtParts[count] + separators;
    ++count;
}

void Main_Story_Page::FixedUpdate() {
    if (Main_Story_Scene_Manager::isPaused || isFirstPage) return;
    const float step = Time::fixedDeltaTime();
    if (canStartTimer && timerCount < static_cast<short>(timeMoments.size())) {
        timeValue += step;
        // One moment at most is passed per step, so two equal moments show their units one step
        // apart.
        if (timeValue >= timeMoments[timerCount]) {
            ++timerCount;
            MoveToNextWord();
        }
    }
    // The picture zooms out while the narration plays, so it settles as the narration ends.
    if (!myBackGround || !canStartTimer) return;
    Transform* picture = myBackGround->transform();
    Vector3 scale = picture->localScale();
    const float length = myNarrationClip ? myNarrationClip->length() : 0.0f;
    // Without a narration there is no length to zoom over: the picture settles at once.
    if (scale.x > 1 && length > 0) {
        // The zoom has 0.5 to lose over the narration: with a 10 s clip and a step of 0.02 s,
        // shrink is 0.02 / 20 = 0.001, and 500 steps take 1.5 down to 1.
        const float shrink = step / (2 * length);
        picture->SetLocalScale({scale.x - shrink, scale.y - shrink, scale.z});
    } else {
        // Also corrects a last step that went slightly below 1.
        picture->SetLocalScale({1, 1, scale.z});
    }
}

void Main_Story_Page::Show_Me(bool show) {
    gameObject()->SetActive(show);
}

void Main_Story_Page::Update_Font_Size() {
    if (textContainer) textContainer->transform()->SetLocalScale({textSize, textSize, 1});
}

}  // namespace rubo
