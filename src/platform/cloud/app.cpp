#include "platform/cloud/app.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>

#include "platform/cloud/analytics.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/client.h"
#include "platform/cloud/database.h"
#include "platform/cloud/embedded_backend.h"
#include "platform/cloud/http_backend.h"
#include "platform/cloud/storage.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"

namespace cloud {

namespace fs = std::filesystem;

namespace {

CloudOptions& Options() {
    static CloudOptions options;
    return options;
}

std::mutex& DefaultMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<App>& DefaultSlot() {
    static std::shared_ptr<App> app;
    return app;
}

}  // namespace

// Swaps user and token together under the lock, so a reader holding it can't see a mismatched
// pair. Token listeners are told on each call, state listeners only when the signed-in identity
// changes: the same userId with a new token reaches just the first group.
void Session::SetUser(std::optional<UserInfo> u, std::string tok) {
    bool changedUser;
    std::vector<std::function<void()>> notify;
    {
        std::lock_guard lock(mutex);
        changedUser =
            (user.has_value() != u.has_value()) || (user && u && user->userId != u->userId);
        user = std::move(u);
        token = std::move(tok);
        for (auto& [id, fn] : tokenListeners) notify.push_back(fn);
        if (changedUser)
            for (auto& [id, fn] : stateListeners) notify.push_back(fn);
    }
    // Persist takes the same mutex, so it runs after the block above has let go of it. The
    // listeners posted next are copies, so one removed in the meantime may still be called.
    Persist();
    for (auto& fn : notify) engine::MainThreadQueue::Post(fn);
}

void Session::Persist() {
    std::string tok, file;
    {
        std::lock_guard lock(mutex);
        tok = token;
        file = persistFile;
    }
    if (file.empty()) return;
    std::error_code ec;
    // No token means signed out, so the kept file is removed; one that is already missing is no
    // error, as ec isn't read.
    if (tok.empty()) {
        fs::remove(file, ec);
        return;
    }
    std::string error;
    if (!engine::File::WriteAllText(file, tok, &error, engine::FileAccess::Private))
        engine::Debug::LogError("cannot keep the session: " + error);
}

std::string DefaultCloudFolder() {
    if (const char* env = std::getenv("RUBO_CLOUD"); env && *env) return env;
    return (fs::path(engine::Application::DefaultDataHome()) / "rubo-cloud").string();
}

void Configure(const std::string& folder) {
    CloudOptions o = Options();
    o.folder = folder;
    Configure(std::move(o));
}

void Configure(CloudOptions options) {
    Options() = std::move(options);
    App::ResetDefaultInstance();
}

const CloudOptions& CurrentOptions() {
    return Options();
}

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

App::App(CloudOptions options, std::string sessionFile) : client_(std::make_shared<Client>()) {
    EmbeddedSettings s;
    s.folder = options.folder.empty() ? DefaultCloudFolder() : options.folder;
    s.pwhashOpsLimit = options.pwhashOpsLimit;
    s.pwhashMemLimit = options.pwhashMemLimit;
    s.clock = options.clock;
    s.sessionLifetimeMs = options.sessionLifetimeMs;
    s.origin = options.origin;
    client_->folder = s.folder;
    client_->session->persistFile = sessionFile;
    auto opened = std::make_shared<std::promise<void>>();
    auto resumed = std::make_shared<std::promise<void>>();
    auto bucket = std::make_shared<std::promise<std::string>>();
    client_->opened = opened->get_future().share();
    client_->session->resumed = resumed->get_future().share();
    bucket_ = bucket->get_future().share();
    // Opening runs first thing on the worker, so creating the app never waits for it: a
    // networked service may answer slowly or not at all, and an embedded folder's first
    // opening creates its database and key and makes them durable (several fsyncs). The
    // first to need the backend, the user or the bucket waits for that answer; calls queued
    // meanwhile run after it. No fault may leave anyone waiting for these answers for ever.
    Client* client = client_.get();  // the client drains its queue before it goes
    if (IsServiceAddress(s.folder)) InitHttpOnce();
    auto open = [client, s, sessionFile, opened, resumed, bucket] {
        try {
            if (IsServiceAddress(s.folder)) {
                client->backend = std::make_shared<HttpBackend>(
                    s.folder, "", s.origin == "local" ? std::string() : s.origin);
            } else {
                client->embedded = EmbeddedBackend::Open(s, &client->openError);
                client->backend = client->embedded;
            }
        } catch (const std::exception& e) {
            client->openError = e.what();
        } catch (...) {
            client->openError = "unknown error";
        }
        if (!client->backend) engine::Debug::LogError("cloud: " + client->openError);
        opened->set_value();
        auto be = client->backend;
        auto session = client->session;
        try {
            std::string token;
            if (be && !sessionFile.empty()) {
                std::ifstream in(sessionFile);
                std::getline(in, token);
            }
            auto user = be && !token.empty() ? be->ResumeSession(token) : Outcome<UserInfo>{};
            std::lock_guard lock(session->mutex);
            if (user.ok()) {
                session->user = *user.value;
                session->token = token;
            }
        } catch (...) {
        }
        resumed->set_value();
        std::string name;
        try {
            if (be) name = be->StorageBucket();
        } catch (...) {
        }
        bucket->set_value(name);
    };
    client_->queue->Post(std::move(open));
    auth_ = std::make_unique<Auth>(client_);
    database_ = std::make_unique<Database>(client_);
    analytics_ = std::make_unique<Analytics>(client_);
}

// Defaulted here, where the services held by unique_ptr are complete types; the header only
// declares them.
App::~App() = default;

std::shared_ptr<App> App::Create(CloudOptions options, std::string sessionFile) {
    return std::shared_ptr<App>(new App(std::move(options), std::move(sessionFile)));
}

App& App::DefaultInstance() {
    // Held while the app is opened, so threads racing for the first use get the same instance.
    std::lock_guard lock(DefaultMutex());
    auto& slot = DefaultSlot();
    if (!slot) {
        slot = Create(Options(), engine::Application::DataFile("cloud_session"));
        // A fresh engine (tests) gets a fresh app: its data folder may hold another device's
        // sign-in.
        engine::Engine::Get().AddResetHook(&App::ResetDefaultInstance);
    }
    return *slot;
}

void App::ResetDefaultInstance() {
    // Declared outside the locked block so that the app, if this was its last owner, is destroyed
    // after the mutex is released.
    std::shared_ptr<App> old;
    {
        std::lock_guard lock(DefaultMutex());
        old.swap(DefaultSlot());
    }
}

Task<DependencyStatus> App::CheckAndFixDependenciesAsync() {
    return DefaultInstance().CheckDependenciesAsync();
}

Task<DependencyStatus> App::CheckDependenciesAsync() {
    Task<DependencyStatus> task;
    client_->queue->Post([task, client = client_.get()]() mutable {
        if (!client->backend) {
            task.Complete(DependencyStatus::UnavailableOther);
            return;
        }
        client->backend->StorageBucket();
        task.Complete(DependencyStatus::Available);
    });
    return task;
}

std::string App::storageBucket() const {
    return bucket_.get();
}
const std::string& App::folder() const {
    return client_->folder;
}
Auth& App::auth() {
    return *auth_;
}
Database& App::database() {
    return *database_;
}
Storage& App::storage() {
    std::call_once(storageOnce_,
                   [this] { storage_ = std::make_unique<Storage>(client_, bucket_.get()); });
    return *storage_;
}
Analytics& App::analytics() {
    return *analytics_;
}
EmbeddedBackend* App::embedded() const {
    client_->WaitOpened();
    return client_->embedded.get();
}

}  // namespace cloud
