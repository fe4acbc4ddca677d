/*
 * Sends events through the default app's client: parameters are converted to the backend's type,
 * then captured by value, so the submitted call doesn't depend on the caller's arguments.
 */
#include "platform/cloud/analytics.h"

#include "platform/cloud/app.h"
#include "platform/cloud/client.h"

namespace cloud {

Analytics& Analytics::DefaultInstance() {
    return App::DefaultInstance().analytics();
}

Task<Done> Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    std::vector<EventParameter> params;
    for (const auto& p : parameters) params.emplace_back(p.name, p.value);
    return client_->Submit<Done>([name, params](Backend& b, const std::string& session) {
        return b.LogEvent(session, name, params);
    });
}

}  // namespace cloud
