/*
 * Gathers the choices that scene builders share, so that a builder gets its camera, music,
 * pictures and captions from one call apiece.
 */
#include "scenes/templates/scene_basics.h"

#include "platform/engine/assets/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/services/scene_setup.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo::scenes {

engine::Camera* BeginScene(engine::ScreenOrientation orientation, engine::Color background) {
    return Begin_Scene(orientation, background).camera;
}

engine::AudioSource* AddMenuMusic() {
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>(
        LoadSound("music_loop"), true);
    // This is 0.5, against 0.1 for MUSIC_VOLUME_DOWN; the source is returned so that a builder can
    // pass it on, as BuildTutorial takes it.
    music->volume = Constants::MUSIC_VOLUME_UP;
    return music;
}

std::shared_ptr<engine::Sprite> Pic(const std::string& name) {
    return engine::Assets::LoadSprite(name);
}

engine::Text* Label(engine::ui::Parent parent, const std::string& name, const std::string& text,
                    float size, engine::Vector2 pos, engine::Vector2 box, engine::Color color) {
    engine::Text* t = engine::ui::MakeText(parent, name, text, size, pos, box, color);
    // Switched off after MakeText, so a caption that must catch taps needs it set again on the
    // returned text.
    t->raycastTarget = false;
    return t;
}

}  // namespace rubo::scenes
