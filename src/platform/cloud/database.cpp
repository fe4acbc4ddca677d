/*
 * Maps slash paths onto a JSON tree and turns reads and writes of its nodes into tasks. A
 * reference holds the client and a normalized path; moving to a child or parent makes a new
 * reference without calling the backend. Reads and writes hand a step to Client::Submit, which
 * runs it on the client's queue with the current session token. A read yields a snapshot, a local
 * copy that is walked without further calls.
 */
#include "platform/cloud/database.h"

#include "platform/cloud/app.h"
#include "platform/cloud/client.h"
#include "platform/cloud/rules.h"

namespace cloud {

namespace {

// Drops empty segments: "/a//b/" gives the segments a and b, and an empty path gives none.
std::string Normalize(const std::string& path) {
    std::vector<std::string> segs;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) segs.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return JoinPath(segs);
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string DataSnapshot::valueText() const {
    if (value_.is_string()) return value_.get<std::string>();
    // A missing node and an empty string look the same here; exists() tells them apart.
    if (value_.is_null()) return "";
    return value_.dump();
}

DataSnapshot DataSnapshot::child(const std::string& path) const {
    std::string p = Normalize(path);
    const Json* node = &value_;
    size_t start = 0;
    static const Json kNull;
    while (start < p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string key = p.substr(start, end - start);
        // The contains() test must come first, since operator[] on a const object is undefined for
        // a missing key.
        if (node->is_object() && node->contains(key)) {
            node = &(*node)[key];
        } else if (node->is_array()) {
            size_t i = 0;
            try {
                i = std::stoul(key);
            } catch (...) {
                return DataSnapshot(LastSegment(p), nullptr);
            }
            // stoul reads "01" and "1x" as 1, but to_string gives "1", so neither finds an
            // element; "-1" wraps to a huge number and fails the size test.
            if (i >= node->size() || std::to_string(i) != key)
                return DataSnapshot(LastSegment(p), nullptr);
            node = &(*node)[i];
        } else {
            return DataSnapshot(LastSegment(p), nullptr);
        }
        start = end + 1;
    }
    return DataSnapshot(LastSegment(p), *node);
}

std::vector<DataSnapshot> DataSnapshot::children() const {
    std::vector<DataSnapshot> out;
    // Object members come in the text order of their keys, so "10" precedes "9"; list items take
    // their index as key.
    if (value_.is_object())
        for (auto& [k, v] : value_.items()) out.emplace_back(k, v);
    else if (value_.is_array())
        for (size_t i = 0; i < value_.size(); ++i) out.emplace_back(std::to_string(i), value_[i]);
    return out;
}

size_t DataSnapshot::childrenCount() const {
    // size() is 1 for a string or a number, hence the test for a container.
    return value_.is_object() || value_.is_array() ? value_.size() : 0;
}

Database& Database::DefaultInstance() {
    return App::DefaultInstance().database();
}

DatabaseReference::DatabaseReference(std::shared_ptr<Client> client, std::string path)
    : client_(std::move(client)), path_(Normalize(path)) {}

DatabaseReference DatabaseReference::Child(const std::string& path) const {
    return DatabaseReference(client_, path_ + "/" + path);
}

DatabaseReference DatabaseReference::Parent() const {
    size_t slash = path_.rfind('/');
    // The root is its own parent: "a/b" leads to "a", then to "", and stays there.
    return DatabaseReference(client_, slash == std::string::npos ? "" : path_.substr(0, slash));
}

std::string DatabaseReference::key() const {
    return LastSegment(path_);
}

Task<DataSnapshot> DatabaseReference::GetValueAsync() const {
    // The step runs later on the worker, so it captures a copy of the path instead of this
    // reference, which may be gone by then.
    std::string path = path_;
    return client_->Submit<DataSnapshot>([path](Backend& b, const std::string& s) {
        auto read = b.Read(s, path);
        if (!read.ok()) return Outcome<DataSnapshot>::Fail(std::move(read.error));
        return Outcome<DataSnapshot>::Ok(DataSnapshot(LastSegment(path), std::move(*read.value)));
    });
}

Task<Done> DatabaseReference::SetValueAsync(const Json& value) const {
    std::string path = path_;
    return client_->Submit<Done>(
        [path, value](Backend& b, const std::string& s) { return b.Set(s, path, value); });
}

Task<Done> DatabaseReference::UpdateChildrenAsync(const Json& children) const {
    std::string path = path_;
    return client_->Submit<Done>(
        [path, children](Backend& b, const std::string& s) { return b.Update(s, path, children); });
}

Task<Done> DatabaseReference::RemoveValueAsync() const {
    // Removal is a write of null, which is also how a missing node reads.
    return SetValueAsync(nullptr);
}

}  // namespace cloud
