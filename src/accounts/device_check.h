// Keeps an account on one device at a time: at scene start the device reads which device
// holds the account; a free account is claimed, an account held elsewhere shows the
// disconnect panel, whose button signs this device out. A device whose sign-in the backend no
// longer accepts is asked to sign in again (`Sign_In_Lost`).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"

namespace rubo {

class AlertPanel;

class AlertPanel_FB_Interactions : public engine::Behaviour {
public:
    struct Pending {
        std::atomic<bool> isTaskFailed{false};
        std::atomic<bool> isTaskCompleted{false};
        std::atomic<bool> isTaskLahouLahou{false};
        std::atomic<bool> recordExists{false};
        std::atomic<bool> isSignInLost{false};
        std::string cloudDeviceID;  // written before isTaskCompleted
    };

    engine::Ref<AlertPanel> alertPanel;
    std::shared_ptr<Pending> pending = std::make_shared<Pending>();
    std::string cloudDeviceID;

    void Start() override;
    void Update() override;
    // The disconnect panel's button.
    void Disconnect_Btn();

private:
    std::string checkedAccountID_;
};

}  // namespace rubo
