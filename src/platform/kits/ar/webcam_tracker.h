// The webcam path of the AR tracking kit: target pictures found in camera frames by ORB
// features and a homography (OpenCV), and the feed that shows the frames behind the content
// and sets the targets' statuses and places. Built when the build has OpenCV
// (RUBO_AR_WEBCAM); without it the feed never starts and the tracker stays scripted.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/engine/camera.h"
#include "platform/engine/math.h"
#include "platform/engine/texture.h"

namespace kits::ar {

// Whether this build has the webcam path.
bool WebcamSupported();

// Starts showing camera `cameraIndex` behind what `camera` sees and tracking the live targets
// with it; false (logged) when the build has no webcam path or the camera does not open.
bool StartWebcamFeed(engine::Camera* camera, int cameraIndex);

// Finds one target picture in frames.
class TargetMatcher {
public:
    explicit TargetMatcher(const engine::Texture2D& picture);
    ~TargetMatcher();
    TargetMatcher(const TargetMatcher&) = delete;
    TargetMatcher& operator=(const TargetMatcher&) = delete;

    // The picture's corners in `frame` (pixels, origin at the bottom-left, in the order
    // bottom-left, bottom-right, top-right, top-left of the picture), or nothing when the
    // picture is not in the frame.
    std::optional<std::array<engine::Vector2, 4>> Find(const engine::Texture2D& frame) const;
    // Features found in the picture (a picture with too few cannot be tracked).
    int featureCount() const;

    struct Impl;  // also used by the camera thread

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kits::ar
