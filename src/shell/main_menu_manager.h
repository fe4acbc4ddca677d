// The menu inside content items that have a menu of their own: back to the scene that started
// the item, to the gallery, a help panel, an information panel, and scene loads that show their
// progress in the menu's loading text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class MainMenuManager : public engine::Behaviour {
public:
    MainMenuManager();

    // Animator states of the menu's panels.
    static inline const std::string ANIM_SCALE_HELP_PANEL = "ScaleHelpPanel";
    static inline const std::string ANIM_SHRINK_HELP_PANEL = "ShrinkHelpPanel";
    static inline const std::string ANIM_INFORMATION_PANEL_INFO = "InformationPanelInfo";
    static inline const std::string ANIM_INFO_PANEL_CLOSE = "InfoPanelClose";
    static inline const std::string LOADING_PROGRESS_TEXT = "Loading progress:\n ";

    // Set by the content-bundle handler when the scene that lists content starts: the scene
    // that started the content item, and the gallery ("" when there is none).
    static inline std::string mainMenuPortritScenePath;
    static inline std::string galleryScenePath;
    // A planet shown close up (AR scenes); its view point. Ends with the planet's return home
    // or with the scene of the menu that showed it.
    static inline bool isPreviewingPlanet = false;

    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::Text> loadingTxt;
    engine::Ref<engine::Text> infoTxt;
    engine::Ref<engine::Transform> pointOfViewPos;
    // The planet selected in an AR scene: it answers "ReturnToViewPoint".
    engine::Ref<engine::Behaviour> clickedPlanet;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GalleryBtn();
    void BackBtn();
    void LoadScene(const std::string& sceneName);
    engine::Routine LoadSceneCoroutine(std::string sceneName);
    void DispalyAndHideHelpPanel(bool isShowing);
    void ShowInfoPanel(const std::string& info);
    void CloseInfoPanel();

    // The loading text for a load at `progress` (0 to 1): "Loading progress:\n 45%".
    static std::string LoadingText(float progress);
    static void ResetStatics();

private:
    void Play(const std::string& state);
    bool isLoading_ = false;
    int64_t infoFrame_ = -1;  // the frame of the last ShowInfoPanel
};

}  // namespace rubo
