// The realtime database: references by slash path, read once, set, merge children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/cloud/backend.h"
#include "platform/cloud/task.h"

namespace cloud {

struct Client;

class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, Json value) : key_(std::move(key)), value_(std::move(value)) {}
    bool exists() const { return !value_.is_null(); }
    const std::string& key() const { return key_; }
    // Strings, numbers, booleans, maps and lists; null when the node does not exist.
    const Json& value() const { return value_; }
    // The value as text: strings as they are, other values as JSON.
    std::string valueText() const;
    bool hasChild(const std::string& path) const { return child(path).exists(); }
    DataSnapshot child(const std::string& path) const;
    std::vector<DataSnapshot> children() const;
    size_t childrenCount() const;

private:
    std::string key_;
    Json value_;
};

class DatabaseReference {
public:
    DatabaseReference() = default;
    DatabaseReference(std::shared_ptr<Client> client, std::string path);

    DatabaseReference Child(const std::string& path) const;
    DatabaseReference Parent() const;
    const std::string& path() const { return path_; }  // "" for the root
    std::string key() const;

    Task<DataSnapshot> GetValueAsync() const;
    Task<Done> SetValueAsync(const Json& value) const;
    // Each named child is replaced whole; other children stay.
    Task<Done> UpdateChildrenAsync(const Json& children) const;
    Task<Done> RemoveValueAsync() const;

private:
    std::shared_ptr<Client> client_;
    std::string path_;
};

class Database {
public:
    explicit Database(std::shared_ptr<Client> client) : client_(std::move(client)) {}
    static Database& DefaultInstance();
    DatabaseReference RootReference() const { return DatabaseReference(client_, ""); }
    DatabaseReference GetReference(const std::string& path) const {
        return DatabaseReference(client_, path);
    }

private:
    std::shared_ptr<Client> client_;
};

}  // namespace cloud
