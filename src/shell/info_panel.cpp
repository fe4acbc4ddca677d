/*
 * Drives a text panel where contentSetList holds the pages and count the current index. The list
 * form of setPanelInfos resets both; nextBtn and previousBtn then move count within bounds and
 * choose which arrows show. Content text goes through ShowText, which restarts the fade-in.
 */
#include "shell/info_panel.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace rubo {

void InfoPanel::Start() {
    if (!myAnim) myAnim = GetComponent<engine::Animator>();
}

void InfoPanel::ShowText(const std::string& text) {
    if (!contentTxt) return;
    contentTxt->text = text;
    // Without this stop, an earlier fade would keep raising the same alpha and the new text would
    // appear too fast.
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeIn());
}

engine::Routine InfoPanel::FadeIn() {
    contentTxt->color.a = 0;
    // contentTxt is tested again after each wait because the text can be destroyed while the
    // routine is suspended.
    while (contentTxt && contentTxt->color.a < 1) {
        co_await engine::WaitForSeconds(engine::Time::deltaTime());
        if (contentTxt)
            contentTxt->color.a = std::min(1.0f, contentTxt->color.a + engine::Time::deltaTime());
    }
}

engine::Routine InfoPanel::PressEffect(engine::Ref<engine::GameObject> button) {
    if (!button) co_return;
    float s = 0.7f;
    button->transform()->SetLocalScale({s, s, 1});
    // The scale grows by deltaTime per frame, so going from 0.7 back to 1 takes about 0.3 seconds.
    while (s < 1 && button) {
        co_await engine::NextFrame();
        s = std::min(1.0f, s + engine::Time::deltaTime());
        if (button) button->transform()->SetLocalScale({s, s, 1});
    }
}

void InfoPanel::setPanelInfos(const std::string& newTitle, const std::string& newContent) {
    if (titleTxt) titleTxt->text = newTitle;
    ShowText(newContent);
}

void InfoPanel::setPanelInfos(const std::string& newTitle,
                              const std::vector<std::string>& newContentList) {
    if (titleTxt) titleTxt->text = newTitle;
    contentSetList = newContentList;
    count = 0;
    if (!contentSetList.empty()) ShowText(contentSetList[0]);
    if (previousBtnGO) previousBtnGO->SetActive(false);
    if (nextBtnGO) nextBtnGO->SetActive(contentSetList.size() > 1);
}

// Text mode turns both arrows on whatever count is; the list form of setPanelInfos sets them for
// the first page, so call it afterwards.
void InfoPanel::DisplayPanel(bool isInput) {
    if (inputField) inputField->gameObject()->SetActive(isInput);
    if (contentTxt) contentTxt->gameObject()->SetActive(!isInput);
    if (nextBtnGO) nextBtnGO->SetActive(!isInput);
    if (previousBtnGO) previousBtnGO->SetActive(!isInput);
}

void InfoPanel::nextBtn() {
    // With 3 texts, count 2 gives 3 >= 3 and stops; an empty list gives 1 >= 0 and stops too, so
    // the index below stays in range.
    if (count + 1 >= static_cast<int>(contentSetList.size())) return;  // past the last text
    ++count;
    StartCoroutine(PressEffect(nextBtnGO));
    ShowText(contentSetList[count]);
    if (previousBtnGO) previousBtnGO->SetActive(true);
    if (nextBtnGO && count == static_cast<int>(contentSetList.size()) - 1)
        nextBtnGO->SetActive(false);
}

void InfoPanel::previousBtn() {
    if (count <= 0) return;
    --count;
    StartCoroutine(PressEffect(previousBtnGO));
    ShowText(contentSetList[count]);
    if (nextBtnGO) nextBtnGO->SetActive(true);
    if (previousBtnGO && count == 0) previousBtnGO->SetActive(false);
}

void InfoPanel::confirmBtn() {
    if (myAnim) myAnim->Play(ANIM_PANEL_HIDE, -1, 0.0f);
    // The delay leaves the hide state 1.5 seconds to play before the object goes.
    engine::Destroy(gameObject(), 1.5f);
    engine::Debug::Log("info panel input: " + (inputField ? inputField->text() : std::string()));
}

}  // namespace rubo
