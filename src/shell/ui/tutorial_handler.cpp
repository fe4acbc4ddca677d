/*
 * Plays a scene's tutorial until it has been finished once: Awake reads the scene's stored key and
 * either ends at once or opens panel 0, Next_Btn steps through the panels, and EndTutorial stores
 * the key. While it runs, LateUpdate finds the object named for the current panel and converts its
 * rectangle to canvas units, and PointAt arranges the mascot, bubble and shades around it. With
 * nothing to point at, PlaceAtRest brings back the layout that PointAt saved before its first
 * move.
 */
#include "shell/ui/tutorial_handler.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/ui/canvas.h"
#include "shell/constants.h"
#include "shell/ui/tutorial_pointing.h"
#include "shell/ui/ui_handler.h"

namespace rubo {

using engine::PlayerPrefs;

namespace {
using engine::Rect;
using engine::Vector2;

constexpr float kHoleMargin = 16;  // the uncovered space around a named object

Rect Inflated(const Rect& r, float by) {
    // The margin is added on both sides, so the size grows by twice as much: 100 wide with a
    // margin of 16 becomes 132.
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

void SetBox(engine::RectTransform* rt, const Rect& box) {
    // The boxes are measured from the canvas centre, so anchors and pivot must be centred for
    // anchoredPosition to mean the box's centre.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = box.center();
    rt->sizeDelta = {std::max(0.0f, box.width), std::max(0.0f, box.height)};
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold; hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

int Tutorial_Handler::SceneIndexOf(const std::string& sceneName) {
    if (SameIgnoringCase(sceneName, Constants::SCENE_MAIN_MENU)) return 0;
    if (SameIgnoringCase(sceneName, Constants::SCENE_MAP_SCENE)) return 1;
    if (SameIgnoringCase(sceneName, Constants::SCENE_PROFILE_MENU)) return 2;
    // No case in TutorialKeyOf matches 9, so other scenes get the empty key and Awake starts no
    // tutorial there.
    return 9;
}

const std::string& Tutorial_Handler::TutorialKeyOf(int sceneIndex) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    switch (sceneIndex) {
        case 0:
            return Constants::TUTORIAL_MAIN_MENU_FINISHED;
        case 1:
            return Constants::TUTORIAL_MAP_SCENE;
        case 2:
            return Constants::TUTORIAL_PROFILE_MENU;
        default:
            return none;
    }
}

void Tutorial_Handler::OnAttached() {
    shell_detail::EnsureStaticsReset();
}

void Tutorial_Handler::Awake() {
    engine::Scene* scene = gameObject()->scene();
    sceneIndex_ = SceneIndexOf(scene ? scene->name() : std::string());
    const std::string& key = TutorialKeyOf(sceneIndex_);
    // Ending here also hides the tutorial objects and raises the music. A scene that has a key but
    // no panels is recorded as finished too.
    if (key.empty() || PlayerPrefs::GetInt(key) == 1 || tutorialsPanel.empty()) {
        EndTutorial();
        return;
    }
    if (canvasTutorial) canvasTutorial->SetActive(true);
    if (rubo) rubo->SetActive(true);
    mainMenuTutorialIndex = 0;
    ShowPanel(0);
    isPlayingTutorial = true;
    if (musicPlayer) musicPlayer->volume = Constants::MUSIC_VOLUME_DOWN;
}

// `index` must lie within tutorialsPanel and is not checked here; Awake and Next_Btn check before
// they call.
void Tutorial_Handler::ShowPanel(int index) {
    if (currentOpenedPanel) currentOpenedPanel->SetActive(false);
    if (canvasTutorialAnim)
        canvasTutorialAnim->SetInteger(Constants::ANIM_CANVAS_TUTO_INDEX, index);
    if (ruboAnim) ruboAnim->SetInteger(Constants::ANIM_COUNT_RUBO_MAIN_MENU_TUTORIAL, index);
    currentOpenedPanel = tutorialsPanel[static_cast<size_t>(index)];
    if (currentOpenedPanel) currentOpenedPanel->SetActive(true);
}

void Tutorial_Handler::Next_Btn() {
    // A late tap after the end (or before any start) must not reopen a panel.
    if (!isPlayingTutorial) return;
    ++mainMenuTutorialIndex;
    // With three panels, the taps after panel 0 show 1 and 2, and the next one makes the index 3
    // and ends the tutorial.
    if (mainMenuTutorialIndex >= static_cast<int>(tutorialsPanel.size())) {
        EndTutorial();
        return;
    }
    ShowPanel(mainMenuTutorialIndex);
}

// Also called from Awake before any panel was opened, so each reference is tested before use.
void Tutorial_Handler::EndTutorial() {
    const std::string& key = TutorialKeyOf(sceneIndex_);
    if (!key.empty()) PlayerPrefs::SetInt(key, 1);
    if (musicPlayer) musicPlayer->volume = Constants::MUSIC_VOLUME_UP;
    if (currentOpenedPanel) currentOpenedPanel->SetActive(false);
    if (canvasTutorial) canvasTutorial->SetActive(false);
    if (rubo) rubo->SetActive(false);
    isPlayingTutorial = false;
}

// Works the layout out anew each frame, so the pointing follows an object that moves and returns
// to rest when it is gone. Panels with no entry in panelTargets, or an empty one, stay at rest.
void Tutorial_Handler::LateUpdate() {
    if (!isPlayingTutorial || mainMenuTutorialIndex < 0 ||
        mainMenuTutorialIndex >= static_cast<int>(panelTargets.size()) || !canvasTutorial) {
        PlaceAtRest();
        return;
    }
    const std::string& name = panelTargets[static_cast<size_t>(mainMenuTutorialIndex)];
    engine::GameObject* target = name.empty() ? nullptr : engine::GameObject::Find(name);
    engine::Canvas* canvas = canvasTutorial->GetComponent<engine::Canvas>();
    auto* targetRect = target ? target->rectTransform() : nullptr;
    // The scale factor is a divisor below, so zero or less must stop here.
    if (!targetRect || !canvas || !canvas->rectTransform() || canvas->scaleFactor() <= 0) {
        PlaceAtRest();
        return;
    }
    // Both rectangles in screen pixels, then in the tutorial canvas's units about its centre.
    const Rect screen = canvas->rectTransform()->WorldRect();
    const Rect r = targetRect->WorldRect();
    const float f = canvas->scaleFactor();
    const Vector2 mid = screen.center();
    // On a 1920 by 1080 screen with its origin at 0 and a factor of 2, an object at (1160, 640),
    // 200 wide, lands at x = (1160 - 960) / 2 = 100, y = 50, and is 100 wide; the area then runs
    // from -480 to 480 across.
    const Rect local{(r.x - mid.x) / f, (r.y - mid.y) / f, r.width / f, r.height / f};
    const Rect area{-screen.width / f / 2, -screen.height / f / 2, screen.width / f,
                    screen.height / f};
    if (!local.Overlaps(area) || local.width <= 0 || local.height <= 0) {
        PlaceAtRest();
        return;
    }
    PointAt(local, area);
}

void Tutorial_Handler::PointAt(const Rect& target, const Rect& area) {
    auto* ruboRect = rubo ? rubo->rectTransform() : nullptr;
    // Saved once only: on a later frame these would already be the moved positions, and
    // PlaceAtRest could not restore the original ones.
    if (!restSaved_) {
        if (ruboRect) ruboRest_ = ruboRect->anchoredPosition;
        if (bubble) bubbleRest_ = bubble->anchoredPosition;
        if (backdrop) backdropAlpha_ = backdrop->color.a;
        restSaved_ = true;
    }
    const float side = ruboRect ? ruboRect->sizeDelta.x : 0;
    const Vector2 bubbleSize = bubble ? bubble->sizeDelta : Vector2{};
    const PointingLayout layout = LayOutPointing(area, target, bubbleSize, side);
    if (ruboRect) {
        ruboRect->anchoredPosition = layout.mascotCentre;
        // A negative x scale mirrors the mascot to face left.
        ruboRect->SetLocalScale({layout.facesLeft ? -1.0f : 1.0f, 1, 1});
        ruboRect->SetLocalEulerAngles({0, 0, layout.rotationDeg});
    }
    if (bubble) {
        bubble->anchoredPosition = layout.bubbleCentre;
        bubble->SetLocalScale({layout.bubbleScale, layout.bubbleScale, 1});
    }
    // The backdrop's dim moves to four shades framing the named object.
    if (backdrop) backdrop->color.a = 0;
    const Rect hole = Inflated(target, kHoleMargin);
    // Clamping keeps the shades from getting negative sizes at the edges: if the hole starts at
    // -492 and the area at -480, l is -480 and the left shade is 0 wide.
    const float l = std::clamp(hole.x, area.x, area.xMax());
    const float rr = std::clamp(hole.xMax(), area.x, area.xMax());
    const float b = std::clamp(hole.y, area.y, area.yMax());
    const float t = std::clamp(hole.yMax(), area.y, area.yMax());
    // Left and right span the full height, while bottom and top fill only the width between them,
    // so no two shades overlap and darken a corner twice.
    const Rect boxes[4] = {{area.x, area.y, l - area.x, area.height},
                           {rr, area.y, area.xMax() - rr, area.height},
                           {l, area.y, rr - l, b - area.y},
                           {l, t, rr - l, area.yMax() - t}};
    for (size_t i = 0; i < shades.size() && i < 4; ++i)
        if (shades[i]) {
            shades[i]->gameObject()->SetActive(true);
            SetBox(shades[i], boxes[i]);
        }
}

void Tutorial_Handler::PlaceAtRest() {
    if (!restSaved_) return;  // never moved
    if (auto* ruboRect = rubo ? rubo->rectTransform() : nullptr) {
        ruboRect->anchoredPosition = ruboRest_;
        ruboRect->SetLocalScale({1, 1, 1});
        ruboRect->SetLocalEulerAngles({0, 0, 0});
    }
    if (bubble) {
        bubble->anchoredPosition = bubbleRest_;
        bubble->SetLocalScale({1, 1, 1});
    }
    if (backdrop) backdrop->color.a = backdropAlpha_;
    for (auto& shade : shades)
        if (shade) shade->gameObject()->SetActive(false);
}

void Tutorial_Handler::Replay_Tutorial_Btn() {
    const std::string& key = TutorialKeyOf(sceneIndex_);
    // Deleted before the reload, because Awake reads the key again and would otherwise end the
    // tutorial at once.
    if (!key.empty()) PlayerPrefs::DeleteKey(key);
    engine::Scene* scene = gameObject()->scene();
    if (scene) engine::SceneManager::LoadScene(scene->name());
}

}  // namespace rubo
