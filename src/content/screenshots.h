// Screen captures and their album: a button captures the screen (with the listed objects
// hidden) into the captures folder; the album lists the captures, shows one large, pages
// through them and saves the one shown to the device's photo gallery.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/graphic.h"

namespace rubo {

struct Screenshots {
    // The captures' own folder in the private data directory: the album lists its pictures
    // only, never the cached thumbnails and screenshots of the content items beside it.
    static std::string Folder();
    // A capture file name free in the folder: "Screenshot<dd-MM-yyyy-HH-mm-ss>.png", with
    // "-2", "-3", ... before the extension when captures of the same second exist.
    static std::string FreeCaptureName(const std::string& folder, const std::string& stamp);
    // The local time as `format` (strftime) wants it, read from `clock`.
    static std::string LocalTime(const char* format);
    // Album order: captures by the moment their names carry (oldest first, and "-2", "-3"...
    // after the first of their second); other names after them, by name.
    static bool CapturedBefore(const std::string& pathA, const std::string& pathB);
    // Seconds since the epoch; replaceable for tests.
    static inline std::function<std::time_t()> clock;
    // Writes the current screen to a file; true when written. Replaceable for tests.
    static inline std::function<bool(const std::string& path)> captureToFile;
    static constexpr const char* kProductName = "Rubo";
};

class TakeScreenshot : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> gameObjectsToDisableBeforeShutting;

    void TakeAShot();
    bool isCapturing() const { return capturing_; }

private:
    engine::Routine CaptureIt();
    void SetListedObjectsActive(bool active);
    bool capturing_ = false;
};

class ScreenshotPreview : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> photoPrefab;  // an album cell: a Button with an Image
    engine::Ref<engine::GameObject> arrows;
    engine::Ref<engine::GameObject> noPhotosGO;
    engine::Ref<engine::Transform> albumTransform;
    engine::Ref<engine::Animator> canvAnim;
    engine::Ref<engine::Image> canvas;  // the large picture
    // Where the return button goes from the album: the map scene, or, when the album is a
    // panel of the scene, hiding that panel.
    engine::Ref<engine::GameObject> albumPanel;

    void Start() override;
    void GenerateAlbumPhotos();
    void DisplayPhoto(int index);
    void ReturnBtn();
    void SaveOnDeviceBtn();
    void NextPicture();
    void PreviousPicture();
    static std::shared_ptr<engine::Sprite> GetScreenshotImage(const std::string& filePath);

    const std::vector<std::string>& files() const { return files_; }
    int whichScreenShotIsShown() const { return whichScreenShotIsShown_; }
    bool isPhotoDisplayed() const { return isPhotoDisplayed_; }

private:
    void GetPictureAndShowIt(int index);
    std::vector<std::string> files_;
    int whichScreenShotIsShown_ = 0;
    bool isPhotoDisplayed_ = false;
};

}  // namespace rubo
