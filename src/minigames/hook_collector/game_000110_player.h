// The hook collector's hook: Game_000110_Player swings the rope about its pivot, throws the hook
// toward a tap on the field, reels in what it caught (slower for heavier things), keeps the
// dynamite and blows a caught thing up on the dynamite button. Game_000110_Hook is the hook's
// trigger: the first item or rock it touches on the way out is caught.
#pragma once

#include "minigames/hook_collector/game_000110_collectable.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/line_renderer.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Game_000110_GameManager;

class Game_000110_Player : public engine::Behaviour {
public:
    static constexpr uint8_t DYNAMITE_MAX_LENTGH = 4;

    engine::Ref<Game_000110_GameManager> gameMan;
    engine::Ref<engine::Transform> hookRotationCenterPosition;  // the rope's pivot
    engine::Ref<engine::Transform> hookPosition;                // the hook, a child of the pivot
    engine::Ref<engine::LineRenderer> myLine;
    engine::Ref<engine::Collider2D> hookCol;
    engine::Prefab Dynamite;  // an icon of the user interface
    engine::Ref<engine::Transform> DynamiteContainerTransform;
    engine::Ref<engine::Selectable> dynamiteBtn;  // pressable while a dynamite is held
    engine::Prefab rockBreakEffect, fireWorksEffect, explostionEffect;

    float grabSpeed = 10;
    float currentGrabSpeed = 10;
    float rotationSpeed = 50;
    int rotationSenseAxis = 1;
    uint8_t dynamiteCount = 1;
    bool isHooking = false;
    bool isPulling = false;
    engine::Ref<Game_000110_Collectable> pulledCollectable;
    engine::Vector2 hookInitPos;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Throws the hook toward the world point `p`: ignored during a throw and for a tap on the
    // pivot itself.
    void Hook(engine::Vector2 p);
    // The hook's trigger touched `c` on the way out.
    void Pull_Object(Game_000110_Collectable& c);
    // The caught thing is judged: an effect at the hook, the thing gone, a dynamite for a
    // right item while fewer than three are held, the reel speed back to normal.
    void Item_Correspondence_Behaviour(bool isRightElement);
    // The dynamite button: blows up what is being reeled in, while a dynamite is held.
    void Explode_Item();
    // Dynamite icons held (one less than dynamiteCount).
    int Dynamite_Held() const { return dynamiteCount - 1; }

private:
    engine::Routine Throw();
    void Show_Effect(const engine::Prefab& effect);
    void Lay_Out_Dynamite();
};

class Game_000110_Hook : public engine::Behaviour {
public:
    engine::Ref<Game_000110_Player> player;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace rubo
