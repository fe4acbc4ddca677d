// The country of the device's public internet address, its dial code and its flag picture,
// found through three web services (addresses in kits::WebServices()).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/texture.h"

namespace rubo {

struct IpApiData {
    std::string country_name = "Tunisia";
    std::string country_code;
    std::string country_calling_code = "+216";
};

// The record from the geolocation service's JSON answer: only the three fields, each taken
// when it is a short string (the dial code "+" and digits, the code two letters). Nothing for
// an answer that is not a JSON object.
std::optional<IpApiData> ParseIpApiAnswer(const std::string& json);

class User_IP_Info : public engine::Behaviour {
public:
    IpApiData ipApiData;
    std::shared_ptr<engine::Sprite> countryFlag;
    bool isIpFetched = false;
    bool isWebRequestError = false;

    // Answers larger than these are not read (outside input).
    static constexpr size_t kMaxAddressBytes = 256;
    static constexpr size_t kMaxAnswerBytes = 64 * 1024;
    static constexpr size_t kMaxFlagBytes = 512 * 1024;

    void Awake() override;
    // Runs the lookup (again after a failure).
    void Get_Info();
    bool lookupRunning() const { return running_; }

    const std::string& Get_Country_Name() const { return ipApiData.country_name; }
    const std::string& Get_Country_Calling_Code() const { return ipApiData.country_calling_code; }
    const std::shared_ptr<engine::Sprite>& Get_Country_Flag() const { return countryFlag; }

private:
    engine::Routine Lookup();
    bool running_ = false;
};

}  // namespace rubo
