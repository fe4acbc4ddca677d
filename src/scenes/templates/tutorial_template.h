// The first-visit tutorial of a child-facing scene: a dark canvas ("TutorialCanvas") with the
// mascot beside a bubble of pages, each with its picture, its text (spoken as it shows) and the
// next button, driven by Tutorial_Handler.
#pragma once

#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "shell/ui/tutorial_handler.h"

namespace rubo::scenes {

struct TutorialPage {
    const char* picture;
    const char* text;
    const char* voice;  // the spoken clip of the text
    // The object the text names, left uncovered and pointed at while the page shows (a name
    // or a path from the scene's root, as GameObject::Find takes it); null for none.
    const char* target = nullptr;
};

// Builds the canvas (inactive) and the "TutorialHandler" object; `music` is lowered while it plays.
Tutorial_Handler* BuildTutorial(engine::AudioSource* music, const std::vector<TutorialPage>& pages);

}  // namespace rubo::scenes
