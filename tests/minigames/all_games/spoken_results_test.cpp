// A result is said as well as shown, with the music and effects switch off too: many players
// cannot read "أحسنت!" or "حاول مرة أخرى" yet. Tried on the two result panels every game builds
// on: the level template's (balloons) and the result template's (memory cards, letter
// tracing).
#include <functional>

#include "minigames/framework/game_over_manager.h"
#include "minigames/framework/result_manager.h"
#include "platform/engine/audio/audio_source.h"
#include "shell/ui_handler_state.h"
#include "support/bundle_scene_test.h"

using namespace engine;

namespace rubo {
namespace {

class SpokenResultsTest : public rubo_test::BundleSceneTest {
protected:
    static bool Playing(const std::string& clip) {
        for (AudioSource* s : GameObject::FindObjectsOfType<AudioSource>())
            if (s->isPlaying() && s->clip && s->clip->name().find(clip) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(SpokenResultsTest, WinsAndLossesAreSpokenWithTheSoundSwitchOff) {
    struct Case {
        const char* item;
        bool win;
        const char* clip;
    };
    const Case cases[] = {{"game_000450", true, "well_done"},
                          {"game_000450", false, "try_again"},
                          {"game_000270", true, "well_done"},
                          {"game_000320", false, "try_again"}};
    UIHandlerState::isSoundOn = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.win ? " won" : " lost"));
        auto bundle = StartItem(c.item);
        ASSERT_TRUE(bundle);
        Game_Over_Manager::isLevel = true;
        Game_Over_Manager::levelIndex = 0;
        ASSERT_TRUE(SceneManager::LoadScene(bundle->GetAllScenePaths().at(1)));
        driver.Seconds(0.5f);
        if (auto* levels = GameObject::FindObjectOfType<Game_Over_Manager>())
            levels->WinLoseLevelManager(c.win, c.win ? 3 : 0);
        else if (auto* own = GameObject::FindObjectOfType<Result_Manager>())
            c.win ? own->WinLoseLevelManager(true, 3) : own->WinLoseLevelManager(false);
        else
            FAIL() << "no result manager";
        bool heard = false;
        for (int frame = 0; frame < 60 && !heard; ++frame) {
            driver.Frame();
            heard = Playing(c.clip);
        }
        EXPECT_TRUE(heard);
        bundle->Unload(false);
    }
    UIHandlerState::isSoundOn = true;
}

}  // namespace
}  // namespace rubo
