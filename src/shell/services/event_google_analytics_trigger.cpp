/*
 * Builds an analytics event and sends it without waiting for the result. Start and the
 * Trigger_Event overloads all end in Send, which adds the account id and logs a failed send;
 * nothing is retried here or reported to the caller.
 */
#include "shell/services/event_google_analytics_trigger.h"

#include <vector>

#include "accounts/account.h"
#include "platform/cloud/analytics.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "shell/constants.h"

namespace rubo {

namespace {
void Send(const std::string& eventName, std::vector<cloud::Parameter> params) {
    // The id is read at each send, not kept, so a later change of account shows in the next event.
    params.insert(params.begin(), cloud::Parameter(Event_Names::EVENT_PARAM_USERID,
                                                   Account::GetInstance().accountID));
    // eventName is captured by copy because the continuation may run after Send has returned and
    // the caller's string is gone.
    cloud::Analytics::DefaultInstance()
        .LogEvent(eventName, params)
        .ContinueWith([eventName](const auto& t) {
            if (!t.IsCompletedSuccessfully())
                engine::Debug::LogWarning("analytics: event " + eventName +
                                          " not sent: " + t.Error().message);
        });
}
}  // namespace

void Event_Google_Analytics_Trigger::Start() {
    Trigger_Event(Event_Names::SCENE_LOADED, Event_Names::EVENT_PARAM_SCENE_NAME,
                  engine::SceneManager::GetActiveScene().name());
}

void Event_Google_Analytics_Trigger::Trigger_Event(const std::string& eventName) {
    Send(eventName, {});
}

void Event_Google_Analytics_Trigger::Trigger_Event(const std::string& eventName,
                                                   const std::string& paramName,
                                                   const std::string& paramValue) {
    Send(eventName, {cloud::Parameter(paramName, paramValue)});
}

void Event_Google_Analytics_Trigger::Trigger_Event(const std::string& eventName,
                                                   const std::string& paramName,
                                                   int64_t paramValue) {
    Send(eventName, {cloud::Parameter(paramName, paramValue)});
}

}  // namespace rubo
