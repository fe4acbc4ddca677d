// The webcam path with OpenCV. A worker thread reads the camera and looks for every live
// target's picture in each frame; the camera's behaviour takes the newest result once per
// frame on the main thread: it shows the frame behind the content, sets each target's status
// and puts a found target where its picture lies on the table plane (y = 0).
#include "platform/kits/ar/webcam_tracker.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <string>
#include <thread>

#include "platform/engine/application.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/engine/transform.h"
#include "platform/kits/ar/ar_tracker.h"
#include "platform/kits/ar/webcam_matcher_impl.h"

namespace kits::ar {

using engine::Vector2;

namespace {

// Frames without the picture before a tracked target counts as lost (one missed frame is
// usually blur).
constexpr int kMissesBeforeLost = 3;

}  // namespace

bool WebcamSupported() {
    return true;
}

namespace {

// Empty corners mean the picture was looked for in this frame and not found, which Apply counts as
// a miss.
struct Found {
    std::string name;
    std::optional<std::array<Vector2, 4>> corners;
};

// Shared between the camera thread and the main thread, under `lock`.
struct FeedState {
    std::mutex lock;
    std::map<std::string, cv::Mat> pictures;  // set by the main thread
    cv::Mat frame;                            // RGBA, top row first
    std::vector<Found> found;
    // Starts equal to WebcamFeed::seen, so Update does nothing until the first frame is in.
    uint64_t sequence = 0;
    // Atomic because the loop reads it without taking the lock.
    std::atomic<bool> running{true};
};

// Runs on the worker thread. The lock is held only to copy the pictures in and the results out, so
// the slow matching never holds up the main thread. The shared pointers keep state and camera
// alive while the loop runs.
void CameraLoop(std::shared_ptr<FeedState> state, std::shared_ptr<cv::VideoCapture> capture) {
    std::map<std::string, std::unique_ptr<TargetMatcher::Impl>> matchers;
    cv::Mat bgr, gray, rgba;
    while (state->running) {
        if (!capture->read(bgr) || bgr.empty()) {
            // A failed read waits a little instead of spinning, then goes back to the loop test,
            // so a dead camera does not prevent stopping.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        std::map<std::string, cv::Mat> pictures;
        {
            std::lock_guard<std::mutex> g(state->lock);
            pictures = state->pictures;
        }
        std::vector<Found> found;
        // A frame OpenCV fails on is skipped: nothing may leave this thread, or the app ends.
        try {
            cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
            cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
            for (auto& [name, picture] : pictures) {
                auto& m = matchers[name];
                // Features are computed once per name and kept for the later frames, since
                // extracting them is costly.
                if (!m) m = std::make_unique<TargetMatcher::Impl>(picture);
                found.push_back({name, m->Find(gray)});
            }
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("AR camera frame skipped: ") + e.what());
            // The sequence does not move, so the main thread keeps the last good frame and no
            // target collects a miss.
            continue;
        }
        std::lock_guard<std::mutex> g(state->lock);
        // A real copy is needed: the next conversion reuses the buffer of rgba, while the main
        // thread may still be reading the published pixels.
        state->frame = rgba.clone();
        state->found = std::move(found);
        // Raised under the same lock as frame and found, so a new number always comes with its own
        // frame and results.
        ++state->sequence;
    }
}

class WebcamFeed : public engine::Behaviour {
public:
    std::shared_ptr<FeedState> state = std::make_shared<FeedState>();
    std::shared_ptr<cv::VideoCapture> capture;
    std::shared_ptr<std::thread> worker;
    engine::Ref<engine::MeshRenderer> background;
    std::shared_ptr<engine::Texture2D> texture;
    uint64_t seen = 0;
    std::map<std::string, int> misses;

    void Update() override {
        SharePictures();
        cv::Mat frame;
        std::vector<Found> found;
        {
            std::lock_guard<std::mutex> g(state->lock);
            // No new result since the last call; leaving here also keeps one camera frame from
            // being counted twice as a miss.
            if (state->sequence == seen) return;
            seen = state->sequence;
            // Copies the header only and shares the pixels. They can be read after the lock is
            // released because the worker puts in a new clone rather than writing into this one.
            frame = state->frame;
            found = state->found;
        }
        ShowFrame(frame);
        for (const Found& f : found) Apply(f, frame.cols, frame.rows);
    }

    void OnDestroy() override {
        // The flag must fall before the join, or the join would never return. It waits for the
        // pass in progress, and a thread still joinable when destroyed would end the program.
        state->running = false;
        if (worker && worker->joinable()) worker->join();
    }

private:
    void SharePictures() {
        std::map<std::string, cv::Mat> pictures;
        for (TrackableBehaviour* t : ArTracker::Targets()) {
            auto sprite = engine::Assets::LoadSprite(t->pictureName);
            if (sprite && sprite->texture())
                pictures[t->TrackableName] = ToGray(*sprite->texture());
        }
        // The grey pictures are made before the lock is taken, so the camera thread is not held up
        // by the conversion.
        std::lock_guard<std::mutex> g(state->lock);
        if (pictures.size() != state->pictures.size()) state->pictures = std::move(pictures);
    }

    void ShowFrame(const cv::Mat& rgba) {
        if (rgba.empty()) return;
        // The texture is reused until the camera's frame size changes.
        if (!texture || texture->width() != rgba.cols || texture->height() != rgba.rows)
            texture = std::make_shared<engine::Texture2D>(rgba.cols, rgba.rows);
        auto& px = texture->mutablePixels();
        for (int y = 0; y < rgba.rows; ++y) {
            // Rows are turned over, as texture rows start at the bottom: with 480 rows, y = 0
            // takes row 479.
            const uint8_t* row = rgba.ptr<uint8_t>(rgba.rows - 1 - y);
            std::memcpy(&px[static_cast<size_t>(y) * rgba.cols], row,
                        static_cast<size_t>(rgba.cols) * 4);
        }
        texture->Apply();
        if (background) background->texture = texture;
    }

    // Where a frame point lies on the table plane, through the camera.
    std::optional<engine::Vector3> OnTable(Vector2 framePoint, int w, int h) const {
        // StartWebcamFeed adds this behaviour to the camera's own object, which is why the camera
        // is looked up there.
        auto* cam = GetComponent<engine::Camera>();
        // The feed fills the screen, so positions scale by proportion: x = 320 in a frame 640 wide
        // is x = 640 on a screen 1280 wide.
        Vector2 screen{framePoint.x / w * engine::Screen::width(),
                       framePoint.y / h * engine::Screen::height()};
        engine::Ray ray = cam->ScreenPointToRay(screen);
        // A ray almost level with the table would meet it extremely far away or not at all.
        if (std::fabs(ray.direction.y) < 1e-4f) return std::nullopt;
        // Solves origin.y + d * direction.y = 0: from height 10 with direction.y = -0.5, d is 20.
        // Zero or less means the table is not in front of the camera.
        const float d = -ray.origin.y / ray.direction.y;
        if (d <= 0) return std::nullopt;
        return ray.GetPoint(d);
    }

    void Apply(const Found& f, int w, int h) {
        TrackableBehaviour* target = ArTracker::Find(f.name);
        if (!target) return;
        if (!f.corners) {
            // The first two misses leave status and place alone; the third in a row loses the
            // target. Misses are counted per result taken by Update, not per frame the camera
            // delivers.
            if (++misses[f.name] >= kMissesBeforeLost)
                ArTracker::SetStatus(f.name, Status::NO_POSE);
            return;
        }
        misses[f.name] = 0;
        const auto& c = *f.corners;
        // The mean of the four corners stands for the middle of the card.
        Vector2 centre{(c[0].x + c[1].x + c[2].x + c[3].x) / 4,
                       (c[0].y + c[1].y + c[2].y + c[3].y) / 4};
        auto at = OnTable(centre, w, h);
        auto left = OnTable(c[0], w, h), right = OnTable(c[1], w, h);
        if (at) target->transform()->SetPosition(*at);
        if (left && right) {
            // Turns the card's bottom edge, left to right, into degrees about the vertical axis:
            // from (0, 0) to x = 1, z = -1 gives atan2(1, 1), or 45.
            const float yaw = std::atan2(-(right->z - left->z), right->x - left->x) * 57.29578f;
            target->transform()->SetEulerAngles({0, yaw, 0});
        }
        // The first sighting reports DETECTED and the next TRACKED. The status is set last, so
        // handlers find the target already moved.
        ArTracker::SetStatus(f.name,
                             IsFound(target->CurrentStatus()) ? Status::TRACKED : Status::DETECTED);
    }
};

}  // namespace

// False when there is no camera or the device does not open; both are settled before anything is
// added to the scene.
bool StartWebcamFeed(engine::Camera* camera, int cameraIndex) {
    if (!camera) return false;
    auto capture = std::make_shared<cv::VideoCapture>(cameraIndex);
    if (!capture->isOpened()) {
        engine::Debug::LogWarning("ar: camera " + std::to_string(cameraIndex) + " does not open");
        return false;
    }
    auto* feed = camera->gameObject()->AddComponent<WebcamFeed>();
    feed->capture = capture;
    // The feed fills the view far behind the content.
    engine::GameObject* bg = engine::GameObject::Create("CameraFeed", camera->transform());
    const float distance = camera->farClipPlane * 0.9f;
    // Height of the view at that distance, with the field of view turned into radians: a far plane
    // of 100 and 60 degrees give 2 * 90 * tan(30), about 103.9. Staying at 0.9 of the far plane
    // keeps the quad from being clipped.
    const float height = 2 * distance * std::tan(camera->fieldOfView * 0.5f * 0.0174533f);
    bg->transform()->SetLocalPosition({0, 0, distance});
    bg->transform()->SetLocalScale({height * camera->aspect(), height, 1});
    auto* rend = bg->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Quad);
    rend->shading = engine::Shading::Unlit;
    rend->sortingOrder = -30;
    feed->background = rend;
    // Started last, once the feed holds its capture and background; OnDestroy joins it.
    feed->worker = std::make_shared<std::thread>(CameraLoop, feed->state, capture);
    engine::Debug::Log("ar: tracking with camera " + std::to_string(cameraIndex));
    return true;
}

}  // namespace kits::ar
