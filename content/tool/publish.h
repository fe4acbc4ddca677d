// Publishing a built catalog into an embedded cloud folder: every storage file under the
// bucket, then the nodes "Games", "Stories" and "Videos", then "AppVersion" when the cloud has
// none. Storage goes first so that the nodes never list an item whose files are missing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/tool/catalog.h"

namespace content_tool {

inline constexpr int kInitialAppVersion = 15;

// The operator operations publishing needs.
class CloudOperator {
public:
    virtual ~CloudOperator() = default;
    virtual bool Init(std::string& error) = 0;
    virtual bool SetBucket(const std::string& bucket, std::string& error) = 0;
    // Stores `localFile` at `path` of `bucket` (the cloud's configured bucket when empty).
    virtual bool Put(const std::string& localFile, const std::string& bucket,
                     const std::string& path, std::string& error) = 0;
    // `json` is a JSON value.
    virtual bool Set(const std::string& node, const std::string& json, std::string& error) = 0;
    // The node as JSON text ("null" when missing); nothing when the read failed.
    virtual std::optional<std::string> Get(const std::string& node, std::string& error) = 0;
};

// Bucket names become a folder of the cloud's storage: lower-case letters, digits, "-", "_"
// and "." (no "..", not starting with ".").
bool IsSafeBucketName(const std::string& bucket);

struct PublishOptions {
    std::string bucket;  // empty: the cloud's configured bucket
};

bool Publish(const Catalog& catalog, const std::vector<StagedFile>& files, CloudOperator& cloud,
             const PublishOptions& options, std::string& error);

// The operator tool of the cloud layer (rubo-cloud), run as a child process without a shell.
class CloudToolOperator : public CloudOperator {
public:
    CloudToolOperator(std::string toolPath, std::string cloudFolder)
        : tool_(std::move(toolPath)), folder_(std::move(cloudFolder)) {}

    bool Init(std::string& error) override;
    bool SetBucket(const std::string& bucket, std::string& error) override;
    bool Put(const std::string& localFile, const std::string& bucket, const std::string& path,
             std::string& error) override;
    bool Set(const std::string& node, const std::string& json, std::string& error) override;
    std::optional<std::string> Get(const std::string& node, std::string& error) override;

private:
    // Runs the tool with `args`; the exit status is 0 on success. Its output goes to `out`.
    bool Run(const std::vector<std::string>& args, std::string* out, std::string& error);
    std::string tool_;
    std::string folder_;
};

// The app's default cloud folder: $RUBO_CLOUD when set, else <user data home>/rubo-cloud.
std::string DefaultCloudFolder();

}  // namespace content_tool
