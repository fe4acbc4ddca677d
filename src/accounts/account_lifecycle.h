// What the account controller needs of the registration wizard of the sign-in scene.
#pragma once

namespace rubo {

class IRegistrationWizard {
public:
    virtual ~IRegistrationWizard() = default;
    virtual void PreviousBtn() = 0;
    virtual void NextBtn() = 0;
    virtual void VerifyPhoneNumber() = 0;
    virtual void SetPhoneNumberExisting(bool existing) = 0;
    // Hides every wizard page and the phone verification page.
    virtual void HidePages() = 0;
};

}  // namespace rubo
