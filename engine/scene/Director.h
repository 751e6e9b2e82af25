#pragma once

#include <memory>

#include "base/Rect.h"
#include "base/Size.h"
#include "scene/InputQueue.h"

namespace ax {

class ActionManager;
class EventDispatcher;
class Renderer;
struct FrameViewport;
class Scene;
class Scheduler;

// Runs the frame loop. One frame (mainLoop): apply a pending scene replacement, dispatch queued
// input, update the scheduler (actions first), step the running scene's physics, render, drain the
// autorelease pool. replaceScene never takes effect in the middle of a frame.
class Director {
public:
    enum class ResolutionPolicy { SHOW_ALL, EXACT_FIT, NO_BORDER };

    static Director* getInstance();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }

    void mainLoop(float dt);
    // Stops updating the scheduler and physics; input and drawing go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Asks the host to stop the frame loop after this frame.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // A fixed-step run (a replay, a test) sets this so that each frame first waits for the
    // asynchronous texture loads queued before it: what a frame sees then does not depend on the
    // worker thread's speed. Kept across reset().
    void setFramesWaitForLoads(bool wait) { framesWaitForLoads_ = wait; }

    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    float getDeltaTime() const { return deltaTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    // Design resolution. Under show-all the whole design area is visible, letter-boxed in the
    // frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // The window or framebuffer in pixels.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    Rect getVisibleRect() const { return Rect(Vec2(), designSize_); }
    // The letter-boxed viewport in frame pixels (origin bottom-left).
    Rect getViewport() const { return viewport_; }
    FrameViewport getFrameViewport() const;
    // Draws one frame of `scene` with `renderer` into the current viewport.
    void renderScene(Renderer* renderer, Scene* scene) const;
    // A frame pixel position (origin top-left, y down) to design points (y up).
    Vec2 convertToGL(const Vec2& framePoint) const;
    // The other way for a rectangle: design points (y up) to frame pixels (origin top-left, y
    // down), letter-boxed like the viewport; what a host hands its text-input box.
    Rect convertToFrame(const Rect& designArea) const;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    InputQueue* getInputQueue() { return &inputQueue_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // Drops every scene, timer, action and listener: a fresh Director for the next test or run.
    void reset();

private:
    Director();
    void applyNextScene();
    // Lets go of the pending scene, if any, as a scene that will never run.
    void dropNextScene();
    void updateViewport();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    InputQueue inputQueue_;
    Renderer* renderer_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool paused_ = false;
    bool framesWaitForLoads_ = false;
    bool ended_ = false;
    float animationInterval_ = 1.0f / 60;
    float deltaTime_ = 0;
    unsigned long totalFrames_ = 0;
    Size designSize_{1920, 1080};
    Size frameSize_{1920, 1080};
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    Rect viewport_{0, 0, 1920, 1080};
};

}  // namespace ax
