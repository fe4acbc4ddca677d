/*
 * Takes screenshots into one folder and shows that folder as an album. TakeScreenshot hides listed
 * objects, writes a file named after the local time and brings the objects back. ScreenshotPreview
 * reads the folder into files_, sorted by capture moment, and builds one cell per file; an index
 * into files_ then identifies a picture for the cells, the arrows and saving to the gallery.
 * isPhotoDisplayed_ tells whether a single picture or the album grid is showing, which decides
 * what return and save do.
 */
#include "content/screenshots.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/engine/application.h"
#include "platform/engine/assets/image_codec.h"
#include "platform/engine/engine.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/selectable.h"
#include "platform/kits/photo_gallery.h"
#include "platform/render/sdl_renderer.h"
#include "shell/constants.h"

namespace rubo {

namespace fs = std::filesystem;

// ---- Screenshots ----

std::string Screenshots::Folder() {
    return (fs::path(engine::Application::persistentDataPath()) / "Captures").string();
}

// Uses `clock` when one is set, else the system time. The result is empty when the formatted text
// does not fit the 64-byte buffer.
std::string Screenshots::LocalTime(const char* format) {
    const std::time_t now = clock ? clock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    return std::strftime(text, sizeof text, format, &local) ? text : "";
}

namespace {

// "Screenshot<dd-MM-yyyy-HH-mm-ss>[-n].png" as (year, month, day, hour, minute, second, n);
// nothing for any other name.
std::optional<std::array<int, 7>> CaptureMoment(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    int d, mo, y, h, mi, s, n = 1, used = 0;
    // %n stores how many characters were read and does not add to the returned count, hence 6 and
    // not 7. A full stamp gives 10 + 19 = 29, so `rest` begins right after the seconds.
    if (std::sscanf(name.c_str(), "Screenshot%2d-%2d-%4d-%2d-%2d-%2d%n", &d, &mo, &y, &h, &mi, &s,
                    &used) != 6)
        return std::nullopt;
    const std::string rest = name.substr(static_cast<size_t>(used));
    // A name without a suffix keeps n = 1, and suffixes start at 2, just as FreeCaptureName hands
    // them out.
    if (rest != ".png" && (std::sscanf(rest.c_str(), "-%d.png", &n) != 1 || n < 2))
        return std::nullopt;
    // Year first, so comparing the arrays element by element gives time order, which the day-first
    // file name would not: 31-12 sorts after 01-01 of the next year. The suffix is compared as a
    // number, putting -10 after -9.
    return std::array<int, 7>{y, mo, d, h, mi, s, n};
}

}  // namespace

// Oldest first. Names that carry no moment come after all that do, and ties are settled by path,
// which gives std::sort the consistent order it requires.
bool Screenshots::CapturedBefore(const std::string& pathA, const std::string& pathB) {
    const auto a = CaptureMoment(pathA), b = CaptureMoment(pathB);
    if (a && b && *a != *b) return *a < *b;
    if (a.has_value() != b.has_value()) return a.has_value();
    return pathA < pathB;
}

// The stamp is only as fine as a second: a second capture within it becomes "-2", the next "-3".
std::string Screenshots::FreeCaptureName(const std::string& folder, const std::string& stamp) {
    const std::string base = "Screenshot" + stamp;
    std::string name = base + ".png";
    for (int n = 2; engine::File::Exists((fs::path(folder) / name).string()); ++n)
        name = base + "-" + std::to_string(n) + ".png";
    return name;
}

// ---- TakeScreenshot ----

void TakeScreenshot::TakeAShot() {
    if (capturing_) return;  // one capture at a time: the hidden objects come back once
    StartCoroutine(CaptureIt());
}

// No earlier state is remembered: after a capture each listed object is active. List only objects
// that should be showing then.
void TakeScreenshot::SetListedObjectsActive(bool active) {
    for (auto& go : gameObjectsToDisableBeforeShutting)
        if (go) go->SetActive(active);
}

engine::Routine TakeScreenshot::CaptureIt() {
    capturing_ = true;
    SetListedObjectsActive(false);
    // Gives the screen time to be drawn without the hidden objects before the capture.
    co_await engine::WaitForSeconds(0.5f);
    const std::string folder = Screenshots::Folder();
    std::string error;
    // A failure here is only logged. The capture is still tried and reports its own failure, and
    // the routine must run on to its end to bring the objects back.
    if (!engine::File::CreateFolders(folder, &error))
        engine::Debug::LogWarning("captures folder not created: " + error);
    const std::string name =
        Screenshots::FreeCaptureName(folder, Screenshots::LocalTime("%d-%m-%Y-%H-%M-%S"));
    const std::string path = (fs::path(folder) / name).string();
    auto capture = Screenshots::captureToFile
                       ? Screenshots::captureToFile
                       : [](const std::string& p) { return render::CaptureScreenshot(p); };
    if (capture(path))
        engine::Debug::Log(name);
    else
        engine::Debug::LogWarning("screen capture not written: " + name);
    co_await engine::WaitForSeconds(1.0f);
    // The objects return before the flag is released; a shot started in between would hide them
    // again under this one.
    SetListedObjectsActive(true);
    capturing_ = false;
}

// ---- ScreenshotPreview ----

void ScreenshotPreview::Start() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    GenerateAlbumPhotos();
}

void ScreenshotPreview::GenerateAlbumPhotos() {
    files_.clear();
    if (albumTransform)
        for (int i = albumTransform->childCount() - 1; i >= 0; --i) {
            engine::GameObject* cell = albumTransform->GetChild(i)->gameObject();
            cell->transform()->SetParent(nullptr, false);
            engine::Destroy(cell);
        }
    std::error_code ec;
    // A folder that does not exist yet yields no entries, which ends in the "no photos" branch
    // below.
    for (const auto& entry : fs::directory_iterator(Screenshots::Folder(), ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".png")
            files_.push_back(entry.path().string());
    // Must be done before the cells are built, since they keep positions in this list.
    std::sort(files_.begin(), files_.end(), Screenshots::CapturedBefore);
    if (files_.empty()) {
        if (noPhotosGO) noPhotosGO->SetActive(true);
        return;
    }
    engine::Debug::Log("Album pictures: " + std::to_string(files_.size()));
    if (photoPrefab && albumTransform)
        for (size_t i = 0; i < files_.size(); ++i) {
            engine::GameObject* cell = engine::Instantiate(photoPrefab.get(), albumTransform.get());
            cell->SetName("Photo" + std::to_string(i));
            if (auto* image = cell->GetComponent<engine::Image>())
                image->sprite = GetScreenshotImage(files_[i]);
            // The listener holds the index, not the path. It stays right because files_ and the
            // cells are only ever replaced together.
            if (auto* button = cell->GetComponent<engine::Button>())
                button->onClick.AddListener([this, i] { DisplayPhoto(static_cast<int>(i)); });
            cell->SetActive(true);
        }
    if (noPhotosGO) noPhotosGO->SetActive(false);
}

// Returns null when the file is gone, cannot be read or cannot be decoded; the cell or large image
// is then left without a sprite.
std::shared_ptr<engine::Sprite> ScreenshotPreview::GetScreenshotImage(const std::string& filePath) {
    if (!engine::File::Exists(filePath)) return nullptr;
    auto bytes = engine::File::ReadAllBytes(filePath);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    if (!engine::LoadImage(*texture, *bytes)) return nullptr;
    return engine::Sprite::FromTexture(texture, 100.0f);
}

void ScreenshotPreview::GetPictureAndShowIt(int index) {
    if (!canvas || index < 0 || index >= static_cast<int>(files_.size())) return;
    canvas->sprite = GetScreenshotImage(files_[static_cast<size_t>(index)]);
    canvas->gameObject()->SetActive(true);
}

// Swaps the grid for the large picture. The index is stored even if the picture cannot be shown,
// since the arrows and the save button start from it.
void ScreenshotPreview::DisplayPhoto(int index) {
    whichScreenShotIsShown_ = index;
    GetPictureAndShowIt(index);
    if (arrows) arrows->SetActive(true);
    if (albumTransform) albumTransform->gameObject()->SetActive(false);
    isPhotoDisplayed_ = true;
}

void ScreenshotPreview::NextPicture() {
    if (files_.empty()) return;
    // Wraps at the end: with three files, 2 goes to (2 + 1) % 3 = 0.
    whichScreenShotIsShown_ = (whichScreenShotIsShown_ + 1) % static_cast<int>(files_.size());
    GetPictureAndShowIt(whichScreenShotIsShown_);
}

void ScreenshotPreview::PreviousPicture() {
    if (files_.empty()) return;
    const int count = static_cast<int>(files_.size());
    // The count is added because % keeps a negative sign in C++: from 0 with three files, (0 - 1 +
    // 3) % 3 = 2, where -1 % 3 would give -1.
    whichScreenShotIsShown_ = (whichScreenShotIsShown_ - 1 + count) % count;
    GetPictureAndShowIt(whichScreenShotIsShown_);
}

// Goes back one level per tap: from the picture to the grid, then from the grid by hiding
// albumPanel. The map scene is loaded only where no albumPanel is set.
void ScreenshotPreview::ReturnBtn() {
    if (isPhotoDisplayed_) {
        if (canvas) canvas->gameObject()->SetActive(false);
        if (arrows) arrows->SetActive(false);
        if (albumTransform) albumTransform->gameObject()->SetActive(true);
        isPhotoDisplayed_ = false;
        return;
    }
    if (albumPanel) {
        albumPanel->SetActive(false);
        return;
    }
    engine::SceneManager::LoadScene(Constants::SCENE_MAP_SCENE);
}

void ScreenshotPreview::SaveOnDeviceBtn() {
    // The index can outlast the list, as GenerateAlbumPhotos refills files_ without resetting it.
    if (!isPhotoDisplayed_ || whichScreenShotIsShown_ >= static_cast<int>(files_.size())) return;
    // The file's own bytes are saved, so the gallery gets the capture unchanged rather than
    // encoded anew from the sprite.
    auto bytes = engine::File::ReadAllBytes(files_[static_cast<size_t>(whichScreenShotIsShown_)]);
    if (!bytes) {
        engine::Debug::LogWarning("capture not readable: nothing saved");
        return;
    }
    const std::string product = Screenshots::kProductName;
    const std::string name =
        product + "_Capture{0}_" + Screenshots::LocalTime("%Y-%m-%d_%H-%M-%S") + ".png";
    std::string saved;
    const auto permission =
        kits::NativeGallery::SaveImageToGallery(*bytes, product + " Captures", name, &saved);
    engine::Debug::Log(std::string("Permission result: ") + kits::PermissionName(permission));
    // The tick says the picture is in the gallery: only when it is.
    if (!saved.empty() && canvAnim) canvAnim->Play("TickAnimation");
}

}  // namespace rubo
