/*
 * Runs per-target updates, then timers, then queued functions on each update() call. While the
 * first two run, updating_ is set: removals only mark entries dead and additions wait in the
 * pending lists, so positions in updates_ and timers_ stay valid. compact() then merges the
 * additions and erases the dead; outside a pass, changes take effect directly. Pauses are kept per
 * target in paused_, so one pause holds back a target's update and its timers together.
 */
#include "scheduler/Scheduler.h"

#include <algorithm>

namespace ax {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::insertUpdate(UpdateEntry entry) {
    // Stable: equal priorities keep the order in which they were scheduled.
    auto pos =
        std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                         [](int priority, const UpdateEntry& e) { return priority < e.priority; });
    updates_.insert(pos, std::move(entry));
}

// A target has at most one live update, so the old one is killed first. Passing paused as false
// doesn't lift a pause already set on the target.
void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc callback) {
    unscheduleUpdate(target);
    if (paused) {
        paused_.insert(target);
    }
    UpdateEntry entry{target, priority, std::move(callback)};
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    auto kill = [&](std::vector<UpdateEntry>& list) {
        for (UpdateEntry& e : list) {
            if (e.target == target && !e.dead) {
                e.dead = true;
                // Lets go of this entry's captures now rather than in compact(). runUpdates()
                // calls a copy, so an update may unschedule itself while running.
                e.callback = nullptr;
                needsCompact_ = true;
            }
        }
    };
    kill(updates_);
    kill(pendingUpdates_);
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    auto live = [&](const UpdateEntry& e) { return e.target == target && !e.dead; };
    return std::any_of(updates_.begin(), updates_.end(), live) ||
           std::any_of(pendingUpdates_.begin(), pendingUpdates_.end(), live);
}

// When a live timer has the same target and key, only its interval changes; the callback, repeat,
// delay and paused arguments are ignored.
void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    auto update = [&](std::vector<Timer>& list) {
        for (Timer& t : list) {
            if (!t.dead && t.target == target && t.key == key) {
                t.interval = interval;
                return true;
            }
        }
        return false;
    };
    if (update(timers_) || update(pendingTimers_)) {
        return;
    }
    if (paused) {
        paused_.insert(target);
    }
    Timer timer{target, key, std::move(callback), interval, repeat, delay};
    timer.useDelay = delay > 0;
    // Appending to timers_ during a pass could reallocate it under the reference tickTimer()
    // holds, so the new timer waits in pendingTimers_.
    if (updating_) {
        pendingTimers_.push_back(std::move(timer));
    } else {
        timers_.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto kill = [&](std::vector<Timer>& list) {
        for (Timer& t : list) {
            if (!t.dead && t.target == target && t.key == key) {
                t.dead = true;
                needsCompact_ = true;
            }
        }
    };
    kill(timers_);
    kill(pendingTimers_);
    if (!updating_) {
        compact();
    }
}

// Also forgets the target's pause, which unschedule() and unscheduleUpdate() leave in place for
// whatever is scheduled on that target next.
void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    auto kill = [&](std::vector<Timer>& list) {
        for (Timer& t : list) {
            if (t.target == target) {
                t.dead = true;
                needsCompact_ = true;
            }
        }
    };
    kill(timers_);
    kill(pendingTimers_);
    paused_.erase(target);
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    for (UpdateEntry& e : updates_) {
        e.dead = true;
    }
    for (Timer& t : timers_) {
        t.dead = true;
    }
    // No callback runs from the pending lists, so they can be emptied even during a pass; the live
    // lists may only be marked.
    pendingUpdates_.clear();
    pendingTimers_.clear();
    paused_.clear();
    needsCompact_ = true;
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto live = [&](const Timer& t) { return !t.dead && t.target == target && t.key == key; };
    return std::any_of(timers_.begin(), timers_.end(), live) ||
           std::any_of(pendingTimers_.begin(), pendingTimers_.end(), live);
}

void Scheduler::pauseTarget(void* target) {
    paused_.insert(target);
}
void Scheduler::resumeTarget(void* target) {
    paused_.erase(target);
}
bool Scheduler::isTargetPaused(void* target) const {
    return isPaused(target);
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(functionsMutex_);
    functions_.push_back(std::move(function));
}

void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
    std::lock_guard<std::mutex> lock(functionsMutex_);
    functions_.clear();
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    runUpdates(dt);
    runTimers(dt);
    updating_ = false;
    compact();
    runMainThreadFunctions();
}

void Scheduler::runUpdates(float dt) {
    // Index loop: entries are only marked dead while iterating, never erased.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || isPaused(updates_[i].target)) {
            continue;
        }
        SchedulerFunc callback = updates_[i].callback;  // the entry may be killed inside
        callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (!timers_[i].dead && !isPaused(timers_[i].target)) {
            tickTimer(timers_[i], dt);
        }
    }
}

void Scheduler::tickTimer(Timer& timerRef, float dt) {
    // The timer vector never reallocates during a pass, but callbacks may kill this timer.
    Timer* timer = &timerRef;
    // The count rises after the call and the timer dies once it exceeds repeat: repeat 0 fires
    // once, repeat 2 fires three times.
    auto fire = [&](float elapsed) {
        SchedulerFunc callback = timer->callback;
        callback(elapsed);
        timer->timesExecuted++;
        if (timer->repeat != REPEAT_FOREVER && timer->timesExecuted > timer->repeat) {
            timer->dead = true;
            needsCompact_ = true;
        }
    };
    timer->elapsed += dt;
    if (timer->useDelay) {
        if (timer->elapsed < timer->delay) {
            return;
        }
        // Time beyond the delay counts toward the first interval: with delay 1, interval 0.5 and a
        // first step of 1.6, a repeating callback gets 1, then 0.5, and 0.1 is carried over.
        timer->elapsed -= timer->delay;
        timer->useDelay = false;
        fire(timer->delay);
        if (timer->dead) {
            return;
        }
    }
    // An interval of 0 or less takes all the elapsed time as its length, so the loop fires once
    // and breaks. With no time elapsed it doesn't fire.
    float interval = timer->interval > 0 ? timer->interval : timer->elapsed;
    // A long frame fires an interval timer several times, so its count stays true to the clock.
    while (!timer->dead && timer->elapsed >= interval && timer->elapsed > 0) {
        timer->elapsed -= interval;
        fire(interval);
        if (timer->interval <= 0) {
            break;
        }
    }
}

// Swapping the queue out lets a function queue another one without deadlocking on functionsMutex_;
// the new one runs in the next update.
void Scheduler::runMainThreadFunctions() {
    std::vector<std::function<void()>> run;
    {
        std::lock_guard<std::mutex> lock(functionsMutex_);
        run.swap(functions_);
    }
    for (auto& f : run) {
        f();
    }
}

// Must not run during a pass, since it inserts and erases. Pending entries killed before the merge
// are skipped, and updates go through insertUpdate() to land in priority order.
void Scheduler::compact() {
    for (UpdateEntry& e : pendingUpdates_) {
        if (!e.dead) {
            insertUpdate(std::move(e));
        }
    }
    pendingUpdates_.clear();
    for (Timer& t : pendingTimers_) {
        if (!t.dead) {
            timers_.push_back(std::move(t));
        }
    }
    pendingTimers_.clear();
    if (!needsCompact_) {
        return;
    }
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    needsCompact_ = false;
}

}  // namespace ax
