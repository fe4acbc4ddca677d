// The target matcher in a build without OpenCV: it never finds anything.
#include "platform/kits/ar/webcam_tracker.h"

namespace kits::ar {

struct TargetMatcher::Impl {};

TargetMatcher::TargetMatcher(const engine::Texture2D&) {}
TargetMatcher::~TargetMatcher() = default;

std::optional<std::array<engine::Vector2, 4>> TargetMatcher::Find(const engine::Texture2D&) const {
    return std::nullopt;
}

int TargetMatcher::featureCount() const {
    return 0;
}

}  // namespace kits::ar
