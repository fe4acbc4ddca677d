// Feedback messages to the cloud: the record of one message and where it is written.
//
// Messages live at "FeedBacks" / n / account id. The number n restarts at 0 with every run,
// so a message is written under the first n at or after the run's count whose node for this
// account is still absent: a later run never overwrites an earlier run's message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/cloud/backend.h"
#include "platform/cloud/task.h"

namespace rubo {

struct FeedBack_Message {
    std::string name;
    std::string phone;
    std::string text;
};

// { "FeedBack_Name", "FeedBack_Phone", "FeedBack_Text" }.
cloud::Json FeedBack_Record(const FeedBack_Message& message);

// Finds the first free number from `firstNumber` on for `accountID` and merges the message
// there. `done(ok, number)` runs on the main thread. Gives up (failure) after `maxProbes`
// numbers that are all taken.
void Send_FeedBack(const std::string& accountID, const FeedBack_Message& message,
                   uint32_t firstNumber, std::function<void(bool ok, uint32_t number)> done,
                   uint32_t maxProbes = 10000);

}  // namespace rubo
