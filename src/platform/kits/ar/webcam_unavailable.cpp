// The webcam path in a build without it: it never starts.
#include "platform/engine/log.h"
#include "platform/kits/ar/webcam_tracker.h"

namespace kits::ar {

bool WebcamSupported() {
    return false;
}

bool StartWebcamFeed(engine::Camera*, int) {
    engine::Debug::Log("ar: this build has no webcam path (built without OpenCV)");
    return false;
}

}  // namespace kits::ar
