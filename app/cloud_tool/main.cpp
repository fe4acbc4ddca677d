// rubo-cloud: the operator's tool for an embedded cloud folder.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/cloud/app.h"
#include "platform/cloud/embedded_backend.h"
#include "platform/cloud/storage.h"
#include "platform/engine/log.h"

namespace {

// Goes to stdout with exit status 0 when help is asked for, and to stderr with status 2 when the
// command line is not understood.
const char* kUsage = R"(usage: rubo-cloud [--cloud DIR] COMMAND [ARGS]
  init                     create the cloud folder (database, storage, kit key)
  bucket NAME              set the storage bucket name
  put FILE OBJECT          store FILE as OBJECT (a path in the bucket or gs://bucket/path)
  set PATH JSON            set the node PATH to the JSON value (null removes it)
  get PATH                 print the node PATH as JSON ("" or / for the root)
  version N                set "AppVersion" to the integer N
  ban ACCOUNT_ID           set "Accounts/ACCOUNT_ID" to "banned"
  outbox                   list the codes sent (time, number or e-mail, code)
DIR defaults to $RUBO_CLOUD or <user data home>/rubo-cloud.
)";

// The return value is the exit status: 1 means that a command was understood but failed, as
// distinct from the 2 of a usage error.
int Fail(const std::string& message) {
    std::fprintf(stderr, "rubo-cloud: %s\n", message.c_str());
    return 1;
}

// Drops the value of a successful outcome, so it suits commands that print nothing on success;
// `get` handles its outcome itself.
template <typename T>
int Report(const cloud::Outcome<T>& outcome) {
    if (!outcome.ok()) return Fail(outcome.error.message);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps engine log lines out of stderr, leaving it to this tool's own messages.
    engine::Debug::SetStderrEnabled(false);
    std::string folder = cloud::DefaultCloudFolder();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // Options may stand before or after the command. A --cloud at the very end has no folder
        // to take and is kept as an ordinary argument.
        if (std::strcmp(argv[i], "--cloud") == 0 && i + 1 < argc)
            folder = argv[++i];
        else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return std::fputs(kUsage, stdout), 0;
        else
            args.emplace_back(argv[i]);
    }
    if (args.empty()) return std::fputs(kUsage, stderr), 2;
    const std::string& cmd = args[0];
    // Counts the arguments after the command word. A wrong count makes the command's test false,
    // so "put FILE" without an object falls through to the usage text at the end.
    auto need = [&](size_t n) { return args.size() == n + 1; };

    cloud::EmbeddedSettings settings;
    settings.folder = folder;
    std::string error;
    // Opened before the command is looked at, so even an unknown command opens the folder first,
    // and `init` has nothing left to do but report.
    auto backend = cloud::EmbeddedBackend::Open(settings, &error);
    if (!backend) return Fail(error);

    if (cmd == "init" && need(0)) {
        std::printf("cloud folder %s ready (bucket %s)\n", folder.c_str(),
                    backend->StorageBucket().c_str());
        return 0;
    }
    if (cmd == "bucket" && need(1)) return Report(backend->SetStorageBucket(args[1]));
    if (cmd == "put" && need(2)) {
        // A plain object name goes into the configured bucket. A name containing "://" is parsed
        // as a storage address, which supplies bucket and path instead.
        std::string bucket = backend->StorageBucket(), path = args[2];
        if (args[2].find("://") != std::string::npos &&
            !cloud::ParseStorageUrl(args[2], bucket, path))
            return Fail("not a storage address: " + args[2]);
        return Report(backend->PutObject(bucket, path, args[1]));
    }
    if (cmd == "set" && need(2)) {
        // With exceptions switched off, a syntax error gives a discarded value, which is tested
        // before anything is stored.
        auto value = cloud::Json::parse(args[2], nullptr, false);
        if (value.is_discarded()) return Fail("not JSON: " + args[2]);
        return Report(backend->AdminSet(args[1], value));
    }
    if (cmd == "get" && need(1)) {
        auto value = backend->AdminRead(args[1]);
        if (!value.ok()) return Fail(value.error.message);
        std::cout << value.value->dump(2) << "\n";
        return 0;
    }
    if (cmd == "version" && need(1)) {
        try {
            // stoll stops at the first character that is not part of the number: "12abc" gives 12
            // with used = 2, and the comparison with the length 5 rejects it. That throw shares
            // the handler with stoll's own errors for text without digits and for values out of
            // range.
            size_t used = 0;
            long long v = std::stoll(args[1], &used);
            if (used != args[1].size()) throw std::invalid_argument("trailing text");
            return Report(backend->AdminSet("AppVersion", cloud::Json(v)));
        } catch (const std::exception&) {
            return Fail("not an integer: " + args[1]);
        }
    }
    if (cmd == "ban" && need(1)) return Report(backend->BanAccount(args[1]));
    if (cmd == "outbox" && need(0)) {
        // One line per code with tabs between the fields, in the order the backend returns them;
        // an empty outbox prints nothing and still succeeds.
        for (const auto& e : backend->Outbox())
            std::printf("%s\t%s\t%s\n", e.time.c_str(), e.phoneNumber.c_str(), e.code.c_str());
        return 0;
    }
    // Reached by an unknown command and by a known one with the wrong number of arguments.
    std::fputs(kUsage, stderr);
    return 2;
}
