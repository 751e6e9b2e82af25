/*
 * Drives one frame at a time and owns the pending and running scenes, the scheduler, the action
 * manager and the event dispatcher. A requested scene waits in nextScene_ with one reference held;
 * the next mainLoop turns it into the running scene, and that same reference is given up when the
 * scene is replaced or reset. The rest maps between frame pixels and design points through
 * viewport_, which is recomputed whenever either size or the policy changes.
 */
#include "scene/Director.h"

#include <algorithm>

#include "base/AutoreleasePool.h"
#include "platform/HostServices.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"
#include "scene/ActionManager.h"
#include "scene/EventDispatcher.h"
#include "scene/Scene.h"
#include "scheduler/Scheduler.h"

namespace ax {

Director* Director::getInstance() {
    static Director* director = new Director();  // never destroyed: nodes may outlive main
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    // The cache gets a raw pointer, so this Scheduler object must stay the same one for good;
    // reset() therefore empties it instead of creating another.
    TextureCache::setMainThreadScheduler(scheduler_.get());
    HostServices::getInstance()->setLoopEnd([this] { end(); });
    scheduler_->scheduleUpdate(actionManager_.get(), Scheduler::PRIORITY_SYSTEM, false,
                               [this](float dt) { actionManager_->update(dt); });
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nextScene_) {
        return;
    }
    // Retained before the old pending scene is let go, because dropping that one could release the
    // last other reference to the new one.
    scene->retain();
    dropNextScene();
    nextScene_ = scene;
}

void Director::dropNextScene() {
    if (!nextScene_) {
        return;
    }
    Scene* dropped = nextScene_;
    nextScene_ = nullptr;
    // A scene replaced before its first frame never runs: what it scheduled, ran or listened for
    // while being built goes with it (the running scene, asked to come again, keeps its own).
    if (dropped != runningScene_) {
        dropped->cleanup();
    }
    dropped->release();
}

// Both pointers are cleared before the callbacks run, so a replaceScene() called from onExit or
// onEnter queues a scene for the next frame. The incoming scene may be the running one: it then
// exits, is cleaned up and enters again, kept alive across the release by the reference
// replaceScene took.
void Director::applyNextScene() {
    Scene* incoming = nextScene_;
    nextScene_ = nullptr;
    if (runningScene_) {
        Scene* old = runningScene_;
        runningScene_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    runningScene_ = incoming;  // keeps the reference taken by replaceScene
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    deltaTime_ = dt;
    if (framesWaitForLoads_) {
        TextureCache::getInstance()->waitForAsyncLoads();
    }
    if (nextScene_) {
        applyNextScene();
    }
    inputQueue_.dispatch(eventDispatcher_.get());
    if (!paused_) {
        scheduler_->update(dt);
        if (runningScene_) {
            runningScene_->stepPhysics(dt);
        }
    }
    if (renderer_ && runningScene_) {
        renderScene(renderer_, runningScene_);
    }
    // Emptied last, so that objects autoreleased during the frame live until it has been drawn.
    AutoreleasePool::getInstance()->clear();
    ++totalFrames_;
}

FrameViewport Director::getFrameViewport() const {
    return {frameSize_, viewport_, designSize_};
}

void Director::renderScene(Renderer* renderer, Scene* scene) const {
    renderer->beginFrame(getFrameViewport());
    if (scene) {
        scene->visit(renderer, AffineTransform::IDENTITY, 0);
    }
    renderer->endFrame();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
    updateViewport();
}

void Director::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateViewport();
}

// Example: a 2000x1000 design in a 1000x1000 frame gives sx 0.5 and sy 1. SHOW_ALL takes 0.5, so
// the viewport is 1000x500 at (0, 250); NO_BORDER takes 1, so it is 2000x1000 at (-500, 0),
// cropped left and right.
void Director::updateViewport() {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::EXACT_FIT:
            viewport_ = Rect(0, 0, frameSize_.width, frameSize_.height);
            return;
        case ResolutionPolicy::NO_BORDER:
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::SHOW_ALL:
            sx = sy = std::min(sx, sy);
            break;
    }
    float w = designSize_.width * sx, h = designSize_.height * sy;
    viewport_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Vec2 Director::convertToGL(const Vec2& p) const {
    float yUp = frameSize_.height - p.y;
    return Vec2((p.x - viewport_.origin.x) * designSize_.width / viewport_.size.width,
                (yUp - viewport_.origin.y) * designSize_.height / viewport_.size.height);
}

// Flipping y makes the area's upper edge the result's top. With a 1920x1080 design shown in a
// 1920x1200 frame the viewport starts at y 60, so an area at (0, 0) of 100x100 gets top 1200 - (60
// + 100) = 1040.
Rect Director::convertToFrame(const Rect& area) const {
    float sx = designSize_.width > 0 ? viewport_.size.width / designSize_.width : 1;
    float sy = designSize_.height > 0 ? viewport_.size.height / designSize_.height : 1;
    float left = viewport_.origin.x + area.getMinX() * sx;
    float top = frameSize_.height - (viewport_.origin.y + area.getMaxY() * sy);
    return Rect(left, top, area.size.width * sx, area.size.height * sy);
}

void Director::reset() {
    dropNextScene();
    if (runningScene_) {
        Scene* old = runningScene_;
        runningScene_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    AutoreleasePool::getInstance()->clear();
    inputQueue_.clear();
    eventDispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->removeAllFunctionsToBePerformedInMainThread();
    scheduler_->setTimeScale(1);
    // unscheduleAll() also removed the action manager's own update, so it is registered again as
    // in the constructor; without it no action would advance after a reset.
    scheduler_->scheduleUpdate(actionManager_.get(), Scheduler::PRIORITY_SYSTEM, false,
                               [this](float dt) { actionManager_->update(dt); });
    paused_ = false;
    ended_ = false;
    totalFrames_ = 0;
}

}  // namespace ax
