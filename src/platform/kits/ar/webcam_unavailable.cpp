// The webcam path in a build without it: it never starts.
#include <string>

#include "platform/engine/log.h"
#include "platform/kits/ar/webcam_tracker.h"

namespace kits::ar {

bool WebcamSupported() {
    return false;
}

bool StartWebcamFeed(engine::Camera*, int) {
    engine::Debug::Log(std::string("ar: this build has no webcam path (") + RUBO_AR_WEBCAM_WHY +
                       ")");
    return false;
}

}  // namespace kits::ar
