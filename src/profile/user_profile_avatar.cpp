/*
 * Fills one profile card from values its caller passes in; it reads no account data itself.
 * Set_Avatar_Parameters runs the three setters, and each skips a part the card lacks.
 */
#include "profile/user_profile_avatar.h"

#include "shell/constants.h"

namespace rubo {

void User_Profile_Avatar::Set_Avatar_Parameters(const std::string& name, const std::string& surname,
                                                const std::string& headAceesorySpriteName,
                                                engine::Color avatarBGColor) {
    Set_Profile_Name(name, surname);
    Set_Accessory_Img(headAceesorySpriteName);
    Set_Avatar_BG_Color(avatarBGColor);
}

void User_Profile_Avatar::Set_Profile_Name(const std::string& name, const std::string& surname) {
    if (profileName) profileName->text = name + " " + surname;
}

// The argument is a label within the upper-accessory category, not a picture name: "3" selects
// upper_accessory_3, or the category's default picture if that one does not load.
void User_Profile_Avatar::Set_Accessory_Img(const std::string& headAceesorySpriteName) {
    if (headSpriteResolver)
        headSpriteResolver->SetCategoryAndLabel(Constants::UPPER_SPRITE_RESOLVER_CATEGORY,
                                                headAceesorySpriteName);
}

void User_Profile_Avatar::Set_Avatar_BG_Color(engine::Color color) {
    if (avatarBGImg) avatarBGImg->color = color;
}

}  // namespace rubo
