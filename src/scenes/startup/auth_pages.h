// The pages of the sign-in scene's wizard, each built onto the wizard and its providers.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ui/ui_builders.h"

namespace rubo {
class Account;
class AlertPanel;
class Apple_Authentication;
class Authentication_UI_Interaction;
class Authentification_Handler;
class Facebook_Authentication;
class Gmail_Authentication;
class Phone_Authentication;
}  // namespace rubo

namespace rubo::scenes::auth {

struct SignInProviders {
    Gmail_Authentication* google = nullptr;
    Facebook_Authentication* facebook = nullptr;
    Apple_Authentication* apple = nullptr;
    Authentification_Handler* email = nullptr;
    Phone_Authentication* phone = nullptr;
};

engine::GameObject* BuildWelcomePage(engine::ui::Parent parent, Authentication_UI_Interaction* w);
// The sign-in page: phone number with country choice and keypad, the code overlay, the
// providers' buttons and the e-mail screens.
engine::GameObject* BuildSignInPage(engine::ui::Parent parent, Authentication_UI_Interaction* w,
                                    const SignInProviders& providers);
engine::GameObject* BuildParentPage(engine::ui::Parent parent, Authentication_UI_Interaction* w);
engine::GameObject* BuildChildPage(engine::ui::Parent parent, Authentication_UI_Interaction* w);
engine::GameObject* BuildChildNextPage(engine::ui::Parent parent, Authentication_UI_Interaction* w);
engine::GameObject* BuildMascotPage(engine::ui::Parent parent, Authentication_UI_Interaction* w);
engine::GameObject* BuildEndPage(engine::ui::Parent parent, Authentication_UI_Interaction* w);

}  // namespace rubo::scenes::auth
