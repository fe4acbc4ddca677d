// The sounds of a scene's user interface: a click for every button press and the voice of
// what a child is asked to do, both only while the sound switch is on.
#pragma once

#include <vector>

#include "platform/engine/audio/audio_source.h"

namespace rubo {

// One per scene, made among the scene's first objects; while enabled it is the scene's
// click sound and the one voice that speaks instructions and praise.
class UI_Sounds : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> effects, voice;
    engine::AudioClipPtr clickClip;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Plays an effect over whatever plays.
    static void Play_Effect(const engine::AudioClipPtr& clip);
    // Speaks a clip, cutting off the line spoken before (and dropping any waiting).
    static void Say(const engine::AudioClipPtr& clip);
    // Speaks a clip once the lines being spoken and waiting have ended.
    static void Say_Next(const engine::AudioClipPtr& clip);
    // Stops the line being spoken and drops those waiting.
    static void Stop_Speaking();
    // Whether the scene's voice is speaking a line now.
    static bool IsSpeaking();

private:
    void Speak(const engine::AudioClipPtr& clip);
    std::vector<engine::AudioClipPtr> waiting_;
    // A handle, so a scene torn down without disabling its objects leaves no dangling sound.
    static inline engine::Ref<UI_Sounds> active_;
};

// Makes the scene's UI_Sounds (object "UISounds") with the click sound.
UI_Sounds* Create_UI_Sounds();

// Speaks its clip each time its object is shown: a tutorial panel, an instruction line.
class Spoken_Instruction : public engine::Behaviour {
public:
    engine::AudioClipPtr clip;
    void OnEnable() override { UI_Sounds::Say(clip); }
};

}  // namespace rubo
