// Picture targets of the AR tracking kit. A TrackableBehaviour stands for one printed picture
// on the object that carries the content placed on it: it has the target's name, its tracking
// status (the five statuses below) and the handlers that hear every change of status as
// (previous, new). The tracker (ar_tracker.h) sets the statuses on the main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace kits::ar {

enum class Status { NO_POSE = 0, LIMITED = 1, DETECTED = 2, TRACKED = 3, EXTENDED_TRACKED = 4 };

// "NO_POSE", "LIMITED", "DETECTED", "TRACKED", "EXTENDED_TRACKED".
std::string_view StatusName(Status status);
// A status from its name (any case, "-" or "_" between words) or its number 0 to 4.
std::optional<Status> ParseStatus(std::string_view text);
// Whether the target is seen (detected, tracked or extended tracked).
bool IsFound(Status status);

// What a behaviour implements to hear a target's status changes.
class ITrackableEventHandler {
public:
    virtual ~ITrackableEventHandler() = default;
    virtual void OnTrackableStateChanged(Status previousStatus, Status newStatus) = 0;
};

class TrackableBehaviour : public engine::Behaviour {
public:
    TrackableBehaviour() = default;
    explicit TrackableBehaviour(std::string name) : TrackableName(std::move(name)) {}
    // A copy is a fresh target of the same picture: no status, no handlers.
    TrackableBehaviour(const TrackableBehaviour& o)
        : Behaviour(o),
          TrackableName(o.TrackableName),
          pictureName(o.pictureName),
          printedSize(o.printedSize) {}
    ~TrackableBehaviour() override;

    // The target's name (as printed under its picture and used by `target NAME STATUS`).
    std::string TrackableName;
    // The printable picture of the target (an art asset name, such as "ar_target_farm").
    std::string pictureName;
    // Side of the printed picture in world units: the content placed on it is sized for it.
    float printedSize = 2.0f;

    Status CurrentStatus() const { return status_; }

    // A handler that is a behaviour is forgotten once it is destroyed, even when it never
    // unregistered.
    void RegisterTrackableEventHandler(ITrackableEventHandler* handler);
    bool UnregisterTrackableEventHandler(ITrackableEventHandler* handler);
    int handlerCount() const { return static_cast<int>(handlers_.size()); }

    // Sets the status; when it changes, every registered handler hears (previous, new), in
    // order of registration. Main thread.
    void SetStatus(Status status);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Handler {
        ITrackableEventHandler* handler;
        engine::Ref<engine::Behaviour> owner;  // set when the handler is a behaviour
        bool ownedByBehaviour;
    };
    Status status_ = Status::NO_POSE;
    std::vector<Handler> handlers_;
};

}  // namespace kits::ar
