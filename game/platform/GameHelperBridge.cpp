/*
 * Carries calls between the game and its host through one object made on first use. Host reports
 * take the mutex, store the package name or append an event name, and return; pumpHostEvents later
 * takes the whole list and dispatches it. The order to end bypasses that list and goes through the
 * scheduler, so it does not depend on a screen calling the pump.
 */
#include "game/platform/GameHelperBridge.h"

#include <new>

#include "platform/HostServices.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scheduler/Scheduler.h"

GameHelperBridge* GameHelperBridge::getInstance() {
    static GameHelperBridge* instance = new (std::nothrow) GameHelperBridge();
    return instance;
}

void GameHelperBridge::exit() {
    ax::HostServices::getInstance()->requestExit();
}

void GameHelperBridge::setPackageName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    packageName_ = name;
}

std::string GameHelperBridge::getPackageName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return packageName_;
}

void GameHelperBridge::guangGaoJieShu(int kind) {
    // Reports of another kind queue nothing, so listeners hear no event for them.
    if (kind == kVideoAdvertFinished) {
        addGuangGaoEvent(kVideoAdvertEvent);
    }
}

void GameHelperBridge::endGame() {
    // The director belongs to the main thread; a host thread only asks for the end.
    ax::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [] { ax::Director::getInstance()->end(); });
}

void GameHelperBridge::addGuangGaoEvent(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    pendingEvents_.push_back(name);
}

size_t GameHelperBridge::pendingEventCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pendingEvents_.size();
}

void GameHelperBridge::pumpHostEvents() {
    std::vector<std::string> events;
    {
        // Held only for the swap, so a listener may queue again without deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        events.swap(pendingEvents_);
    }
    auto* dispatcher = ax::Director::getInstance()->getEventDispatcher();
    // Names queued by a listener during this loop land in the emptied member list and wait for the
    // next pump.
    for (const std::string& name : events) {
        dispatcher->dispatchCustomEvent(name);
    }
}

std::string GameHelperBridge::getAndroidSerachPath() const {
    return "/data/data/" + getPackageName() + "/files/_zx_res/";
}
