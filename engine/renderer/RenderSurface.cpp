/*
 * Opens a window with an OpenGL ES 2 context through SDL and hands SDL events to registered
 * observers. Creation runs in order of dependency: video driver, context attributes, window,
 * context, then a check of the stencil buffer obtained. A failed step returns null with a message,
 * and the destructor releases what had been made by then. Observers are kept in one process-wide
 * map, independent of any surface.
 */
#include "renderer/RenderSurface.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <map>

#include "renderer/Texture2D.h"

namespace ax {

namespace {

// SDL uses these values when it creates the window and context, so they must be set before both.
// They are requests, which is why create reads the stencil size back.
void requestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The video subsystem picks its driver once; switching to the offscreen driver needs a restart.
bool startVideo(bool offscreen, std::string& error) {
    const char* current = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    bool isOffscreen = current && SDL_strcmp(current, "offscreen") == 0;
    if (current && isOffscreen == offscreen) {
        return true;
    }
    if (current) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (offscreen) {
        // The hint is read while the video subsystem starts, so it has to be set before the init
        // call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("video: ") + SDL_GetError();
        return false;
    }
    return true;
}

std::map<int, RenderSurface::EventObserver>& observers() {
    static std::map<int, RenderSurface::EventObserver> all;
    return all;
}

}  // namespace

int RenderSurface::addEventObserver(EventObserver observer) {
    // Ids count up and are not reused after a removal, so an old id cannot remove a newer
    // observer.
    static int nextId = 1;
    observers()[nextId] = std::move(observer);
    return nextId++;
}

void RenderSurface::removeEventObserver(int id) {
    observers().erase(id);
}

void RenderSurface::notifyEventObservers(const SDL_Event& event) {
    // A copy: an observer may remove itself while being called.
    auto current = observers();
    // The map is sorted by id, so observers are called in the order they were added. One removed
    // during this event by an earlier observer is still called from the copy, so what it captures
    // must outlive the event; one added meanwhile waits for the next event.
    for (auto& [id, observer] : current) {
        observer(event);
    }
}

std::unique_ptr<RenderSurface> RenderSurface::create(const Options& options, std::string& error) {
    if (!startVideo(options.offscreen, error)) {
        return nullptr;
    }
    requestContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) {
        flags |= SDL_WINDOW_HIDDEN;
    } else if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // Owned from here on, so each early return below also destroys the window and context made so
    // far.
    std::unique_ptr<RenderSurface> surface(new RenderSurface());
    surface->offscreen_ = options.offscreen;
    surface->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!surface->window_) {
        error = std::string("window: ") + SDL_GetError();
        return nullptr;
    }
    surface->context_ = SDL_GL_CreateContext(surface->window_);
    if (!surface->context_) {
        error = std::string("GL context: ") + SDL_GetError();
        return nullptr;
    }
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil < 8) {
        error = "GL context has no 8-bit stencil buffer";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    return surface;
}

RenderSurface::~RenderSurface() {
    // The context goes before the window it was created for. Texture names die with it, so the
    // textures are told right after; a surface that never got a context skips both.
    if (context_) {
        SDL_GL_DeleteContext(context_);
        Texture2D::invalidateAllGLNames();
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

Size RenderSurface::getDrawableSize() const {
    // Counted in pixels, which can exceed the window size on a high-DPI display: an 800 x 600
    // window at scale 2 gives 1600 x 1200.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return Size(float(w), float(h));
}

void RenderSurface::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void RenderSurface::swapBuffers() {
    SDL_GL_SwapWindow(window_);
    if (offscreen_) {
        // Swapping an offscreen surface presents nothing and so never flushes: without this the
        // driver keeps queueing every frame's commands and the memory grows without end.
        glFlush();
    }
}

}  // namespace ax
