// The target matcher finds a printed target in a camera frame that shows it under a
// perspective warp, and finds nothing in a frame without it (where OpenCV is installed); a
// build without the webcam path never starts the feed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "content/art/picture.h"
#include "platform/kits/ar/webcam_tracker.h"

#ifdef RUBO_HAVE_AR_MATCHER
#include <opencv2/imgproc.hpp>
#endif

namespace {

#ifdef RUBO_HAVE_AR_MATCHER

using engine::Texture2D;
using engine::Vector2;

std::shared_ptr<Texture2D> TargetPicture() {
    std::string error;
    auto spec = art::ParsePictureLine(
        "ar_target_farm | 480x480 | none | target 🐄 المزرعة | #1A237E", &error);
    EXPECT_TRUE(spec) << error;
    return art::RenderPicture(*spec);
}

// A 640x480 frame of grey noise (a table) with `picture` warped onto the quad `corners`
// (frame pixels, origin at the bottom-left: bottom-left, bottom-right, top-right, top-left).
std::shared_ptr<Texture2D> CameraFrame(const Texture2D* picture,
                                       const std::array<Vector2, 4>& corners) {
    const int w = 640, h = 480;
    cv::Mat frame(h, w, CV_8UC4);
    cv::RNG rng(7);
    rng.fill(frame, cv::RNG::UNIFORM, cv::Scalar(90, 70, 50, 255), cv::Scalar(140, 110, 80, 255));
    cv::GaussianBlur(frame, frame, cv::Size(9, 9), 3);
    if (picture) {
        const int pw = picture->width(), ph = picture->height();
        cv::Mat src(ph, pw, CV_8UC4);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                engine::Color32 c = picture->GetPixel32(x, y);
                src.at<cv::Vec4b>(ph - 1 - y, x) = {c.r, c.g, c.b, 255};
            }
        std::vector<cv::Point2f> from = {
            {0, float(ph)}, {float(pw), float(ph)}, {float(pw), 0}, {0, 0}};
        std::vector<cv::Point2f> to;
        for (const Vector2& c : corners) to.push_back({c.x, float(h) - c.y});
        cv::Mat warped;
        cv::warpPerspective(src, frame, cv::getPerspectiveTransform(from, to), frame.size(),
                            cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    }
    auto tex = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            cv::Vec4b p = frame.at<cv::Vec4b>(h - 1 - y, x);
            tex->SetPixel32(x, y, {p[0], p[1], p[2], 255});
        }
    return tex;
}

TEST(WebcamMatcherTest, FindsTheTargetUnderAPerspectiveWarp) {
    auto picture = TargetPicture();
    kits::ar::TargetMatcher matcher(*picture);
    ASSERT_GT(matcher.featureCount(), 100);
    // Seen from the front edge of a table: the far side narrower, turned a little.
    const std::array<Vector2, 4> corners = {Vector2{170, 70}, Vector2{500, 90}, Vector2{440, 330},
                                            Vector2{220, 310}};
    auto found = matcher.Find(*CameraFrame(picture.get(), corners));
    ASSERT_TRUE(found);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(Vector2::Distance((*found)[i], corners[i]), 6.0f) << "corner " << i;
}

// The printable targets of the app's picture list, each told apart from the others.
TEST(WebcamMatcherTest, EveryPrintableTargetIsFoundAndNoOtherIsTakenForIt) {
    const char* source = std::getenv("RUBO_SOURCE_DIR");
    ASSERT_TRUE(source);
    std::ifstream in(std::string(source) + "/content/art/pictures.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::shared_ptr<Texture2D>> targets;
    for (auto& spec : art::ParsePictureList(text.str()).pictures)
        if (spec.content == art::Content::Target) {
            spec.width = spec.height = 480;  // the size a camera sees, and a quicker test
            targets.push_back(art::RenderPicture(spec));
        }
    ASSERT_GE(targets.size(), 4u);
    const std::array<Vector2, 4> corners = {Vector2{150, 60}, Vector2{490, 60}, Vector2{450, 400},
                                            Vector2{190, 400}};
    for (size_t i = 0; i < targets.size(); ++i) {
        kits::ar::TargetMatcher matcher(*targets[i]);
        for (size_t j = 0; j < targets.size(); ++j)
            EXPECT_EQ(matcher.Find(*CameraFrame(targets[j].get(), corners)).has_value(), i == j)
                << targets[i]->name << " in a frame of " << targets[j]->name;
    }
}

TEST(WebcamMatcherTest, FindsNothingWithoutTheTarget) {
    auto picture = TargetPicture();
    kits::ar::TargetMatcher matcher(*picture);
    EXPECT_FALSE(matcher.Find(*CameraFrame(nullptr, {})));
}

// Pictures and frames of sizes no camera or target has are refused, not thrown on: the
// camera thread would end the app.
TEST(WebcamMatcherTest, PicturesAndFramesOfNoUsableSizeFindNothing) {
    const std::pair<int, int> pictures[] = {{0, 0},   {1, 1},   {4096, 1}, {1, 4096}, {2, 2},
                                            {16, 16}, {31, 31}, {40, 900}, {8, 600},  {5000, 20}};
    for (auto [w, h] : pictures) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Texture2D tex(w, h, engine::Color32{20, 20, 20, 255});
        for (int x = 0; x < w; x += 3)
            for (int y = 0; y < h; y += 2) tex.SetPixel32(x, y, {240, 240, 240, 255});
        std::optional<kits::ar::TargetMatcher> matcher;
        ASSERT_NO_THROW(matcher.emplace(tex));
        EXPECT_EQ(matcher->featureCount(), 0);
        auto picture = TargetPicture();
        std::optional<std::array<Vector2, 4>> found;
        EXPECT_NO_THROW(found = matcher->Find(
                            *CameraFrame(picture.get(), {Vector2{170, 70}, Vector2{500, 90},
                                                         Vector2{440, 330}, Vector2{220, 310}})));
        EXPECT_FALSE(found);
    }
    auto picture = TargetPicture();
    kits::ar::TargetMatcher matcher(*picture);
    const std::pair<int, int> frames[] = {{0, 0},     {1, 1},      {2, 2},    {16, 16},
                                          {31, 31},   {4096, 1},   {1, 4096}, {64, 3000},
                                          {4097, 64}, {6000, 4000}};
    for (auto [w, h] : frames) {
        SCOPED_TRACE("frame " + std::to_string(w) + "x" + std::to_string(h));
        Texture2D frame(w, h, engine::Color32{120, 100, 80, 255});
        std::optional<std::array<Vector2, 4>> found;
        EXPECT_NO_THROW(found = matcher.Find(frame));
        EXPECT_FALSE(found);
    }
}

#endif

#ifndef RUBO_HAVE_AR_WEBCAM

TEST(WebcamMatcherTest, WithoutTheWebcamPathTheFeedNeverStarts) {
    EXPECT_FALSE(kits::ar::WebcamSupported());
    EXPECT_FALSE(kits::ar::StartWebcamFeed(nullptr, 0));
}

#endif

}  // namespace
