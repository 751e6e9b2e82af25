#pragma once

#include <memory>
#include <string>

#include "base/Size.h"

struct SDL_Window;

namespace ax {

// An SDL window with a GLES 2 context (RGBA 8888, depth 24, stencil 8), on a display or on SDL's
// offscreen driver, which renders the same way without one. Destroying it invalidates every
// texture's GL name so that a later context uploads them again.
class RenderSurface {
public:
    struct Options {
        int width = 1920;
        int height = 1080;
        bool offscreen = false;
        bool resizable = true;
        bool vsync = true;
        std::string title = "arcshot";
    };

    // Null with `error` set when no window or context can be made.
    static std::unique_ptr<RenderSurface> create(const Options& options, std::string& error);
    ~RenderSurface();
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;

    SDL_Window* getWindow() const { return window_; }
    bool isOffscreen() const { return offscreen_; }
    // The drawable in pixels (may differ from the window size on high-density displays).
    Size getDrawableSize() const;
    void makeCurrent();
    void swapBuffers();

private:
    RenderSurface() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
};

}  // namespace ax
