#pragma once

#include <string>

#include "platform/Application.h"

// The application object the engine calls at launch and around the background. It fixes the
// rendering set-up, makes the resources searchable, creates the global game state before any
// scene exists and starts the first screen.
class GlobalParameter;

class AppDelegate : public ax::Application {
public:
    struct GLContextAttrs {
        int redBits = 8;
        int greenBits = 8;
        int blueBits = 8;
        int alphaBits = 8;
        int depthBits = 24;
        int stencilBits = 8;
    };

    static constexpr float kDesignWidth = 1920;
    static constexpr float kDesignHeight = 1080;
    static constexpr float kAnimationInterval = 1.0f / 60;
    static constexpr float kDesktopWindowWidth = 960;
    static constexpr float kDesktopWindowHeight = 640;
    static constexpr const char* kResourceFolder = "res";

    // Context set-up: the attributes the host's GL surface is made with.
    virtual void initGLContextAttrs();
    static const GLContextAttrs& getGLContextAttrs();

    // Starts the game on the run's state.
    bool applicationDidFinishLaunching() override;
    // The two halves of the start, for a run on a state of its own (a test's): the director
    // and the resources, then the routes between screens and the first screen on `global`,
    // which outlives the run.
    void prepare();
    bool start(GlobalParameter& global);
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Where "res" is: the folder next to (or above) the running program when there is one, so
    // that a build run from the source tree or from its build folder finds its generated
    // resources; "res" itself otherwise.
    static std::string resourceSearchPath();

    // What the lower layers reach through seams of their own: the account client as the global
    // state's uploader and the battle's way home to the hub. Run at launch, before any scene.
    static void installRoutes(GlobalParameter& global);

private:
    static GLContextAttrs contextAttrs_;
    // Whether the background stopped the frame loop, so that coming back never resumes a loop
    // the game had paused on its own.
    bool pausedByBackground_ = false;
};
