/*
 * Converts statuses to and from text and passes a target's status changes to its handlers. A
 * target joins the tracker's list while enabled; SetStatus stores the new status first and then
 * notifies, allowing for handlers that change the list meanwhile.
 */
#include "platform/kits/ar/trackable.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/kits/ar/ar_tracker.h"

namespace kits::ar {

namespace {
// Indexed by the value of Status, so the order must match the enum.
constexpr std::array<std::string_view, 5> kNames = {"NO_POSE", "LIMITED", "DETECTED", "TRACKED",
                                                    "EXTENDED_TRACKED"};
}

std::string_view StatusName(Status status) {
    return kNames[static_cast<size_t>(status)];
}

std::optional<Status> ParseStatus(std::string_view text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '4')
        return static_cast<Status>(text[0] - '0');
    std::string upper;
    // "extended-tracked" becomes "EXTENDED_TRACKED". The cast to unsigned char is needed because
    // toupper is undefined for negative values.
    for (char c : text)
        upper += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < kNames.size(); ++i)
        if (upper == kNames[i]) return static_cast<Status>(i);
    return std::nullopt;
}

bool IsFound(Status status) {
    return status == Status::DETECTED || status == Status::TRACKED ||
           status == Status::EXTENDED_TRACKED;
}

TrackableBehaviour::~TrackableBehaviour() {
    // Keeps the tracker's raw pointer from outliving the target, even if OnDisable did not run.
    ArTracker::Forget(this);
}

void TrackableBehaviour::RegisterTrackableEventHandler(ITrackableEventHandler* handler) {
    if (!handler) return;
    for (const Handler& h : handlers_)
        if (h.handler == handler) return;
    auto* behaviour = dynamic_cast<engine::Behaviour*>(handler);
    // The flag tells a destroyed behaviour from a handler that never was one; `owner` is null in
    // both cases.
    handlers_.push_back({handler, engine::Ref<engine::Behaviour>(behaviour), behaviour != nullptr});
}

bool TrackableBehaviour::UnregisterTrackableEventHandler(ITrackableEventHandler* handler) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Handler& h) { return h.handler == handler; });
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
    return true;
}

void TrackableBehaviour::SetStatus(Status status) {
    if (status == status_) return;
    const Status previous = status_;
    // Stored before the calls, so a handler that reads CurrentStatus() gets the new value.
    status_ = status;
    // Drop handlers whose behaviour is gone before calling anyone; a handler may unregister
    // itself or others while it runs, so the list is copied.
    std::erase_if(handlers_, [](const Handler& h) { return h.ownedByBehaviour && !h.owner; });
    const std::vector<Handler> calling = handlers_;
    for (const Handler& h : calling) {
        // Checked again for each call, since an earlier handler may have destroyed this one's
        // behaviour.
        if (h.ownedByBehaviour && !h.owner) continue;
        const bool stillRegistered =
            std::any_of(handlers_.begin(), handlers_.end(),
                        [&](const Handler& other) { return other.handler == h.handler; });
        if (stillRegistered) h.handler->OnTrackableStateChanged(previous, status);
    }
}

void TrackableBehaviour::OnEnable() {
    ArTracker::Add(this);
}

void TrackableBehaviour::OnDisable() {
    ArTracker::Forget(this);
}

}  // namespace kits::ar
