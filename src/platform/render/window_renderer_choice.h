// Which SDL renderer draws the window: accelerated on a real GPU, software otherwise.
//
// An OpenGL stack that only rasterises on the CPU (llvmpipe, softpipe, swrast) costs far more
// memory and CPU than SDL's software renderer drawing straight into the window surface, so it
// is never used. $RUBO_RENDERER ("software" or "accelerated") overrides the choice.
#pragma once

#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace render {

// Whether an OpenGL renderer string names a driver that rasterises on the CPU.
bool IsSoftwareGlDriver(std::string_view glRenderer);

struct WindowRendererChoice {
    SDL_Renderer* renderer = nullptr;  // nullptr when none could be made
    std::string description;           // for the log: which one and why
};

WindowRendererChoice ChooseWindowRenderer(SDL_Window* window);

}  // namespace render
