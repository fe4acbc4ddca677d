// The slide-answer activity: the child drags one of several options into the drop area, where
// it snaps when let go close enough, and confirms; the option in the area wins or loses. Also
// the eyebrows stage of the face challenge, whose host judges the answer as soon as the confirm
// button takes presses.
#pragma once

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/selectable.h"

namespace rubo {

class Quiz_Game_Manager;
class SlideAnswer_Game_Suggestion;

class SldieAnswer_MasterClass : public engine::Behaviour {
public:
    static constexpr float MIN_DISTANCE_TO_SNAP = 2.5f;  // world units

    engine::Ref<Quiz_Game_Manager> gameManager;  // none when a game other than a quiz hosts it
    engine::Ref<engine::Transform> dropAreaTransform;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<SlideAnswer_Game_Suggestion> sliderGameSugg;  // the option in the drop area
    bool isFilled = false;

    void Start() override;
    // An option let go: it snaps into the area when the area is empty (or already holds this
    // very option) and it lies within MIN_DISTANCE_TO_SNAP of it; else it goes back home and,
    // if it was the one filling the area, the area is empty again.
    void Snap_Drop_Area_Behaviour(SlideAnswer_Game_Suggestion& option);
    void Confirm_Btn();
};

class SlideAnswer_Game_Suggestion : public engine::Behaviour,
                                    public engine::IPointerDownHandler,
                                    public engine::IPointerUpHandler {
public:
    engine::Ref<SldieAnswer_MasterClass> slideAnswerMasterClass;
    bool isRightAnswer = false;
    engine::Vector2 initPos;
    bool isHolding = false;
    bool isSnapped = false;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr myAnswerClip;

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void Listen_To_Answer_Btn();
    // Where the option stands, in its board's units.
    engine::Vector2 Position() const;
    void Move_To(engine::Vector2 position);
};

}  // namespace rubo
