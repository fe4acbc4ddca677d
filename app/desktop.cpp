#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "front_end.h"
#include "platform/engine/audio/audio_backend.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/input_field.h"
#include "platform/kits/ar/ar_tracker.h"
#include "platform/kits/video_stream/video_stream_player.h"
#include "platform/render/sdl_renderer.h"

namespace rubo_app {

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

std::optional<KeyCode> KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            break;
    }
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    return std::nullopt;
}

// Keys standing in for the device's motion: arrows or WASD tilt it, PageUp stands it
// upright, PageDown lays it face down; with none held it lies flat, screen up.
Vector3 AccelerationFromKeys() {
    const Uint8* k = SDL_GetKeyboardState(nullptr);
    if (k[SDL_SCANCODE_PAGEUP]) return {0, -1, 0};
    if (k[SDL_SCANCODE_PAGEDOWN]) return {0, 0, 1};
    float x = 0, y = 0;
    if (k[SDL_SCANCODE_LEFT] || k[SDL_SCANCODE_A]) x -= 0.7f;
    if (k[SDL_SCANCODE_RIGHT] || k[SDL_SCANCODE_D]) x += 0.7f;
    if (k[SDL_SCANCODE_UP] || k[SDL_SCANCODE_W]) y += 0.7f;
    if (k[SDL_SCANCODE_DOWN] || k[SDL_SCANCODE_S]) y -= 0.7f;
    float z = -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
    return {x, y, z};
}

// The window's size for a screen size on a display: scaled down to fit, keeping the shape.
SDL_Point FittedSize(int display, int w, int h) {
    SDL_Rect usable{0, 0, w, h};
    SDL_GetDisplayUsableBounds(display, &usable);
    float scale = std::min({1.0f, 0.9f * usable.w / w, 0.9f * usable.h / h});
    return {std::max(1, int(w * scale)), std::max(1, int(h * scale))};
}

void FitWindow(SDL_Window* window, int w, int h) {
    SDL_Point size = FittedSize(SDL_GetWindowDisplayIndex(window), w, h);
    SDL_SetWindowSize(window, size.x, size.y);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Backspace and Return edit the focused text field (repeating while held) instead of
// reaching the app as key presses, so the field does not also see them.
bool EditKey(const SDL_Event& e) {
    if (!engine::InputField::focused()) return false;
    SDL_Keycode k = e.key.keysym.sym;
    if (k != SDLK_BACKSPACE && k != SDLK_RETURN && k != SDLK_KP_ENTER) return false;
    if (e.type == SDL_KEYDOWN) {
        if (k == SDLK_BACKSPACE)
            engine::InputField::BackspaceFocused();
        else if (!e.key.repeat)
            engine::InputField::SubmitFocused();
    }
    return true;
}

// The on-screen keyboard (and the desktop's text events) only while a field is focused.
void SyncTextInput() {
    bool want = engine::InputField::focused() != nullptr;
    if (want != static_cast<bool>(SDL_IsTextInputActive())) {
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

constexpr double kFrameSeconds = 1.0 / 60.0;
// After this many frames with nothing new to show, the loop ticks at the idle rate.
constexpr int kFramesBeforeIdle = 30;
constexpr double kIdleFrameSeconds = 1.0 / 15.0;
// After this many frames with no input and no change but ambient motion (an idle mascot, a
// drifting background), the loop ticks at the ambient rate; games and anything a child moves
// keep the full rate.
constexpr int kFramesBeforeAmbient = 30;
constexpr double kAmbientFrameSeconds = 1.0 / 15.0;

// Log lines marking the first presented frame and the first frame of each scene; the
// whole-process benchmark times launch against them.
void ReportFirstFrames() {
    static bool first = true;
    static std::string lastScene;
    if (first) engine::Debug::Log("window: first frame presented");
    first = false;
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    if (scene != lastScene) engine::Debug::Log("window: first frame of scene " + scene);
    lastScene = scene;
}

}  // namespace

int RunDesktop(const Options& o) {
    // In a window videos keep real time: each frame shows the picture the decoder has ready.
    kits::VideoStreamPlayer::waitForFrames = false;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "rubo: cannot open a window (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    // Sound plays through the audio device; without one the app says so once and goes on
    // silently.
    engine::AudioBackend::UseSdl();
    // A webcam only when asked for: the AR scenes otherwise show the drawn table.
    if (o.arWebcam >= 0) kits::ar::ArTracker::RequestWebcam(o.arWebcam);
    if (!StartApp(o)) {
        SDL_Quit();
        return 1;
    }
    engine::Engine& eng = engine::Engine::Get();
    eng.Tick(1.0f / 60.0f);  // activates the first scene, which sets the orientation
    int w = engine::Screen::width(), h = engine::Screen::height();
    // Opened at its final size in the first scene's orientation and shown only once the
    // first frame is drawn, so no half-resized frame is ever seen.
    SDL_Point size = FittedSize(0, w, h);
    SDL_Window* window =
        SDL_CreateWindow("Rubo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "rubo: cannot open a window (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    bool shown = false;
    auto renderer = render::SdlRenderer::CreateForWindow(window, w, h);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int unchangedFrames = 0;
    int calmFrames = 0;  // frames since the last input or change other than ambient motion
    bool running = true;
    while (running && !engine::Application::quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // With a logical size set, SDL reports mouse positions in screen pixels (top-left
            // origin); the engine counts from the bottom-left.
            auto toScreen = [&](int x, int y) {
                return engine::Vector2{float(x), float(engine::Screen::height() - y)};
            };
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                e.type == SDL_MOUSEMOTION || e.type == SDL_KEYDOWN || e.type == SDL_KEYUP ||
                e.type == SDL_TEXTINPUT)
                calmFrames = 0;
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    // The window system may have dropped what was shown; draw it again.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED)
                        renderer->Invalidate();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        Input::QueuePointerDown(toScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        Input::QueuePointerUp(toScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    Input::QueuePointerMove(toScreen(e.motion.x, e.motion.y));
                    break;
                case SDL_TEXTINPUT:
                    engine::InputField::TypeIntoFocused(e.text.text);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (EditKey(e)) break;
                    if (e.key.repeat) break;
                    if (auto k = KeyOf(e.key.keysym.sym))
                        Input::QueueKey(*k, e.type == SDL_KEYDOWN);
                    break;
                default:
                    break;
            }
        }
        Input::SetAcceleration(AccelerationFromKeys());
        SyncTextInput();

        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / frequency;
        last = now;
        eng.Tick(static_cast<float>(std::min(dt, 0.1)));

        if (engine::Screen::width() != w || engine::Screen::height() != h) {
            w = engine::Screen::width();
            h = engine::Screen::height();
            FitWindow(window, w, h);
            renderer->SetSize(w, h);
        }
        if (renderer->RenderFrame()) {
            ReportFirstFrames();
            unchangedFrames = 0;
            calmFrames = renderer->lastChangeAmbient() ? calmFrames + 1 : 0;
        } else {
            ++unchangedFrames;
            ++calmFrames;
        }
        if (!shown) {
            SDL_ShowWindow(window);
            shown = true;
        }

        // While nothing changes on screen, or only ambient motion, the app ticks slowly; any
        // input wakes it at once.
        const bool idle = unchangedFrames >= kFramesBeforeIdle;
        const bool calm = idle || calmFrames >= kFramesBeforeAmbient;
        const double target = idle   ? kIdleFrameSeconds
                              : calm ? kAmbientFrameSeconds
                                     : kFrameSeconds;
        double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < target) {
            int waitMs = static_cast<int>((target - spent) * 1000);
            if (calm) {
                if (SDL_WaitEventTimeout(nullptr, waitMs)) unchangedFrames = calmFrames = 0;
            } else {
                SDL_Delay(static_cast<Uint32>(waitMs));
            }
        }
    }
    renderer.reset();
    SDL_DestroyWindow(window);
    engine::AudioBackend::UseHeadless();  // closes the device before SDL goes
    SDL_Quit();
    return 0;
}

}  // namespace rubo_app
