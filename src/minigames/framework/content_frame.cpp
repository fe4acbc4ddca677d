/*
 * Builds a content scene's frame from the open bundle that lists the scene, and takes the player
 * out of it again. Build_Content_Frame finds the bundle, hands it to the loaders for the picture
 * and texts, then wires the button to a handler placed on the canvas. The loaders take a null
 * bundle and return an empty result, so a scene without one still gets its canvas and back button.
 * The button and the Escape key both end in BackBtn.
 */
#include "minigames/framework/content_frame.h"

#include "platform/engine/assets/image_codec.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/services/event_google_analytics_trigger.h"
#include "shell/services/scene_setup.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;
using namespace engine::ui;

std::string Content_Return_Scene() {
    // The preference defaults to 0, so when it was never stored the player goes to the main menu.
    return PlayerPrefs::GetInt(Constants::DLC_IS_OPEN_FROM_MAP, 0) != 0
               ? Constants::SCENE_MAP_SCENE
               : Constants::SCENE_MAIN_MENU;
}

void Content_Back_Handler::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) BackBtn();
}

void Content_Back_Handler::BackBtn() {
    // A second tap while the load is under way would start a second load.
    if (leaving_) return;
    // Set before the coroutine starts and not cleared here, so one handler starts at most one
    // load.
    leaving_ = true;
    StartCoroutine(HeldActivationLoad(Content_Return_Scene()));
}

std::shared_ptr<Sprite> Load_Bundle_Sprite(const AssetBundle* bundle, const std::string& entry) {
    if (!bundle) return nullptr;
    auto bytes = bundle->LoadAsset(entry);
    if (!bytes) return nullptr;
    auto texture = TextureFromBytes(*bytes, entry);
    if (!texture) {
        Debug::LogWarning("bundle " + bundle->name() + ": " + entry + " is not a picture");
        return nullptr;
    }
    return Sprite::FromTexture(texture);
}

std::string Load_Bundle_Text(const AssetBundle* bundle, const std::string& entry) {
    if (!bundle) return {};
    // A missing entry becomes "", which callers cannot tell from an empty text.
    return bundle->LoadText(entry).value_or("");
}

AudioClipPtr Load_Bundle_Sound(const AssetBundle* bundle, const std::string& entry) {
    if (!bundle) return nullptr;
    auto bytes = bundle->LoadAsset(entry);
    // A missing entry and bytes that do not decode both leave the clip null, so one warning covers
    // the two.
    auto clip = bytes ? AudioClip::Decode(entry, *bytes) : nullptr;
    if (!clip) Debug::LogWarning("bundle " + bundle->name() + ": no sound " + entry);
    return clip;
}

ContentFrame Build_Content_Frame(Scene& scene) {
    Begin_Scene(ScreenOrientation::LandscapeLeft, Color{1.0f, 0.97f, 0.9f, 1.0f});
    ContentFrame f;
    f.bundle = AssetBundle::ForScenePath(scene.path());
    if (!f.bundle) Debug::LogError("no open bundle lists the scene " + scene.path());
    // The raw pointer stays valid because the frame holds the shared one.
    const AssetBundle* b = f.bundle.get();

    f.canvas = MakeCanvas("Canvas", {1920, 1080});
    MakePanel(f.canvas, "Background", Color{1.0f, 0.97f, 0.9f, 1.0f});
    f.cover = MakeImage(f.canvas, "Cover", Load_Bundle_Sprite(b, "Sprites/cover.png"), {-700, 380},
                        {220, 220});
    f.title = MakeText(f.canvas, "TitleTxt", Load_Bundle_Text(b, "Texts/title.txt"), 72, {0, 420},
                       {1100, 120});
    f.about = MakeText(f.canvas, "AboutTxt", Load_Bundle_Text(b, "Texts/about.txt"), 40, {0, 300},
                       {1300, 100});
    f.back = MakeButton(f.canvas, "BackBtn", "رجوع", {-780, 420}, {260, 110},
                        Color{1.0f, 0.55f, 0.0f, 1.0f}, 44);
    PlaceBackButton(f.back->gameObject()->rectTransform(), {260, 110});
    auto* handler = f.canvas->gameObject()->AddComponent<Content_Back_Handler>();
    f.back->onClick.AddPersistentListener(handler, &Content_Back_Handler::BackBtn);
    return f;
}

}  // namespace rubo
