#include "accounts/dropdown_country_phone_holder_handler.h"

#include "accounts/sign_in_rules.h"
#include "accounts/user_ip_info.h"
#include "platform/engine/game_object.h"

namespace rubo {

void DropDown_Country_Phone_Holder_Handler::Fetch_User_Ip_Info() {
    if (isAdded || !countryPhoneDropDown) return;
    ipInfo_ = engine::GameObject::FindObjectOfType<User_IP_Info>(true);
    if (!ipInfo_) return;
    // Set after the lookup object is found, so a call that finds none can be repeated later.
    isAdded = true;
    countryPhoneDropDown->AddOptions(std::vector<engine::Dropdown::OptionData>{{}});
    // The blank entry was appended last: with 4 options before, it gets index 4.
    addedIndex_ = static_cast<int>(countryPhoneDropDown->options.size()) - 1;
    // The lookup may still be under way: the entry follows it until it ends.
    waitingForLookup_ = !ipInfo_->isIpFetched && !ipInfo_->isWebRequestError;
    ShowLookedUpCountry();
    countryPhoneDropDown->SetValue(addedIndex_);
}

void DropDown_Country_Phone_Holder_Handler::ShowLookedUpCountry() {
    auto& option = countryPhoneDropDown->options[addedIndex_];
    option.text = DialCodeText(ipInfo_->Get_Country_Calling_Code());
    option.image = ipInfo_->Get_Country_Flag();
    countryPhoneDropDown->RefreshShownValue();
}

void DropDown_Country_Phone_Holder_Handler::Update() {
    if (!waitingForLookup_ || !ipInfo_ || !countryPhoneDropDown) return;
    if (ipInfo_->lookupRunning() && !ipInfo_->isIpFetched) return;
    waitingForLookup_ = false;
    // The bounds check covers an option list that was shortened while the lookup ran.
    if (addedIndex_ < static_cast<int>(countryPhoneDropDown->options.size())) ShowLookedUpCountry();
}

std::string DropDown_Country_Phone_Holder_Handler::getPhoneCodeHandler() const {
    return DialCodeFromCaption(captionText ? captionText->text : "");
}

}  // namespace rubo
