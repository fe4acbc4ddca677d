/*
 * Shows one map node's progress and reacts to the state the map gives it. Awake remembers the
 * node's own picture, Start adds stars or a check mark from the saved progress, and Set_My_State
 * later switches between open, grayed and hidden. Opening a node restores the picture kept by
 * Awake, so Awake has to run first. The glow is a coroutine that pulses until its transform is
 * gone.
 */
#include "map/map_element_level.h"

#include <algorithm>

#include "accounts/account.h"
#include "content/content_items.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "shell/ui/ui_handler.h"

namespace rubo {

using engine::PlayerPrefs;

void Map_Element_Level::Awake() {
    // Must come before the locked picture is put in below, or opening a character would show the
    // lock again.
    if (myLevelImg) initSprite = myLevelImg->sprite;
    if (gameDBHandler)
        gameDBHandler->SetGameName(std::string(ToString(CONTENT_PREFIX)) + myLevelName);
    if (myLevelName == NO_CONTENT_LEVEL) return;
    if (CONTENT_PREFIX == Content_Prefix_Categories::character_) {
        if (myLevelImg && lockedSprite) myLevelImg->sprite = lockedSprite;
        if (myBtn) myBtn->interactable = false;
    }
}

void Map_Element_Level::Start() {
    const std::string& finished = Account::GetInstance().user.levelReached;
    // An empty name would be found in any text and count as finished, so it is ruled out first.
    if (myLevelName.empty() || finished.find(myLevelName) == std::string::npos) return;
    if (isStarsLevel()) {
        const int stars = PlayerPrefs::GetInt(myLevelName + "stars", 0);
        UIHandler::Increase_Total_Amount_Stars(stars);
        if (starsPanel) starsPanel->SetActive(true);
        // Limits the stored number to the stars there are: 2 turns on the first two and turns off
        // the third, and 5 shows all three.
        const int shown = std::clamp(stars, 0, static_cast<int>(levelStars.size()));
        for (int i = 0; i < static_cast<int>(levelStars.size()); ++i)
            if (levelStars[static_cast<size_t>(i)])
                levelStars[static_cast<size_t>(i)]->SetActive(i < shown);
    }
    if (checkedMarkImg) checkedMarkImg->SetActive(!isStarsLevel());
}

std::shared_ptr<engine::Sprite> Map_Element_Level::GrayedSprite() const {
    switch (CONTENT_PREFIX) {
        case Content_Prefix_Categories::game_:
            return grayedGameSprite;
        case Content_Prefix_Categories::story_:
            return grayedStorySprite;
        case Content_Prefix_Categories::quiz_:
            return grayedQuizSprite;
        case Content_Prefix_Categories::video_:
            return grauyedVideoSprite;
        case Content_Prefix_Categories::character_:
            return lockedSprite;
    }
    return nullptr;
}

void Map_Element_Level::Set_My_State(int16_t stateIndex) {
    state_ = stateIndex;
    const bool character = CONTENT_PREFIX == Content_Prefix_Categories::character_;
    if (stateIndex == NODE_OPEN) {
        gameObject()->SetActive(true);
        if (myLevelImg) myLevelImg->sprite = initSprite;
        if (myBtn) myBtn->interactable = true;
        return;
    }
    // A hidden character node falls through to the grayed branch, so it stays on the map with its
    // locked picture and cannot be pressed.
    if (stateIndex == NODE_HIDDEN && !character) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (myLevelImg) {
        // With no gray picture assigned, the current one is kept rather than blanked; the button
        // is disabled either way.
        if (auto gray = GrayedSprite()) myLevelImg->sprite = gray;
    }
    if (myBtn) myBtn->interactable = false;
}

void Map_Element_Level::Start_Glowing_Last_Level_Reached_Indicator() {
    if (glowEffect) StartCoroutine(Glow_Coroutine());
}

engine::Routine Map_Element_Level::Glow_Coroutine() {
    engine::Transform* glow = glowEffect.get();
    engine::Vector3 s = glow->localScale();
    float x = s.x, y = s.y;
    glow->gameObject()->SetActive(true);
    for (;;) {
        // Shrinks to 0.7 and then grows to 1.0 at 0.5 a second, about 0.6 s each way. Only x is
        // tested, and y changes by the same steps.
        while (x > 0.7f) {
            x -= engine::Time::deltaTime() * 0.5f;
            y -= engine::Time::deltaTime() * 0.5f;
            // The transform may have been destroyed while the coroutine waited for the next frame,
            // so the reference is checked again before each write.
            if (!glowEffect) co_return;
            glowEffect->SetLocalScale({x, y, 0});
            co_await engine::NextFrame();
        }
        while (x < 1.0f) {
            x += engine::Time::deltaTime() * 0.5f;
            y += engine::Time::deltaTime() * 0.5f;
            if (!glowEffect) co_return;
            glowEffect->SetLocalScale({x, y, 0});
            co_await engine::NextFrame();
        }
    }
}

}  // namespace rubo
