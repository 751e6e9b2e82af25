#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Size.h"

struct SDL_Window;
union SDL_Event;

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

    // Engine parts that need raw window events (text input and IME composition) observe what
    // the host's event loop receives, without the engine depending on the host.
    using EventObserver = std::function<void(const SDL_Event&)>;
    static int addEventObserver(EventObserver observer);
    static void removeEventObserver(int id);
    static void notifyEventObservers(const SDL_Event& event);

private:
    RenderSurface() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
};

}  // namespace ax
