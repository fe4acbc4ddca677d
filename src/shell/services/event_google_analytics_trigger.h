// Sends analytics events tagged with the current account id; at its start it reports that its
// scene was loaded.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

namespace rubo {

class Event_Google_Analytics_Trigger : public engine::Behaviour {
public:
    void Start() override;

    // Every event carries "event_param_userid" with the account id first (empty before any
    // sign-in), then at most the one parameter given.
    static void Trigger_Event(const std::string& eventName);
    static void Trigger_Event(const std::string& eventName, const std::string& paramName,
                              const std::string& paramValue);
    static void Trigger_Event(const std::string& eventName, const std::string& paramName,
                              int64_t paramValue);
};

}  // namespace rubo
