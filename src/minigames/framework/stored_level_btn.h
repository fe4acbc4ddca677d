// A level button of the games whose results carry no game name (letter tracing, memory
// cards): enabled for level 0, for a level with a stored result (showing its stars) and for
// the level after one with a stored result; otherwise tinted and disabled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Stored_Level_Btn : public engine::Behaviour {
public:
    int32_t levelIndex = 0;
    engine::Color disabeldColor{0.55f, 0.58f, 0.62f, 1};
    std::vector<engine::Ref<engine::GameObject>> starsOwned;
    engine::Ref<engine::GameObject> starsPanel;
    engine::Ref<engine::Image> myImg;
    engine::Ref<engine::Button> myBtn;
    std::string gameDataKey = "game_data_level";

    // Evaluated once its scene has placed and wired it.
    void Start() override { LoadStats(); }
    void LoadStats();
    // Starts the button's level.
    virtual void PlayLevel() = 0;

    // The stored stars of `level` under `gameDataKey`, or -1 when none is stored.
    static int StoredStars(const std::string& gameDataKey, int level);
    static bool IsEnabled(const std::string& gameDataKey, int level);
};

}  // namespace rubo
