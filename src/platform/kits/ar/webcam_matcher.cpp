// The target matcher with OpenCV: ORB features of the picture, matched against a frame's
// with the ratio test, then a homography whose inliers must be many enough.
#include <cmath>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "platform/engine/log.h"
#include "platform/kits/ar/webcam_matcher_impl.h"

namespace kits::ar {

using engine::Vector2;

namespace {

constexpr int kMinGoodMatches = 12;
// Every target shares the printed frame and its corner blocks; matched alone they agree on a
// homography with 10 to 20 inliers, so a picture counts as found only with more than that.
constexpr int kMinInliers = 30;

}  // namespace

// Both limits are included: 64 and 4096 pass, 63 does not.
bool UsableSize(int width, int height) {
    return width >= kMinSide && height >= kMinSide && width <= kMaxSide && height <= kMaxSide;
}

cv::Mat ToGray(const engine::Texture2D& tex) {
    cv::Mat gray(tex.height(), tex.width(), CV_8UC1);
    for (int y = 0; y < tex.height(); ++y) {
        // Textures count rows from the bottom and OpenCV from the top, so in a picture 100 high y
        // = 0 lands in row 99.
        uint8_t* row = gray.ptr<uint8_t>(tex.height() - 1 - y);
        for (int x = 0; x < tex.width(); ++x) {
            engine::Color32 c = tex.GetPixel32(x, y);
            // Transparent parts of a picture print as white paper.
            const float a = c.a / 255.0f;
            const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            // Blends towards white by the missing alpha: black at alpha 128 gives 127, and at
            // alpha 0 gives 255.
            row[x] = static_cast<uint8_t>(std::lround(lum * a + 255.0f * (1 - a)));
        }
    }
    return gray;
}

// A refused picture leaves descriptors empty, and Find then answers nothing, so the object stays
// usable after either warning.
TargetMatcher::Impl::Impl(const cv::Mat& gray) : orb(cv::ORB::create(1000)), size(gray.size()) {
    if (!UsableSize(gray.cols, gray.rows)) {
        engine::Debug::LogWarning("AR target picture of " + std::to_string(gray.cols) + "x" +
                                  std::to_string(gray.rows) +
                                  " px refused: its sides must lie between " +
                                  std::to_string(kMinSide) + " and " + std::to_string(kMaxSide));
        return;
    }
    try {
        orb->detectAndCompute(gray, cv::noArray(), keypoints, descriptors);
    } catch (const cv::Exception& e) {
        engine::Debug::LogWarning(std::string("AR target picture refused: ") + e.what());
        // Both are emptied together, since the call may have filled one before it threw;
        // featureCount reads the keypoints and Find the descriptors.
        keypoints.clear();
        descriptors.release();
    }
}

std::optional<std::array<Vector2, 4>> TargetMatcher::Impl::Find(const cv::Mat& frame) const {
    if (descriptors.empty() || !UsableSize(frame.cols, frame.rows)) return std::nullopt;
    try {
        return Match(frame);
    } catch (const cv::Exception& e) {
        engine::Debug::LogWarning(std::string("AR frame skipped: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::array<Vector2, 4>> TargetMatcher::Impl::Match(const cv::Mat& frame) const {
    std::vector<cv::KeyPoint> kp;
    cv::Mat desc;
    orb->detectAndCompute(frame, cv::noArray(), kp, desc);
    if (desc.empty()) return std::nullopt;
    // ORB descriptors are bit strings, so their distance is the number of differing bits.
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    std::vector<std::vector<cv::DMatch>> knn;
    matcher.knnMatch(descriptors, desc, knn, 2);
    std::vector<cv::Point2f> from, to;
    for (const auto& m : knn) {
        // Keeps a match only when it is clearly better than the runner-up: 30 against 50 passes
        // (below 37.5), 40 against 50 does not. A frame with a single descriptor has no runner-up
        // and yields no pairs.
        if (m.size() < 2 || m[0].distance >= 0.75f * m[1].distance) continue;
        // The picture's descriptors were passed first, so queryIdx points into the picture and
        // trainIdx into the frame; swapping them would mix up the two keypoint lists.
        from.push_back(keypoints[static_cast<size_t>(m[0].queryIdx)].pt);
        to.push_back(kp[static_cast<size_t>(m[0].trainIdx)].pt);
    }
    if (static_cast<int>(from.size()) < kMinGoodMatches) return std::nullopt;
    cv::Mat inliers;
    // RANSAC counts a pair as an inlier when the homography lands within 5 pixels of it.
    cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 5.0, inliers);
    if (h.empty() || cv::countNonZero(inliers) < kMinInliers) return std::nullopt;
    const float w = static_cast<float>(size.width), ht = static_cast<float>(size.height);
    // Bottom-left, bottom-right, top-right, top-left of the picture (top rows first).
    std::vector<cv::Point2f> corners = {{0, ht}, {w, ht}, {w, 0}, {0, 0}}, out;
    cv::perspectiveTransform(corners, out, h);
    // A flat card seen by a camera stays convex, so a folded or crossed outline is a false match,
    // as is one smaller than about 10 by 10 pixels.
    if (!cv::isContourConvex(out) || cv::contourArea(out) < 100.0) return std::nullopt;
    std::array<Vector2, 4> result;
    // Turns y to count from the bottom: 100 in a frame of 480 rows becomes 380. The corner order
    // is kept, and callers take entries 0 and 1 as the bottom edge.
    for (size_t i = 0; i < 4; ++i)
        result[i] = {out[i].x, static_cast<float>(frame.rows) - out[i].y};
    return result;
}

TargetMatcher::TargetMatcher(const engine::Texture2D& picture)
    : impl_(std::make_unique<Impl>(ToGray(picture))) {}
TargetMatcher::~TargetMatcher() = default;

std::optional<std::array<Vector2, 4>> TargetMatcher::Find(const engine::Texture2D& frame) const {
    // Tested before the conversion, so no grey copy is made of a frame that would be refused.
    if (!UsableSize(frame.width(), frame.height())) return std::nullopt;
    return impl_->Find(ToGray(frame));
}

int TargetMatcher::featureCount() const {
    return static_cast<int>(impl_->keypoints.size());
}

}  // namespace kits::ar
