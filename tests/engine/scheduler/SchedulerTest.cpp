/*
 * Tests Scheduler without a Director: each case makes its own instance, registers lambdas that
 * record or count calls, and moves time by calling update by hand. Per-frame updates are keyed by
 * target, timers by target and name together. The cases fix the order within a pass, the timing of
 * timers, and what happens when callbacks or another thread change the schedule.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "scheduler/Scheduler.h"

using namespace ax;

namespace {

// Just distinct addresses to use as keys; the values are not read. Tests can share them because
// each has its own Scheduler.
int targets[8];

TEST(Scheduler, UpdatesRunByAscendingPriorityThenSchedulingOrder) {
    Scheduler s;
    std::vector<std::string> order;
    s.scheduleUpdate(&targets[0], 5, false, [&](float) { order.push_back("p5"); });
    s.scheduleUpdate(&targets[1], -3, false, [&](float) { order.push_back("p-3"); });
    s.scheduleUpdate(&targets[2], 0, false, [&](float) { order.push_back("p0a"); });
    s.scheduleUpdate(&targets[3], 0, false, [&](float) { order.push_back("p0b"); });
    s.schedule([&](float) { order.push_back("timer"); }, &targets[4], 0, false, "t");
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"p-3", "p0a", "p0b", "p5", "timer"}));
}

TEST(Scheduler, IntervalRepeatAndDelay) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int expectedCalls;
    };
    // dt 0.1 throughout
    const Case cases[] = {
        {0, Scheduler::REPEAT_FOREVER, 0, 10, 10},     // every frame
        {0.25f, Scheduler::REPEAT_FOREVER, 0, 10, 4},  // at 0.3, 0.5(0.55), 0.8, 1.0
        {0.1f, 2, 0, 10, 3},                           // repeat 2 = three calls
        {0, 0, 0.35f, 10, 1},                          // one-shot after its delay
        {0, 0, 0.35f, 3, 0},                           // ... not before
        {0.2f, 1, 0.5f, 10, 2},                        // delay, then one more after 0.2
    };
    for (const Case& c : cases) {
        // A new scheduler for each row, so timing left over from one cannot reach the next. With
        // interval 0.25, time past the due moment must carry over: restarting from zero at each
        // call would fire at 0.3, 0.6 and 0.9, three calls instead of four.
        Scheduler s;
        int calls = 0;
        s.schedule([&](float) { ++calls; }, &targets[0], c.interval, c.repeat, c.delay, false, "k");
        for (int i = 0; i < c.frames; ++i) {
            s.update(0.1f);
        }
        EXPECT_EQ(calls, c.expectedCalls) << "interval " << c.interval << " repeat " << c.repeat
                                          << " delay " << c.delay << " frames " << c.frames;
    }
}

TEST(Scheduler, UnschedulingInsideCallbacksIsSafeAndImmediate) {
    Scheduler s;
    std::vector<std::string> order;
    // The lambda goes on using its captures after unscheduling itself, so the scheduler must keep
    // the function alive until it returns.
    s.scheduleUpdate(&targets[0], 0, false, [&](float) {
        order.push_back("a");
        s.unscheduleUpdate(&targets[0]);  // itself
        s.unscheduleUpdate(&targets[1]);  // a later one, this very frame
    });
    s.scheduleUpdate(&targets[1], 1, false, [&](float) { order.push_back("b"); });
    s.schedule(
        [&](float) {
            order.push_back("t");
            s.unscheduleAllForTarget(&targets[2]);
        },
        &targets[2], 0, false, "t");
    s.update(0.1f);
    // The second pass shows that the removals last: "a" and "t" stay at one entry each, and "b"
    // never ran.
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "t"}));
    EXPECT_FALSE(s.isUpdateScheduled(&targets[0]));
    EXPECT_FALSE(s.isScheduled("t", &targets[2]));
}

TEST(Scheduler, SchedulingInsideCallbacksStartsNextPass) {
    Scheduler s;
    int inner = 0, outer = 0;
    s.scheduleUpdate(&targets[0], 0, false, [&](float) {
        if (outer++ == 0) {
            s.scheduleUpdate(&targets[1], -10, false, [&](float) { ++inner; });
            // Timers run after the updates, so this one would fire in the current pass if
            // additions were not held back.
            s.schedule([&](float) { ++inner; }, &targets[2], 0, false, "late");
        }
    });
    s.update(0.1f);
    EXPECT_EQ(inner, 0);
    s.update(0.1f);
    EXPECT_EQ(inner, 2);
}

TEST(Scheduler, PauseResumeAndTimeScale) {
    Scheduler s;
    float total = 0;
    s.scheduleUpdate(&targets[0], 0, false, [&](float dt) { total += dt; });
    s.pauseTarget(&targets[0]);
    s.update(1);
    EXPECT_EQ(total, 0);
    s.resumeTarget(&targets[0]);
    s.setTimeScale(0.5f);
    s.update(1);
    // The second spent paused is lost, not made up later: only 1 * 0.5 arrives.
    EXPECT_FLOAT_EQ(total, 0.5f);
    // Created paused: waits for resume.
    int hits = 0;
    s.schedule([&](float) { ++hits; }, &targets[1], 0, true, "p");
    s.update(1);
    EXPECT_EQ(hits, 0);
    s.resumeTarget(&targets[1]);
    s.update(1);
    EXPECT_EQ(hits, 1);
}

TEST(Scheduler, FunctionsFromOtherThreadsRunOnTheNextUpdate) {
    Scheduler s;
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            s.performFunctionInMainThread([&seen, i] { seen.push_back(i); });
        }
    });
    // Joining first means all the functions are queued before the checks, and that reading seen
    // does not race with the worker.
    worker.join();
    EXPECT_TRUE(seen.empty());
    s.update(0.1f);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(seen[i], i);
    }
}

TEST(Scheduler, ReschedulingAKeyKeepsOneTimer) {
    Scheduler s;
    int calls = 0;
    s.schedule([&](float) { ++calls; }, &targets[0], 0, false, "k");
    s.schedule([&](float) { ++calls; }, &targets[0], 0, false, "k");
    // Both lambdas add one, so this proves that a single timer is left but not which callback it
    // holds.
    s.update(0.1f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
