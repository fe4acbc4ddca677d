// The webcam path in a build without OpenCV: it never starts.
#include "platform/engine/log.h"
#include "platform/kits/ar/webcam_tracker.h"

namespace kits::ar {

struct TargetMatcher::Impl {};

bool WebcamSupported() {
    return false;
}

bool StartWebcamFeed(engine::Camera*, int) {
    engine::Debug::Log("ar: this build has no webcam path (built without OpenCV)");
    return false;
}

TargetMatcher::TargetMatcher(const engine::Texture2D&) {}
TargetMatcher::~TargetMatcher() = default;

std::optional<std::array<engine::Vector2, 4>> TargetMatcher::Find(const engine::Texture2D&) const {
    return std::nullopt;
}

int TargetMatcher::featureCount() const {
    return 0;
}

}  // namespace kits::ar
