/*
 * Keeps one process-wide list of enabled targets, plus the chosen status source and the requested
 * camera index. Targets enter and leave the list through Add and Forget, and SetStatus passes a
 * status on to those with a matching name.
 */
#include "platform/kits/ar/ar_tracker.h"

#include <algorithm>

namespace kits::ar {

namespace {
// A function-local static exists from its first use, whatever order other files' statics are set
// up in.
std::vector<TrackableBehaviour*>& Live() {
    static std::vector<TrackableBehaviour*> targets;
    return targets;
}
Source gSource = Source::Scripted;
int gWebcam = -1;
}  // namespace

const std::vector<TrackableBehaviour*>& ArTracker::Targets() {
    return Live();
}

TrackableBehaviour* ArTracker::Find(const std::string& name) {
    for (TrackableBehaviour* t : Live())
        if (t->TrackableName == name) return t;
    return nullptr;
}

bool ArTracker::SetStatus(const std::string& name, Status status) {
    // Copied: a handler may enable or disable targets while it hears the change.
    const std::vector<TrackableBehaviour*> targets = Live();
    bool any = false;
    for (TrackableBehaviour* t : targets) {
        if (t->TrackableName != name) continue;
        // A handler run for an earlier target may have disabled or destroyed this one; the pointer
        // is looked up in the live list before it is dereferenced.
        if (std::find(Live().begin(), Live().end(), t) == Live().end()) continue;
        any = true;
        t->SetStatus(status);
    }
    return any;
}

std::string ArTracker::TargetNames() {
    std::string out;
    for (TrackableBehaviour* t : Live()) out += (out.empty() ? "" : ", ") + t->TrackableName;
    return out;
}

Source ArTracker::source() {
    return gSource;
}

void ArTracker::RequestWebcam(int cameraIndex) {
    gWebcam = cameraIndex;
}

int ArTracker::requestedWebcam() {
    return gWebcam;
}

void ArTracker::SetSource(Source source) {
    gSource = source;
}

void ArTracker::Add(TrackableBehaviour* target) {
    auto& live = Live();
    if (std::find(live.begin(), live.end(), target) == live.end()) live.push_back(target);
}

void ArTracker::Forget(TrackableBehaviour* target) {
    // Does nothing for an absent target, so OnDisable and the destructor may both call it.
    std::erase(Live(), target);
}

}  // namespace kits::ar
