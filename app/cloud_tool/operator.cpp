/*
 * Gives the operator tool one set of actions over two targets: an embedded backend in this
 * process, or a cloud service reached through its admin requests. Embedded forwards to the backend
 * it shares, while Service turns a call into a named admin request and unpacks the JSON answer.
 * Put is the exception: against a service it works on the storage folder directly and sends no
 * request. OperatorTokenSetting reads the operator token from the environment.
 */
#include "operator.h"

#include <cstdlib>
#include <fstream>

#include "platform/cloud/http_backend.h"

namespace cloud_tool {

namespace {

using cloud::Done;
using cloud::Json;
using cloud::Outcome;

class Embedded : public Operator {
public:
    explicit Embedded(std::shared_ptr<cloud::EmbeddedBackend> b) : b_(std::move(b)) {}
    std::string Bucket() override { return b_->StorageBucket(); }
    Outcome<Done> SetBucket(const std::string& bucket) override {
        return b_->SetStorageBucket(bucket);
    }
    Outcome<Done> Put(const std::string& bucket, const std::string& path,
                      const std::string& localFile) override {
        return b_->PutObject(bucket, path, localFile);
    }
    Outcome<Done> Set(const std::string& path, const Json& v) override {
        return b_->AdminSet(path, v);
    }
    Outcome<Json> Get(const std::string& path) override { return b_->AdminRead(path); }
    Outcome<Done> Ban(const std::string& account) override { return b_->BanAccount(account); }
    Outcome<std::vector<cloud::OutboxEntry>> Outbox() override {
        // The backend hands over the list itself, so this wrapping never reports a failure; KitKey
        // does the same.
        return Outcome<std::vector<cloud::OutboxEntry>>::Ok(b_->Outbox());
    }
    Outcome<std::string> KitKey() override { return Outcome<std::string>::Ok(b_->kitKey()); }

private:
    std::shared_ptr<cloud::EmbeddedBackend> b_;
};

class Service : public Operator {
public:
    Service(const std::string& url, const std::string& token, std::string storage)
        : http_(url, token), storage_(std::move(storage)) {}
    std::string Bucket() override { return http_.StorageBucket(); }
    Outcome<Done> SetBucket(const std::string& bucket) override {
        return AsDone(http_.Admin("bucket", {{"bucket", bucket}}));
    }
    Outcome<Done> Put(const std::string& bucket, const std::string& path,
                      const std::string& localFile) override {
        // Put works on files, so the service's folder must be reachable from here; without one the
        // call fails before PutObjectFile is tried.
        if (storage_.empty())
            return Outcome<Done>::Fail(cloud::kErrorInvalidArgument,
                                       "put against a service needs --storage DIR (its folder)");
        return cloud::PutObjectFile(storage_, bucket, path, localFile);
    }
    Outcome<Done> Set(const std::string& path, const Json& v) override {
        return AsDone(http_.Admin("set", {{"path", path}, {"value", v}}));
    }
    Outcome<Json> Get(const std::string& path) override {
        auto r = http_.Admin("get", {{"path", path}});
        if (!r.ok()) return r;
        // An answer without "value" still counts as success and yields a null Json.
        return Outcome<Json>::Ok(r.value->value("value", Json()));
    }
    Outcome<Done> Ban(const std::string& account) override {
        return AsDone(http_.Admin("ban", {{"account", account}}));
    }
    Outcome<std::vector<cloud::OutboxEntry>> Outbox() override {
        using O = Outcome<std::vector<cloud::OutboxEntry>>;
        auto r = http_.Admin("outbox", Json::object());
        if (!r.ok()) return O::Fail(r.error);
        std::vector<cloud::OutboxEntry> out;
        // Entries that aren't arrays of exactly three strings are skipped without an error, so the
        // result can be shorter than the service's list.
        for (const auto& line : r.value->value("outbox", Json::array()))
            if (line.is_array() && line.size() == 3 && line[0].is_string() && line[1].is_string() &&
                line[2].is_string())
                out.push_back({line[0], line[1], line[2]});
        return O::Ok(out);
    }
    Outcome<std::string> KitKey() override {
        auto r = http_.Admin("kit_key", Json::object());
        if (!r.ok()) return Outcome<std::string>::Fail(r.error);
        std::string hex = r.value->value("key", "");
        std::string key;
        // Two hex digits make one byte: "1f" parses to 31 and becomes one char, so a 32-byte key
        // takes 64 digits. A missing "key" leaves hex empty, the loop adds nothing and the length
        // check below fails.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            key += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        if (key.size() != 32) return Outcome<std::string>::Fail(cloud::kErrorUnknown, "bad key");
        return Outcome<std::string>::Ok(key);
    }

private:
    // Drops the answer's body and keeps just the success or the error, for requests that change
    // something and return no data to the caller.
    static Outcome<cloud::Done> AsDone(const Outcome<Json>& r) {
        if (!r.ok()) return Outcome<cloud::Done>::Fail(r.error);
        return Outcome<cloud::Done>::Ok({});
    }
    cloud::HttpBackend http_;
    std::string storage_;
};

}  // namespace

std::unique_ptr<Operator> EmbeddedOperator(std::shared_ptr<cloud::EmbeddedBackend> backend) {
    return std::make_unique<Embedded>(std::move(backend));
}

std::unique_ptr<Operator> ServiceOperator(const std::string& url, const std::string& token,
                                          const std::string& storageFolder) {
    return std::make_unique<Service>(url, token, storageFolder);
}

std::string OperatorTokenSetting() {
    // A variable that is set but empty counts as unset, so an empty token still lets the file be
    // tried.
    if (const char* t = std::getenv("RUBO_OPERATOR_TOKEN"); t && *t) return t;
    if (const char* f = std::getenv("RUBO_OPERATOR_TOKEN_FILE"); f && *f) {
        std::ifstream in(f);
        std::string line;
        // getline drops the newline; a file that can't be opened leaves line empty, the same
        // result as no setting at all.
        std::getline(in, line);
        return line;
    }
    return "";
}

}  // namespace cloud_tool
