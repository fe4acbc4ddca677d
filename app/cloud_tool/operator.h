// What the operator tool does, against an embedded cloud folder or a cloud service.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/cloud/embedded_backend.h"

namespace cloud_tool {

class Operator {
public:
    virtual ~Operator() = default;
    virtual std::string Bucket() = 0;
    virtual cloud::Outcome<cloud::Done> SetBucket(const std::string& bucket) = 0;
    virtual cloud::Outcome<cloud::Done> Put(const std::string& bucket, const std::string& path,
                                            const std::string& localFile) = 0;
    virtual cloud::Outcome<cloud::Done> Set(const std::string& path, const cloud::Json& v) = 0;
    virtual cloud::Outcome<cloud::Json> Get(const std::string& path) = 0;
    virtual cloud::Outcome<cloud::Done> Ban(const std::string& account) = 0;
    virtual cloud::Outcome<std::vector<cloud::OutboxEntry>> Outbox() = 0;
    // The identity kits' signing key (32 bytes).
    virtual cloud::Outcome<std::string> KitKey() = 0;
};

std::unique_ptr<Operator> EmbeddedOperator(std::shared_ptr<cloud::EmbeddedBackend> backend);
// `storageFolder` is where `put` writes (the service's --storage); empty: `put` is refused.
std::unique_ptr<Operator> ServiceOperator(const std::string& url, const std::string& token,
                                          const std::string& storageFolder);

// The operator token: $RUBO_OPERATOR_TOKEN, else the first line of $RUBO_OPERATOR_TOKEN_FILE.
std::string OperatorTokenSetting();

}  // namespace cloud_tool
