// rubo-cloud: the operator's tool for an embedded cloud folder or a cloud service, and the
// cloud service itself (serve).
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "operator.h"
#include "platform/cloud/app.h"
#include "platform/cloud/embedded_backend.h"
#include "platform/cloud/http_backend.h"
#include "platform/cloud/storage.h"
#include "platform/cloud_service/service.h"
#include "platform/engine/log.h"

namespace {

// Runs one operator command per process and turns its result into an exit status: 0 for success, 1
// for a failed operation, 2 for a command line that matches no command. main reads the leading
// options first, because they decide what the command acts on. serve then branches off to run
// until a signal arrives, while the other commands share one Operator, backed by an embedded
// folder or a remote service. Results go to stdout and errors to stderr, so output can be piped.
const char* kUsage = R"(usage: rubo-cloud [--cloud DIR|URL] [--storage DIR] COMMAND [ARGS]
  init                     create the cloud folder (database, storage, kit key)
  bucket NAME              set the storage bucket name
  put FILE OBJECT          store FILE as OBJECT (a path in the bucket or gs://bucket/path)
  set PATH JSON            set the node PATH to the JSON value (null removes it)
  get PATH                 print the node PATH as JSON ("" or / for the root)
  version N                set "AppVersion" to the integer N
  ban ACCOUNT_ID           set "Accounts/ACCOUNT_ID" to "banned"
  outbox                   list the codes sent (time, number or e-mail, code)
  kit-key FILE             write the identity kits' signing key to FILE (owner only)
  serve --listen HOST:PORT --db postgresql://... --storage DIR
        [--connections N] [--threads N] [--trusted-proxy ADDR[,ADDR...]]
                           run the cloud service
DIR defaults to $RUBO_CLOUD or <user data home>/rubo-cloud. With --cloud http://HOST:PORT
the commands go to a cloud service, with the operator token of $RUBO_OPERATOR_TOKEN or the
file $RUBO_OPERATOR_TOKEN_FILE (the service reads the same setting); put then writes into the
service's storage folder, given by --storage (default $RUBO_STORAGE).
)";

int Fail(const std::string& message) {
    std::fprintf(stderr, "rubo-cloud: %s\n", message.c_str());
    return 1;
}

// Keeps only success or failure; a caller that needs the value, such as get, checks the outcome
// itself.
template <typename T>
int Report(const cloud::Outcome<T>& outcome) {
    if (!outcome.ok()) return Fail(outcome.error.message);
    return 0;
}

// The whole text must be a number: "12x" stops after 2 of 3 characters and is refused. Empty or
// out-of-range text makes stoll throw, which also gives false. out may already be changed when the
// result is false, so use it only on true.
bool ParseInt(const std::string& text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// args[0] is the word serve itself, so options start at index 1. storage is the value main already
// found; a --storage after serve replaces it.
int Serve(const std::vector<std::string>& args, const std::string& storage) {
    cloud::ServiceSettings s;
    s.backend.storageFolder = storage;
    std::string listen;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        long long n = 0;
        if (a == "--listen" && hasValue) {
            listen = args[++i];
        } else if (a == "--db" && hasValue) {
            s.backend.database = args[++i];
        } else if (a == "--storage" && hasValue) {
            s.backend.storageFolder = args[++i];
        } else if (a == "--trusted-proxy" && hasValue) {
            s.trustedProxy = args[++i];
        } else if ((a == "--connections" || a == "--threads") && hasValue &&
                   ParseInt(args[i + 1], n) && n >= 1 && n <= 1024) {
            (a == "--connections" ? s.connections : s.threads) = static_cast<int>(n);
            ++i;
        } else {
            // A count outside 1 to 1024 also ends here: "--threads 0" fails the range test above
            // and matches no other branch.
            return Fail("serve: unknown or incomplete option " + a);
        }
    }
    // The last colon splits the address, so a host that has colons itself stays whole:
    // "[::1]:8080" gives host "[::1]" and port 8080.
    size_t colon = listen.rfind(':');
    long long port = 0;
    if (colon == std::string::npos || !ParseInt(listen.substr(colon + 1), port) || port < 0 ||
        port > 65535)
        return Fail("serve: --listen HOST:PORT is needed");
    s.host = listen.substr(0, colon);
    s.port = static_cast<int>(port);
    if (s.backend.storageFolder.empty()) return Fail("serve: --storage DIR is needed");
    s.operatorToken = cloud_tool::OperatorTokenSetting();
    // Signals go to this thread alone (sigwait below); the service's threads inherit the mask.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // This must come before Start, since a thread takes its signal mask from the one that creates
    // it. A stop signal that arrives during startup stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::string error;
    auto service = cloud::Service::Start(s, &error);
    if (!service) return Fail(error);
    if (s.operatorToken.empty())
        std::fputs("rubo-cloud: operator calls are off (no operator token)\n", stderr);
    // Prints the port the service reports, not the requested one, because port 0 is accepted
    // above.
    std::printf("rubo-cloud serving on %s:%d\n", s.host.c_str(), service->port());
    // Stdout is buffered when it goes to a pipe or file, and the process now waits, so without the
    // flush a reader would not see this line until exit.
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stop, &sig);
    service->Stop();
    return 0;
}

bool WritePrivate(const std::string& file, const std::string& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    ::chmod(file.c_str(), 0600);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so the file is closed even after a short write. Its result counts too,
    // since buffered bytes may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetStderrEnabled(false);
    std::string folder = cloud::DefaultCloudFolder(), storage;
    // An empty variable counts as unset; a leading --storage read below overrides it.
    if (const char* env = std::getenv("RUBO_STORAGE"); env && *env) storage = env;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // --cloud and --storage are taken only before the command word. Later ones stay in args,
        // which is how serve gets its own --storage, whereas --help works in any position.
        if (args.empty() && std::strcmp(argv[i], "--cloud") == 0 && i + 1 < argc)
            folder = argv[++i];
        else if (args.empty() && std::strcmp(argv[i], "--storage") == 0 && i + 1 < argc)
            storage = argv[++i];
        else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return std::fputs(kUsage, stdout), 0;
        else
            args.emplace_back(argv[i]);
    }
    if (args.empty()) return std::fputs(kUsage, stderr), 2;
    const std::string& cmd = args[0];
    // Handled before an Operator is made, so serving neither opens the embedded folder nor
    // contacts another service.
    if (cmd == "serve") return Serve(args, storage);
    // The count must match exactly; a known command with too few or too many arguments falls
    // through to the usage text at the end.
    auto need = [&](size_t n) { return args.size() == n + 1; };

    std::unique_ptr<cloud_tool::Operator> op;
    if (cloud::IsServiceAddress(folder)) {
        op = cloud_tool::ServiceOperator(folder, cloud_tool::OperatorTokenSetting(), storage);
    } else {
        cloud::EmbeddedSettings settings;
        settings.folder = folder;
        std::string error;
        auto backend = cloud::EmbeddedBackend::Open(settings, &error);
        if (!backend) return Fail(error);
        op = cloud_tool::EmbeddedOperator(backend);
    }

    if (cmd == "init" && need(0)) {
        // The backend is already open here, so init only asks for the bucket name; an empty answer
        // means the cloud could not be reached.
        std::string bucket = op->Bucket();
        if (bucket.empty()) return Fail("cannot reach " + folder);
        std::printf("cloud %s ready (bucket %s)\n", folder.c_str(), bucket.c_str());
        return 0;
    }
    if (cmd == "bucket" && need(1)) return Report(op->SetBucket(args[1]));
    if (cmd == "put" && need(2)) {
        std::string bucket = op->Bucket(), path = args[2];
        if (args[2].find("://") != std::string::npos &&
            !cloud::ParseStorageUrl(args[2], bucket, path))
            return Fail("not a storage address: " + args[2]);
        // Checked after the address is parsed, because a full address supplies its own bucket even
        // when the lookup returned none.
        if (bucket.empty()) return Fail("cannot reach " + folder);
        return Report(op->Put(bucket, path, args[1]));
    }
    if (cmd == "set" && need(2)) {
        // With exceptions off, bad input gives a discarded value instead of a throw. A text needs
        // its JSON quotes, so a bare hello is refused, while null is valid and passes on as a
        // removal.
        auto value = cloud::Json::parse(args[2], nullptr, false);
        if (value.is_discarded()) return Fail("not JSON: " + args[2]);
        return Report(op->Set(args[1], value));
    }
    if (cmd == "get" && need(1)) {
        auto value = op->Get(args[1]);
        if (!value.ok()) return Fail(value.error.message);
        std::cout << value.value->dump(2) << "\n";
        return 0;
    }
    if (cmd == "version" && need(1)) {
        long long v = 0;
        if (!ParseInt(args[1], v)) return Fail("not an integer: " + args[1]);
        // Stored as a JSON number, not as text.
        return Report(op->Set("AppVersion", cloud::Json(v)));
    }
    if (cmd == "ban" && need(1)) return Report(op->Ban(args[1]));
    if (cmd == "outbox" && need(0)) {
        auto lines = op->Outbox();
        if (!lines.ok()) return Fail(lines.error.message);
        for (const auto& e : *lines.value)
            std::printf("%s\t%s\t%s\n", e.time.c_str(), e.phoneNumber.c_str(), e.code.c_str());
        return 0;
    }
    if (cmd == "kit-key" && need(1)) {
        auto key = op->KitKey();
        if (!key.ok()) return Fail(key.error.message);
        if (!WritePrivate(args[1], *key.value)) return Fail("cannot write " + args[1]);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
