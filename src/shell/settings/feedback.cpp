/*
 * Sends a message by walking upwards through numbers until this account's node is absent.
 * Send_FeedBack fills a Probe; Next reads one node and, in its callback, writes, moves on to the
 * next number or gives up. The outcome reaches the caller through done, with the last number
 * tried.
 */
#include "shell/settings/feedback.h"

#include <memory>

#include "platform/cloud/database.h"
#include "platform/engine/log.h"
#include "shell/constants.h"

namespace rubo {

cloud::Json FeedBack_Record(const FeedBack_Message& message) {
    return cloud::Json::object({{"FeedBack_Name", message.name},
                                {"FeedBack_Phone", message.phone},
                                {"FeedBack_Text", message.text}});
}

namespace {

struct Probe : std::enable_shared_from_this<Probe> {
    std::string accountID;
    cloud::Json record;
    uint32_t number = 0;
    uint32_t last = 0;
    std::function<void(bool, uint32_t)> done;

    std::string Node() const { return Constants::FEEDBACK_CATEGORY + "/" + std::to_string(number); }

    void Next() {
        // The copy in the callback keeps the Probe alive: Send_FeedBack drops its own pointer on
        // return, when the read may still be running.
        auto self = shared_from_this();
        cloud::Database::DefaultInstance()
            .GetReference(Node() + "/" + accountID)
            .GetValueAsync()
            .ContinueWithOnMainThread([self](const auto& read) {
                // A failed read does not show whether the number is free, so the search stops here
                // instead of writing.
                if (!read.IsCompletedSuccessfully()) return self->done(false, self->number);
                if (!read.Result().exists()) return self->Write();
                if (self->number >= self->last) {
                    engine::Debug::LogError("feedback: no free message number for " +
                                            self->accountID);
                    return self->done(false, self->number);
                }
                ++self->number;
                self->Next();
            });
    }

    void Write() {
        auto self = shared_from_this();
        // Updating only the accountID child leaves other accounts' messages under the same number
        // in place.
        cloud::Database::DefaultInstance()
            .GetReference(Node())
            .UpdateChildrenAsync({{accountID, record}})
            .ContinueWithOnMainThread([self](const auto& write) {
                if (!write.IsCompletedSuccessfully())
                    engine::Debug::LogWarning("feedback: not sent: " + write.Error().message);
                self->done(write.IsCompletedSuccessfully(), self->number);
            });
    }
};

}  // namespace

void Send_FeedBack(const std::string& accountID, const FeedBack_Message& message,
                   uint32_t firstNumber, std::function<void(bool, uint32_t)> done,
                   uint32_t maxProbes) {
    auto probe = std::make_shared<Probe>();
    probe->accountID = accountID;
    probe->record = FeedBack_Record(message);
    probe->number = firstNumber;
    // last is inclusive: from 3 with 5 probes the numbers are 3 to 7. A maxProbes of 0 still tries
    // one number.
    probe->last = firstNumber + (maxProbes ? maxProbes - 1 : 0);
    probe->done = std::move(done);
    probe->Next();
}

}  // namespace rubo
