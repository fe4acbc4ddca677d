// The cloud app: which backend the process talks to, and the services on it.
//
// The front end calls cloud::Configure(folder) once at start (its --cloud DIR option);
// everything else reaches the services through App::DefaultInstance() or the services' own
// DefaultInstance(). Tests create extra instances on one folder with App::Create.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "platform/cloud/task.h"

namespace cloud {

class Auth;
class Database;
class Storage;
class Analytics;
class Backend;
class EmbeddedBackend;
struct Client;

struct CloudOptions {
    // The embedded backend's folder, or http://HOST:PORT of a cloud service. Empty:
    // DefaultCloudFolder().
    std::string folder;
    // Password hashing cost; 0 keeps libsodium's interactive limits (tests lower them).
    unsigned long long pwhashOpsLimit = 0;
    size_t pwhashMemLimit = 0;
    // Milliseconds since the epoch for code expiry; the system clock when empty.
    std::function<int64_t()> clock;
    // How long a sign-in lasts (30 days unless set).
    int64_t sessionLifetimeMs = 30LL * 24 * 3600 * 1000;
    // The device or address the calls come from, for the attempt limits ("local": this
    // machine).
    std::string origin = "local";
};

// $RUBO_CLOUD when set, else <user data home>/rubo-cloud.
std::string DefaultCloudFolder();
void Configure(const std::string& folder);
void Configure(CloudOptions options);
const CloudOptions& CurrentOptions();

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

class App {
public:
    // Opened on first use from CurrentOptions(); the sign-in of this device is kept in the
    // data directory. Dropped on engine reset and on Configure, reopened on next use.
    static App& DefaultInstance();
    // An instance of its own; `sessionFile` keeps its sign-in across runs (empty: none).
    static std::shared_ptr<App> Create(CloudOptions options, std::string sessionFile = "");
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
    static void ResetDefaultInstance();

    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Task<DependencyStatus> CheckDependenciesAsync();
    // The configured storage bucket name ("" when the backend is unavailable).
    std::string storageBucket() const;
    const std::string& folder() const;

    Auth& auth();
    Database& database();
    Storage& storage();
    Analytics& analytics();
    // The embedded backend behind this app (null when it could not be opened).
    EmbeddedBackend* embedded() const;

    const std::shared_ptr<Client>& client() const { return client_; }

private:
    App(CloudOptions options, std::string sessionFile);
    std::shared_ptr<Client> client_;
    std::unique_ptr<Auth> auth_;
    std::unique_ptr<Database> database_;
    std::shared_future<std::string> bucket_;
    std::once_flag storageOnce_;
    std::unique_ptr<Storage> storage_;  // made on first use, once the bucket is known
    std::unique_ptr<Analytics> analytics_;
};

}  // namespace cloud
