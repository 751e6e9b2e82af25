#include "skeleton/WorldClock.h"

#include <algorithm>

#include "scene/Director.h"
#include "scheduler/Scheduler.h"
#include "skeleton/Armature.h"

namespace ax {

WorldClock* WorldClock::getInstance() {
    static WorldClock* shared = new WorldClock();
    shared->ensureScheduled();
    return shared;
}

void WorldClock::ensureScheduled() {
    // The Director drops every update on reset; register again whenever that happened.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (scheduler && !scheduler->isUpdateScheduled(this)) {
        scheduler->scheduleUpdate(this, 0, false, [this](float dt) { advanceTime(dt); });
    }
}

WorldClock::~WorldClock() {
    clear();
}

void WorldClock::add(Armature* armature) {
    if (!armature || armature->clock_ == this) {
        return;
    }
    if (armature->clock_) {
        armature->clock_->remove(armature);
    }
    armature->clock_ = this;
    armatures_.push_back(armature);
}

void WorldClock::remove(Armature* armature) {
    auto it = std::find(armatures_.begin(), armatures_.end(), armature);
    if (it == armatures_.end()) {
        return;
    }
    (*it)->clock_ = nullptr;
    armatures_.erase(it);
}

bool WorldClock::contains(const Armature* armature) const {
    return std::find(armatures_.begin(), armatures_.end(), armature) != armatures_.end();
}

void WorldClock::clear() {
    for (Armature* a : armatures_) {
        a->clock_ = nullptr;
    }
    armatures_.clear();
}

void WorldClock::advanceTime(float dt) {
    float step = dt * timeScale_;
    // Listeners may add, remove or destroy armatures while this runs: walk a copy and skip
    // whatever left the clock in the meantime (a destroyed armature removes itself).
    std::vector<Armature*> snapshot = armatures_;
    for (Armature* a : snapshot) {
        if (contains(a)) {
            a->advanceTime(step);
        }
    }
}

}  // namespace ax
