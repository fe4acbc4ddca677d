// What every sample content scene shows: a landscape canvas with the item's title and a
// sentence saying what it is (both read from the open bundle's "Texts/title.txt" and
// "Texts/about.txt"), the bundle's "Sprites/cover.png", and a back button.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {

// Where content returns to: "4_Map_Scene" when it was started from the map
// ("Dlc_Is_Open_From_Map" not 0), else "1-Main_Menu".
std::string Content_Return_Scene();

// The back button's behaviour (also the device's back key).
class Content_Back_Handler : public engine::Behaviour {
public:
    void Update() override;
    void BackBtn();

private:
    bool leaving_ = false;
};

struct ContentFrame {
    std::shared_ptr<engine::AssetBundle> bundle;  // empty when no open bundle lists the scene
    engine::Canvas* canvas = nullptr;
    engine::Text* title = nullptr;
    engine::Text* about = nullptr;
    engine::Image* cover = nullptr;
    engine::Button* back = nullptr;
};

ContentFrame Build_Content_Frame(engine::Scene& scene);

// A picture entry of the bundle, or empty (logged) when missing or not a picture.
std::shared_ptr<engine::Sprite> Load_Bundle_Sprite(const engine::AssetBundle* bundle,
                                                   const std::string& entry);
std::string Load_Bundle_Text(const engine::AssetBundle* bundle, const std::string& entry);
// A sound entry of the bundle ("Sounds/instruction.ogg", named so), or null (logged) when
// missing or not a sound.
engine::AudioClipPtr Load_Bundle_Sound(const engine::AssetBundle* bundle, const std::string& entry);

}  // namespace rubo
