// The country choice of the phone sign-in page: adds the looked-up country (its dial code and
// flag) once, keeps it up to date until the lookup ends, and reads the chosen dial code.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

class User_IP_Info;

class DropDown_Country_Phone_Holder_Handler : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> countryPhoneDropDown;
    engine::Ref<engine::Text> captionText;
    bool isAdded = false;

    void Fetch_User_Ip_Info();
    std::string getPhoneCodeHandler() const;
    void Update() override;

private:
    void ShowLookedUpCountry();
    engine::Ref<User_IP_Info> ipInfo_;
    int addedIndex_ = -1;
    bool waitingForLookup_ = false;
};

}  // namespace rubo
