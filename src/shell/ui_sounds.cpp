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

void UI_Sounds::OnEnable() {
    active_ = this;
    engine::Button::SetClickFeedback([](engine::Button&) {
        if (UI_Sounds* sounds = active_.get()) Play_Effect(sounds->clickClip);
    });
}

void UI_Sounds::OnDisable() {
    if (active_.get() != this) return;
    active_ = nullptr;
    engine::Button::SetClickFeedback(nullptr);
}

void UI_Sounds::Play_Effect(const engine::AudioClipPtr& clip) {
    UI_Sounds* sounds = active_.get();
    if (!sounds || !clip || !UIHandlerState::isSoundOn || !sounds->effects) return;
    sounds->effects->PlayOneShot(clip);
}

void UI_Sounds::Say(const engine::AudioClipPtr& clip) {
    UI_Sounds* sounds = active_.get();
    if (!sounds || !clip || !UIHandlerState::isSoundOn || !sounds->voice) return;
    engine::AudioSource* v = sounds->voice.get();
    v->Stop();
    v->clip = clip;
    v->Play();
}

}  // namespace rubo
