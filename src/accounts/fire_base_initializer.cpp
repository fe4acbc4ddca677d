/*
 * Checks the backend's dependencies, subscribes to its authentication events and logs sign-ins and
 * sign-outs. The progress flags and the remembered user are static, so all instances share one
 * start. Initialize may be called repeatedly: calls made during or after a successful start return
 * early.
 */
#include "accounts/fire_base_initializer.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace rubo {

namespace {

const char* kDefaultAppName = "__DEFAULT__";

void EnsureResetOnEngineReset() {
    engine::Engine::Get().AddResetHook(&FireBase_Initializer::ResetStatics);
}

}  // namespace

void FireBase_Initializer::ResetStatics() {
    // Static state outlives the components; without this reset, a new run would take the backend
    // as started and skip its check and subscriptions.
    isInitialized = false;
    isStarting = false;
    userByAuth.clear();
}

void FireBase_Initializer::StartBackend(engine::Behaviour& caller) {
    auto* init = engine::GameObject::FindObjectOfType<FireBase_Initializer>(true);
    if (!init) init = caller.gameObject()->AddComponent<FireBase_Initializer>();
    init->Initialize();
}

void FireBase_Initializer::Initialize() {
    EnsureResetOnEngineReset();
    if (isInitialized || isStarting) return;
    isStarting = true;
    engine::Ref<FireBase_Initializer> self(this);
    cloud::App::CheckAndFixDependenciesAsync().ContinueWithOnMainThread([self](const auto& t) {
        isStarting = false;
        // A check that failed or was cancelled has no result to read, so it counts as unavailable.
        const cloud::DependencyStatus status =
            t.IsCompletedSuccessfully() ? t.Result() : cloud::DependencyStatus::UnavailableOther;
        if (auto* me = self.get()) me->dependencyStatus = status;
        if (status != cloud::DependencyStatus::Available) {
            engine::Debug::LogError(std::string("Could not resolve all dependencies: ") +
                                    cloud::DependencyStatusName(status));
            isInitialized = false;
            // Both flags are false here, so a later Initialize call can try again.
            return;
        }
        cloud::Auth& a = auth();
        a.AddStateChangedListener(&FireBase_Initializer::AuthStateChanged);
        a.AddIdTokenChangedListener(&FireBase_Initializer::IdTokenChanged);
        // Called once by hand to record a user who is already signed in.
        AuthStateChanged();
        isInitialized = true;
    });
}

void FireBase_Initializer::AuthStateChanged() {
    auto user = auth().CurrentUser();
    const std::string now = user ? user->userId() : "";
    std::string& remembered = userByAuth[kDefaultAppName];
    if (now == remembered) return;
    // `remembered` is a reference into the map, so the old id must be copied before it is
    // overwritten. With no user at first, "" equals the new entry's "" and nothing is logged.
    const std::string before = remembered;
    remembered = now;
    if (!user)
        engine::Debug::Log("Signed out " + before);
    else
        engine::Debug::Log("AuthStateChanged Signed in " + now);
}

void FireBase_Initializer::IdTokenChanged() {
    auto user = auth().CurrentUser();
    if (!user) return;
    user->TokenAsync(false).ContinueWith(
        [](const auto&) { engine::Debug::Log("identity token changed"); });
}

}  // namespace rubo
