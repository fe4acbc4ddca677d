// Process-wide facts the app asks of its host: the private data directory, the platform
// and the screen (size and orientation).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/math.h"

namespace engine {

class Application {
public:
    // The app's private data directory. Set once at start (command-line option); defaults to
    // $XDG_DATA_HOME/rubo or ~/.local/share/rubo. The folder is created when set, and kept
    // to its owner (0700).
    static const std::string& persistentDataPath();
    static bool SetPersistentDataPath(const std::string& path);
    // True when `path` lies inside the data directory; false while none is set (never
    // creates the default one). Safe on any thread.
    static bool IsInPersistentDataPath(const std::string& path);
    static std::string DefaultDataHome();  // the user's data home without the app folder

    // Joins a file name to the data directory.
    static std::string DataFile(const std::string& name);

    static std::string version();
    static void SetVersion(std::string v);

    // Opens a web or store address outside the app. The desktop front end installs an opener
    // (the system browser); without one the address is only logged. The last address is
    // kept for tests and scripts.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static const std::string& lastOpenedURL();

    // Set by a front end on request to leave the frame loop.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
};

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown };

const char* ScreenOrientationName(ScreenOrientation o);

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static ScreenOrientation orientation();
    // Turning between portrait and landscape swaps the screen's width and height.
    static void SetOrientation(ScreenOrientation o);
    // The screen's size in its current orientation (front ends call this on start).
    static void SetSize(int width, int height);
    static bool IsPortrait() {
        return orientation() == ScreenOrientation::Portrait ||
               orientation() == ScreenOrientation::PortraitUpsideDown;
    }
    static void Reset();  // 1280x720 landscape-left
};

}  // namespace engine
