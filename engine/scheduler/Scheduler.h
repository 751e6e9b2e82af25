#pragma once

#include <climits>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ax {

using SchedulerFunc = std::function<void(float)>;

// Per-frame updates ordered by ascending priority, interval timers and one-shots, all keyed by an
// opaque target. Scheduling and unscheduling from inside any callback is safe: removals take effect
// at once, additions from the next pass on.
class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;
    // The action manager runs before every other update.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler();

    void update(float dt);

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc callback);
    void unscheduleUpdate(void* target);

    // Runs callback every `interval` seconds (0: every frame), `repeat` + 1 times in all (or
    // forever), the first time after `delay`. Rescheduling an existing key updates its interval.
    void schedule(SchedulerFunc callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    bool isUpdateScheduled(const void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Queues a function to run on the main thread during the next update; callable from any thread.
    void performFunctionInMainThread(std::function<void()> function);
    void removeAllFunctionsToBePerformedInMainThread();

private:
    struct UpdateEntry {
        void* target;
        int priority;
        SchedulerFunc callback;
        bool dead = false;
    };
    struct Timer {
        void* target;
        std::string key;
        SchedulerFunc callback;
        float interval;
        unsigned int repeat;
        float delay;
        float elapsed = 0;
        unsigned int timesExecuted = 0;
        bool useDelay = false;
        bool dead = false;
    };

    void insertUpdate(UpdateEntry entry);
    void runUpdates(float dt);
    void runTimers(float dt);
    void tickTimer(Timer& timer, float dt);
    void runMainThreadFunctions();
    void compact();
    bool isPaused(const void* target) const { return paused_.count(target) != 0; }

    float timeScale_ = 1;
    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;
    std::unordered_set<const void*> paused_;
    bool updating_ = false;
    bool needsCompact_ = false;
    std::mutex functionsMutex_;
    std::vector<std::function<void()>> functions_;
};

}  // namespace ax
