#pragma once

#include <memory>
#include <string>

namespace ax {
class Application;
class Renderer;
class RenderSurface;
}  // namespace ax

namespace arcshot_host {

class SdlInput;

// Plays the part of the phone's host activity in a browser page: the canvas is the window (it
// fills the page at the device's pixel ratio), the browser's animation frames drive the frames,
// the page's persistent storage holds the writable directory, and the page's settings name the
// account service. What the page's script reaches is in index.html.
class WebHost {
public:
    struct Settings {
        std::string server;  // the account service's https:// address
        std::string screen;  // a screen to open instead of the start screen (ScreenTable)
        bool mute = false;
    };

    static WebHost& instance();
    // Mounts the persistent directory and starts once its contents have been read back.
    void start(const Settings& settings);
    // The persistent directory has been read; the application starts now.
    void storageReady();
    void frame();
    // The page is going away or out of sight: write the store out now.
    void flushStorage();
    void backKey();
    // The application is running (its state and the page's storage are there).
    bool started() const { return running_; }
    // Milliseconds the main thread spends on a frame (input, update, drawing calls), smoothed.
    double frameWorkMs() const { return frameWorkMs_; }

private:
    WebHost() = default;
    bool startGraphics();
    void fitCanvas();

    Settings settings_;
    ax::Application* app_ = nullptr;
    std::unique_ptr<ax::RenderSurface> surface_;
    std::unique_ptr<ax::Renderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    bool running_ = false;
    double lastFrameMs_ = 0;
    double frameWorkMs_ = 0;
    int canvasWidth_ = 0, canvasHeight_ = 0;
};

}  // namespace arcshot_host
