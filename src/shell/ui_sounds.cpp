/*
 * Plays interface effects and spoken lines through one active UI_Sounds object that the static
 * functions look up. Enabling an object makes it the active one and hooks button clicks; with none
 * active, the static calls do nothing. Effects and voice have separate sources, so a click never
 * cuts off a spoken line. Lines that must wait sit in a queue, which Update empties one by one as
 * the voice falls silent.
 */
#include "shell/ui_sounds.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/selectable.h"
#include "shell/sounds.h"
#include "shell/ui_handler_state.h"

namespace rubo {

UI_Sounds* Create_UI_Sounds() {
    engine::GameObject* go = engine::GameObject::Create("UISounds");
    auto* effects = go->AddComponent<engine::AudioSource>();
    auto* voice = go->AddComponent<engine::AudioSource>();
    effects->playOnAwake = voice->playOnAwake = false;
    auto* sounds = go->AddComponent<UI_Sounds>();
    sounds->effects = effects;
    sounds->voice = voice;
    sounds->clickClip = LoadSound("click");
    return sounds;
}

// The callback looks up active_ at each click instead of holding this object, so a click after the
// object is gone finds null and stays silent.
void UI_Sounds::OnEnable() {
    active_ = this;
    engine::Button::SetClickFeedback([](engine::Button&) {
        if (UI_Sounds* sounds = active_.get()) Play_Effect(sounds->clickClip);
    });
}

void UI_Sounds::OnDisable() {
    // If another object was enabled before this one is disabled, active_ and the click hook
    // already belong to it and must stay.
    if (active_.get() != this) return;
    active_ = nullptr;
    engine::Button::SetClickFeedback(nullptr);
}

// The switch is read at each call, so turning sound off affects the next effect, not one already
// playing.
void UI_Sounds::Play_Effect(const engine::AudioClipPtr& clip) {
    UI_Sounds* sounds = active_.get();
    if (!sounds || !clip || !UIHandlerState::isSoundOn || !sounds->effects) return;
    sounds->effects->PlayOneShot(clip);
}

// Spoken lines are not switched off with the sound button (music and effects): a child who
// cannot read yet follows the instructions by ear.
void UI_Sounds::Say(const engine::AudioClipPtr& clip) {
    UI_Sounds* sounds = active_.get();
    if (!sounds || !clip || !sounds->voice) return;
    // Without this, Update would go on with the old queue once the new line ended.
    sounds->waiting_.clear();
    sounds->Speak(clip);
}

void UI_Sounds::Say_Next(const engine::AudioClipPtr& clip) {
    UI_Sounds* sounds = active_.get();
    if (!sounds || !clip || !sounds->voice) return;
    if (sounds->voice->isPlaying())
        sounds->waiting_.push_back(clip);
    else
        sounds->Speak(clip);
}

// Expects a valid voice source; each caller checks it first.
void UI_Sounds::Speak(const engine::AudioClipPtr& clip) {
    engine::AudioSource* v = voice.get();
    v->Stop();
    v->clip = clip;
    v->Play();
}

void UI_Sounds::Stop_Speaking() {
    UI_Sounds* sounds = active_.get();
    if (!sounds || !sounds->voice) return;
    sounds->waiting_.clear();
    sounds->voice->Stop();
}

// Reports the line being played; lines still waiting do not count.
bool UI_Sounds::IsSpeaking() {
    UI_Sounds* sounds = active_.get();
    return sounds && sounds->voice && sounds->voice->isPlaying();
}

void UI_Sounds::Update() {
    if (waiting_.empty() || !voice || voice->isPlaying()) return;
    // The pointer is copied before the erase, which would otherwise destroy the element it is read
    // from.
    engine::AudioClipPtr next = waiting_.front();
    waiting_.erase(waiting_.begin());
    Speak(next);
}

}  // namespace rubo
