// The target matcher's workings with OpenCV, shared by the matcher and the camera thread of
// the webcam path: ORB features of the picture, matched against a frame's, and the homography
// that carries the picture's corners into the frame.
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/texture.h"
#include "platform/kits/ar/webcam_tracker.h"

namespace kits::ar {

// The sides a target picture and a camera frame may have: ORB finds nothing in a picture
// narrower than its patch and border (31 px on each side), and its smallest scale of a
// narrower one has no pixels at all; no camera of the app sends frames wider than 4096 px.
inline constexpr int kMinSide = 64;
inline constexpr int kMaxSide = 4096;
bool UsableSize(int width, int height);

// A texture's grey levels, top row first as OpenCV holds images; transparent parts count as
// white paper.
cv::Mat ToGray(const engine::Texture2D& tex);

struct TargetMatcher::Impl {
    cv::Ptr<cv::ORB> orb;
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    cv::Size size;

    // A picture of no usable size, or one OpenCV fails on, gets no features (logged).
    explicit Impl(const cv::Mat& gray);
    // The picture's corners in `frame` (grey, top row first), origin at the bottom-left;
    // nothing for a frame of no usable size or one OpenCV fails on (logged).
    std::optional<std::array<engine::Vector2, 4>> Find(const cv::Mat& frame) const;

private:
    std::optional<std::array<engine::Vector2, 4>> Match(const cv::Mat& frame) const;
};

}  // namespace kits::ar
