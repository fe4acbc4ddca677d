// Starts the cloud backend once per run and logs the changes of its signed-in user.
#pragma once

#include <map>
#include <string>

#include "platform/cloud/app.h"
#include "platform/cloud/auth.h"
#include "platform/engine/component.h"

namespace rubo {

class FireBase_Initializer : public engine::Behaviour {
public:
    // The backend's authentication instance, shared by the providers.
    static cloud::Auth& auth() { return cloud::Auth::DefaultInstance(); }
    static inline bool isInitialized = false;
    cloud::DependencyStatus dependencyStatus = cloud::DependencyStatus::UnavailableOther;

    // The start operation: checks the backend's dependencies once per run, then subscribes to
    // the sign-in changes. The Google and phone providers call it on creation.
    void Initialize();
    // Finds the scene's initializer (made on the caller's object when the scene has none) and
    // starts the backend.
    static void StartBackend(engine::Behaviour& caller);

    static void ResetStatics();

private:
    static void AuthStateChanged();
    static void IdTokenChanged();
    // Backend app name to the user id remembered there, for change detection.
    static inline std::map<std::string, std::string> userByAuth;
    static inline bool isStarting = false;
};

}  // namespace rubo
