// A small titled panel that shows one text, pages through a list of texts, or asks for one
// line of input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"

namespace rubo {

class InfoPanel : public engine::Behaviour {
public:
    // The animator state confirmBtn() plays.
    static inline const std::string ANIM_PANEL_HIDE = "panelHide";

    engine::Ref<engine::Text> titleTxt, contentTxt;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::GameObject> nextBtnGO, previousBtnGO;
    std::vector<std::string> contentSetList;
    int16_t count = 0;
    engine::Ref<engine::Animator> myAnim;

    void Start() override;

    void setPanelInfos(const std::string& newTitle, const std::string& newContent);
    void setPanelInfos(const std::string& newTitle, const std::vector<std::string>& newContentList);
    void DisplayPanel(bool isInput);
    void nextBtn();
    void previousBtn();
    void confirmBtn();

private:
    void ShowText(const std::string& text);
    engine::Routine FadeIn();
    engine::Routine PressEffect(engine::Ref<engine::GameObject> button);
    engine::Coroutine fade_;
};

}  // namespace rubo
