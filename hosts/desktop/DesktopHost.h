#pragma once

#include <memory>

#include "HostOptions.h"
#include "InputRecorder.h"
#include "InputScript.h"

namespace ax {
class Application;
class Renderer;
class RenderSurface;
}  // namespace ax

namespace arcshot_host {

class FrameStats;

// Plays the part of the phone's host activity on Linux: starts the application, feeds it frames,
// input and lifecycle, and ends when the game or the user says so. The game is drawn in a window,
// or offscreen (--offscreen, or no display); only ARCSHOT_HEADLESS=1 or a machine where no GL
// context can be made at all runs it without drawing.
class DesktopHost {
public:
    explicit DesktopHost(const HostOptions& options);
    ~DesktopHost();
    int run();

private:
    bool startGraphics();
    bool startApplication();
    bool startDemo();
    bool startScreen();
    int runFrames();
    // False while the window is hidden or minimised: then nothing is drawn.
    bool isWindowShown() const;
    bool writeScreenshot();

    // How long a hidden window waits for an event before it looks at itself again.
    static constexpr int kHiddenWaitMs = 250;

    HostOptions options_;
    ax::Application* app_ = nullptr;
    std::unique_ptr<ax::RenderSurface> surface_;
    std::unique_ptr<ax::Renderer> renderer_;
    InputScript script_;
    bool hasScript_ = false;
    InputRecorder recorder_;
    bool recording_ = false;
};

}  // namespace arcshot_host
