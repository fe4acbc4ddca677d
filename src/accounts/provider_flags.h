// The completion flags of a kit provider's backend sign-in. A completion on a worker thread
// stores the identity and sets one flag; the provider's next frame handles the first set flag
// once. The block is shared, so a completion after the scene ended writes into nothing gone.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/cloud/auth.h"
#include "platform/cloud/task.h"

namespace rubo {

class Account;
class AlertPanel;

struct ProviderFlags {
    std::atomic<bool> isTaskCanceled{false};
    std::atomic<bool> isTaskFaulted{false};
    std::atomic<bool> isLogInSuccess{false};
    std::string identity;  // written before isLogInSuccess is set
};

// Completion of a kit credential's backend sign-in (Facebook and Apple).
void OnKitSignInCompleted(const std::shared_ptr<ProviderFlags>& flags,
                          const cloud::Task<cloud::User>& task);

// Handles the first set flag: a cancel or failure hides loading and shows its panel; a success
// hides loading and hands the identity to the account check with `providerCode`.
void HandleKitSignInFlags(ProviderFlags& flags, AlertPanel* alertPanel, Account* account,
                          uint8_t providerCode);

// Texts of the provider failures.
inline const std::string kErrorTitle = "خطأ";
inline const std::string kConnectionLostMessage = "انقطعت الانترنت... حاول مرة أخرى";
inline const std::string kRegistrationProblemMessage = "مشكلة في تسجيل الحساب أعد مرة أخرى";

}  // namespace rubo
