// The AR tracking kit's tracker: the live picture targets of the scene and where their
// statuses come from.
//
// Two sources. Scripted (the default, and every test): statuses are set by the keyboard of
// the camera view (ar_camera_view.h), by the automation command `target NAME STATUS`, or by
// code through SetStatus. Webcam (desktop only, when the build has OpenCV and the front end
// asks for it): a camera feed whose frames are matched against the target pictures
// (webcam_tracker.h). Both report on the main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/kits/ar/trackable.h"

namespace kits::ar {

enum class Source { Scripted, Webcam };

class ArTracker {
public:
    // Live, enabled targets in the order they were enabled.
    static const std::vector<TrackableBehaviour*>& Targets();
    // The first live target named `name`, or null.
    static TrackableBehaviour* Find(const std::string& name);
    // Sets the status of every live target named `name`; false when there is none.
    static bool SetStatus(const std::string& name, Status status);
    // "farm, fridge" (for messages).
    static std::string TargetNames();

    // Where statuses come from. The front end asks for the webcam (camera index >= 0) once;
    // it is used when the build has the webcam path and the camera opens, else the tracker
    // stays scripted and logs why.
    static Source source();
    static void RequestWebcam(int cameraIndex);
    static int requestedWebcam();  // -1 when not asked for
    static void SetSource(Source source);

    // Called by TrackableBehaviour.
    static void Add(TrackableBehaviour* target);
    static void Forget(TrackableBehaviour* target);
};

}  // namespace kits::ar
