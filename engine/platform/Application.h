#pragma once

namespace ax {

// The game's entry object. The host creates it once, calls applicationDidFinishLaunching before the
// first frame and forwards the lifecycle.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Answers false when the game cannot start; the host then exits.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

private:
    static Application* instance_;
};

// Made by the game; the host calls it once.
Application* createApplication();

}  // namespace ax
