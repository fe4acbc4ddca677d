/*
 * Picks the SDL renderer for a window, ruling out OpenGL drivers that draw on the CPU. The
 * environment variable is read first, then the device nodes are checked, and only then is an
 * accelerated renderer made, because its driver name can be read only from a live context. Each
 * path that gives up on acceleration ends in the same helper, which records the reason.
 */
#include "platform/render/window_renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace render {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A GPU shows up as a DRM device node; without one no accelerated driver can load.
bool HasGpuDevice() {
    // With an error code passed in, a missing /dev/dri gives an empty range instead of an
    // exception, and the answer is false.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = e.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

// The current OpenGL context's GL_RENDERER string (empty when the renderer is not OpenGL).
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    // The prefix also takes in SDL's "opengles2" renderer.
    if (!std::string_view(info.name).starts_with("opengl")) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

WindowRendererChoice Software(SDL_Window* window, const std::string& why) {
    // The window surface drawn by X itself, not through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The renderer is null if SDL cannot make one, while the description is filled in either way.
    return {SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE),
            "software, window surface (" + why + ")"};
}

}  // namespace

// Matches anywhere in the lowered string, so the names listed must be lower case. An empty string
// gives false, which lets a renderer that is not OpenGL through.
bool IsSoftwareGlDriver(std::string_view glRenderer) {
    std::string name = Lower(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

WindowRendererChoice ChooseWindowRenderer(SDL_Window* window) {
    const char* forced = std::getenv("RUBO_RENDERER");
    std::string wish = forced ? Lower(forced) : "";
    if (wish == "software") return Software(window, "RUBO_RENDERER");
    // "accelerated" skips this check and the driver check below, but still ends in software if
    // creation fails. Values other than the two known ones act as if unset.
    if (wish != "accelerated" && !HasGpuDevice()) return Software(window, "no GPU device");

    SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!accelerated)
        return Software(window, std::string("no accelerated renderer: ") + SDL_GetError());
    std::string gl = GlRendererName(accelerated);
    if (wish != "accelerated" && IsSoftwareGlDriver(gl)) {
        // SDL allows one renderer per window, so this one has to go before the software one is
        // made.
        SDL_DestroyRenderer(accelerated);
        return Software(window, "the only OpenGL driver is " + gl);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(accelerated, &info);
    std::string name = info.name ? info.name : "accelerated";
    return {accelerated, name + ", accelerated" + (gl.empty() ? "" : " (" + gl + ")")};
}

}  // namespace render
