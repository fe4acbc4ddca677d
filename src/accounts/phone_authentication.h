// The phone provider: asks the backend to text a code to the number, signs in with the code
// the parent typed, then fetches the existing account or moves the wizard on to register.
#pragma once

#include <string>

#include "platform/cloud/auth.h"
#include "platform/engine/component.h"

namespace rubo {

class Account;
class Authentication_UI_Interaction;

class Phone_Authentication : public engine::Behaviour {
public:
    engine::Ref<Authentication_UI_Interaction> authUIInteraction;
    engine::Ref<Account> accountMan;
    std::string phoneNumber;
    std::string phoneAuthVerificationId;
    bool isPhoneSuccessfllyVerified = false;

    void Awake() override;
    void Update() override;

    void VerifyPhoneNumber(const std::string& phoneNumber);
    void VerifyReceivedPhoneCode(const std::string& receivedCode);

    static inline const std::string kWrongCodeTitle = "الرمز خاطئ";
    static inline const std::string kWrongCodeMessage = "الرجاء التأكد من صحة الرمز";

private:
    void SignInWith(const cloud::Credential& credential);
    void WrongCode();
};

}  // namespace rubo
