/*
 * Keeps process-wide settings in statics, most of them built on first use inside accessor
 * functions. The data directory is published by SetPersistentDataPath, which first creates and
 * restricts the folder and then stores a normalised path; the first persistentDataPath call takes
 * the same route with the default. IsInPersistentDataPath compares text against that stored form,
 * so the two must normalise alike. The mutex covers the path's write and that comparison, and the
 * quit flag is atomic.
 */
#include "platform/engine/application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>

#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string& DataPath() {
    static std::string path;
    return path;
}
// Guards DataPath() for the readers on worker threads (the file layer).
std::mutex& DataPathMutex() {
    static std::mutex m;
    return m;
}

// The data directory is the user's alone: a folder that an earlier build created open to
// others is closed to them too (only a folder the user owns; never a shared one such as /tmp).
bool MakePrivateFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    // An existing directory is not an error here, so success is judged by ec and not by the return
    // value.
    fs::create_directories(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = "cannot inspect the folder";
        return false;
    }
    // Masking with 0700 drops group and other bits without adding any for the owner: 0755 becomes
    // 0700, and 0550 becomes 0500. A sticky folder such as one with mode 1777 is left alone.
    if (st.st_uid == ::geteuid() && !(st.st_mode & S_ISVTX) && (st.st_mode & 077) != 0)
        ::chmod(path.c_str(), st.st_mode & 0700);
    return true;
}
std::string& VersionString() {
    static std::string v = "1.0.0";
    return v;
}
std::atomic<bool> g_quit{false};

struct ScreenState {
    int width = 1280;
    int height = 720;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
bool IsPortraitKind(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
}  // namespace

std::string Application::DefaultDataHome() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share").string();
    return fs::temp_directory_path().string();
}

const std::string& Application::persistentDataPath() {
    // If the default folder can't be prepared, the path stays empty, so the caller gets an empty
    // string and the next call tries again.
    if (DataPath().empty()) SetPersistentDataPath((fs::path(DefaultDataHome()) / "rubo").string());
    return DataPath();
}

bool Application::SetPersistentDataPath(const std::string& path) {
    std::string error;
    if (!MakePrivateFolder(path, error)) {
        Debug::LogError("cannot create data directory " + path + ": " + error);
        return false;
    }
    // Normalising can leave a trailing slash, which the prefix test in IsInPersistentDataPath
    // can't have: "/data/./rubo/" is stored as "/data/rubo". The root "/" keeps its only
    // character.
    std::string normal = fs::absolute(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    std::lock_guard lock(DataPathMutex());
    DataPath() = std::move(normal);
    return true;
}

bool Application::IsInPersistentDataPath(const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec || path.empty()) return false;
    std::string candidate = absolute.lexically_normal().string();
    std::lock_guard lock(DataPathMutex());
    const std::string& base = DataPath();
    if (base.empty()) return false;
    if (candidate.compare(0, base.size(), base) != 0) return false;
    // A matching prefix must end at a component boundary: with base "/data/rubo", "/data/rubo/a"
    // is inside but "/data/rubo2/a" is not. The root already ends in the slash, so it needs its
    // own case.
    return candidate.size() == base.size() || candidate[base.size()] == '/' || base == "/";
}

std::string Application::DataFile(const std::string& name) {
    return (fs::path(persistentDataPath()) / name).string();
}

std::string Application::version() {
    return VersionString();
}
void Application::SetVersion(std::string v) {
    VersionString() = std::move(v);
}

namespace {
std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}
std::string& LastUrl() {
    static std::string url;
    return url;
}
}  // namespace

void Application::OpenURL(const std::string& url) {
    // Recorded before the opener runs, so the address is kept with or without one.
    LastUrl() = url;
    Debug::Log("opening " + url);
    if (Opener()) Opener()(url);
}
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    Opener() = std::move(opener);
}
const std::string& Application::lastOpenedURL() {
    return LastUrl();
}

void Application::Quit() {
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}
void Application::ResetQuit() {
    g_quit = false;
}

const char* ScreenOrientationName(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
    }
    return "?";
}

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return 160.0f;
}
ScreenOrientation Screen::orientation() {
    return S().orientation;
}

void Screen::SetOrientation(ScreenOrientation o) {
    ScreenState& s = S();
    // Compare with the old orientation before it is overwritten. From 1280x720 landscape-left,
    // Portrait gives 720x1280, while LandscapeRight leaves the size as it is.
    if (IsPortraitKind(o) != IsPortraitKind(s.orientation)) std::swap(s.width, s.height);
    s.orientation = o;
}

void Screen::SetSize(int width, int height) {
    S().width = width;
    S().height = height;
}

void Screen::Reset() {
    S() = ScreenState{};
}

}  // namespace engine
