/*
 * Builds a scene that sets one right-aligned text from its bundle over a white panel inside the
 * shared content frame, and registers that builder under the story's scene path so the scene can
 * be opened.
 */
#include "stories/sample/sample_story.h"

#include "minigames/framework/content_frame.h"

namespace rubo {

using namespace engine;
using namespace engine::ui;

void Build_Sample_Story(Scene& scene) {
    ContentFrame f = Build_Content_Frame(scene);
    MakeImage(f.canvas, "Page", Color{1, 1, 1, 1}, {0, -150}, {1500, 560});
    Text* page = MakeText(f.canvas, "PageTxt", Load_Bundle_Text(f.bundle.get(), "Texts/page1.txt"),
                          48, {0, -150}, {1400, 500});
    page->alignment = TextAlignment::Right;
    page->lineSpacing = 1.3f;
}

void RegisterSampleStoryScenes() {
    SceneManager::RegisterBundleScene({"", SAMPLE_STORY_SCENE_PATH, Build_Sample_Story, true});
}

}  // namespace rubo
