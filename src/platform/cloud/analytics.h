// Analytics events: a name and parameters with text or 64-bit integer values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cloud/backend.h"
#include "platform/cloud/task.h"

namespace cloud {

// A declaration is enough here, because the class only holds a shared_ptr to it.
struct Client;

struct Parameter {
    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    // v must point to a terminated string, as it is copied into a std::string at once.
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    // Gives a literal 0 an exact match; without it the int64_t and const char* constructors would
    // be equally good and the call ambiguous.
    Parameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    std::string name;
    std::variant<std::string, int64_t> value;
};

class Analytics {
public:
    explicit Analytics(std::shared_ptr<Client> client) : client_(std::move(client)) {}
    static Analytics& DefaultInstance();

    // The two shorter forms wrap their single pair in a one-element list and end up here.
    Task<Done> LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
    Task<Done> LogEvent(const std::string& name, const std::string& parameterName,
                        const std::string& value) {
        return LogEvent(name, {Parameter(parameterName, value)});
    }
    Task<Done> LogEvent(const std::string& name, const std::string& parameterName, int64_t value) {
        return LogEvent(name, {Parameter(parameterName, value)});
    }

private:
    std::shared_ptr<Client> client_;
};

}  // namespace cloud
