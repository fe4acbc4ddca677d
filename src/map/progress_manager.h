// The controller of the level map: keeps the finished-levels list in step between the local
// store and the child's record, dims the chunks not reached, sends a new child to the
// introduction video, sets every node's state, scrolls the map to the child's place (until the
// first touch) and shows the end-of-path message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "map/map_rules.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class AlertPanel;
class Map_Element_Level;
class UIHandler;
class Video_Element_Level;

class Progress_Manager : public engine::Behaviour {
public:
    static inline const std::string END_TITLE = "أحسنت!";
    static inline const std::string END_MESSAGE =
        "لقد أكملت جميع المراحل. المزيد من الألعاب تجدونها في الواجهة الرّئيسيّة";
    static inline const std::string END_BUTTON = "المزيد";
    // Map units per second of the centring scroll; one map unit is `pixelsPerMapUnit` canvas
    // pixels.
    static constexpr float CENTRING_SPEED = 50;

    engine::Ref<UIHandler> uiHandler;
    engine::Ref<AlertPanel> alertPanel;
    std::vector<engine::Ref<Map_Element_Level>> firstLevels, lastLevels, allLevels;
    std::vector<engine::Ref<engine::Image>> mapChunksImg;
    engine::Color disabledMapColor{0.45f, 0.45f, 0.5f, 1};
    engine::Ref<Video_Element_Level> firstLevelFirstOpenMapVideoElement;
    engine::Ref<engine::Transform> mapContainerSlider;  // its parent is the visible window
    float pixelsPerMapUnit = 20;

    static inline std::string levelReached;
    static inline bool isFirstTimeLoadProfile = true;
    static inline uint8_t dictionnaryProgressReached = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void Last_Level_Behaviour_Btn();
    void Last_Level_Behaviour();

    int reachedLevelIndex() const { return reachedLevelIndex_; }
    int indexOfLastLevelReached() const { return indexOfLastLevelReached_; }
    bool isMapTouched() const { return isMapTouched_; }
    bool isCentring() const { return centring_; }

    static void ResetStatics();

private:
    void Get_Stored_Levels();
    // Merges the record's per-level stars with this device's stars keys, the higher winning;
    // true when the record changed.
    bool Sync_Level_Stars();
    void Levels_Sate();
    engine::Routine Center_Map_To_Last_Level();
    // The target's x from the centre of the visible window, in map units.
    float TargetX(const Map_Element_Level& target) const;
    Map_Layout Layout() const;

    uint8_t reachedMapChunk_ = 0;
    int reachedLevelIndex_ = 0;
    int indexOfLastLevelReached_ = 0;
    bool isMapTouched_ = false;
    bool centring_ = false;
    // The centring waits for the tutorial that plays over the map on a first visit.
    bool centringAfterTutorial_ = false;
    bool starsSaved_ = false;
    int32_t starsAtOpening_ = 0;
    static inline uint32_t syncedProfileLoad_ = 0;
};

}  // namespace rubo
