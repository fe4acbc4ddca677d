// One avatar card of a child profile: the name and the head picture of the worn upper-body
// accessory on a coloured background.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/graphic.h"
#include "profile/sprite_resolver.h"

namespace rubo {

class User_Profile_Avatar : public engine::Behaviour {
public:
    engine::Ref<engine::Text> profileName;
    engine::Ref<engine::Image> avatarBGImg;
    engine::Ref<SpriteResolver> headSpriteResolver;

    void Set_Avatar_Parameters(const std::string& name, const std::string& surname,
                               const std::string& headAceesorySpriteName,
                               engine::Color avatarBGColor);
    void Set_Profile_Name(const std::string& name, const std::string& surname);
    void Set_Accessory_Img(const std::string& headAceesorySpriteName);
    void Set_Avatar_BG_Color(engine::Color color);
};

}  // namespace rubo
