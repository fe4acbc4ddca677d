// What every app scene begins with: the orientation setter as its first behaviour, the
// interface sounds (clicks, spoken instructions), the analytics trigger that reports the
// scene's load, and the main camera.
#pragma once

#include "platform/engine/application.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo::scenes {

engine::Camera* BeginScene(engine::ScreenOrientation orientation, engine::Color background);

// The menus' looping music ("Music"), at the volume of a screen without speech.
engine::AudioSource* AddMenuMusic();

// The ink of the app's labels.
inline constexpr engine::Color kLabelInk{0.16f, 0.2f, 0.33f, 1};
// A picture of the app's art by name.
std::shared_ptr<engine::Sprite> Pic(const std::string& name);
// A text that takes no taps (they reach what is behind it).
engine::Text* Label(engine::ui::Parent parent, const std::string& name, const std::string& text,
                    float size, engine::Vector2 pos, engine::Vector2 box,
                    engine::Color color = kLabelInk);

}  // namespace rubo::scenes
