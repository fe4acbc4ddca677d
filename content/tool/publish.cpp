/*
 * Uploads a built catalog and supplies the operator that does so by running an external tool.
 * Publish drives an abstract operator step by step: start, bucket, files, lists, then the version.
 * CloudToolOperator turns each step into one run of the tool, and its Run method forks the child,
 * collects its standard output and turns a bad exit status into the error text. No state is kept
 * between runs except the tool path and the folder, which go into each command line.
 */
#include "content/tool/publish.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/engine/application.h"

namespace content_tool {

// Also limits the length to 222 characters. "rubo-media.1" passes; "Rubo" (upper case), "a..b",
// ".a" and the empty name do not.
bool IsSafeBucketName(const std::string& bucket) {
    return !bucket.empty() && bucket.size() <= 222 && bucket.front() != '.' &&
           bucket.find("..") == std::string::npos &&
           bucket.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_.") == std::string::npos;
}

// Stops at the first failing step and passes on the operator's error; steps already done are not
// undone.
bool Publish(const Catalog& catalog, const std::vector<StagedFile>& files, CloudOperator& cloud,
             const PublishOptions& options, std::string& error) {
    if (!cloud.Init(error)) return false;
    if (!options.bucket.empty()) {
        if (!IsSafeBucketName(options.bucket)) {
            error = "unsafe bucket name \"" + options.bucket + "\"";
            return false;
        }
        if (!cloud.SetBucket(options.bucket, error)) return false;
    }
    for (const auto& f : files)
        if (!cloud.Put(f.localPath, options.bucket, f.storagePath, error)) return false;
    // The catalog text is parsed back so that each of the three lists can be written as a node of
    // its own.
    auto lists = nlohmann::json::parse(CatalogJson(catalog));
    for (const char* node : {"Games", "Stories", "Videos"})
        if (!cloud.Set(node, lists[node].dump(), error)) return false;
    auto version = cloud.Get("AppVersion", error);
    if (!version) return false;
    // Parsing without exceptions gives a discarded value for malformed text. That case and "null"
    // both lead to the initial version being written; a readable version is left as it is.
    auto parsed = nlohmann::json::parse(*version, nullptr, false);
    if (parsed.is_discarded() || parsed.is_null())
        return cloud.Set("AppVersion", std::to_string(kInitialAppVersion), error);
    return true;
}

bool CloudToolOperator::Run(const std::vector<std::string>& args, std::string* out,
                            std::string& error) {
    // Owns the strings that argv points into, so it must not change or go away before execv. The
    // tool path comes first as the program's own name, and the list must end with a null pointer.
    std::vector<std::string> all = {tool_, "--cloud", folder_};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    // In the child, standard output becomes the pipe's write end and both original descriptors are
    // closed. execv returns only on failure; _exit then leaves without running the exit handlers
    // or flushing the buffers copied from the parent.
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(tool_.c_str(), argv.data());
        _exit(127);
    }
    // The parent must drop its write end, or the read loop below would never see the end of the
    // output.
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    // Reads to the end before waiting: a child with more output than the pipe holds would block in
    // its write and never exit. An interrupted read is tried again.
    for (;;) {
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status and is reported as -1. args must not be empty,
    // since its first entry names the failed operation.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        error = tool_ + " " + args.front() + " failed (exit status " + std::to_string(code) +
                (code == 127 ? ", tool not found" : "") + ")";
        return false;
    }
    if (out) *out = output;
    return true;
}

bool CloudToolOperator::Init(std::string& error) {
    return Run({"init"}, nullptr, error);
}

bool CloudToolOperator::SetBucket(const std::string& bucket, std::string& error) {
    return Run({"bucket", bucket}, nullptr, error);
}

bool CloudToolOperator::Put(const std::string& localFile, const std::string& bucket,
                            const std::string& path, std::string& error) {
    return Run({"put", localFile, bucket.empty() ? path : "gs://" + bucket + "/" + path}, nullptr,
               error);
}

bool CloudToolOperator::Set(const std::string& node, const std::string& json, std::string& error) {
    return Run({"set", node, json}, nullptr, error);
}

std::optional<std::string> CloudToolOperator::Get(const std::string& node, std::string& error) {
    std::string out;
    if (!Run({"get", node}, &out, error)) return std::nullopt;
    return out;
}

std::string DefaultCloudFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("RUBO_CLOUD"); env && *env) return env;
    return (std::filesystem::path(engine::Application::DefaultDataHome()) / "rubo-cloud").string();
}

}  // namespace content_tool
