// The desktop host's frame schedule, on a clock of its own: no sleeping, no machine speed.
#include <gtest/gtest.h>

#include <vector>

#include "FramePacer.h"

using arcshot_host::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;

namespace {

constexpr double kInterval = 1.0 / 60;
const auto kStep =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kInterval));

// Runs frames whose work takes `work[i]`, each starting when the pacer said; answers the start
// times, from the first frame's.
std::vector<Clock::duration> schedule(FramePacer& pacer, const std::vector<microseconds>& work) {
    Clock::time_point t{};
    std::vector<Clock::duration> starts;
    for (microseconds w : work) {
        starts.push_back(t - Clock::time_point{});
        t = pacer.next(t + w);
    }
    starts.push_back(t - Clock::time_point{});
    return starts;
}

}  // namespace

TEST(FramePacerTest, QuickFramesAreHeldToTheInterval) {
    FramePacer pacer(kInterval);
    std::vector<microseconds> work(600, microseconds(900));
    std::vector<Clock::duration> starts = schedule(pacer, work);
    // The first frame is not held back; every later one starts one interval after the one before.
    EXPECT_EQ(starts[1], microseconds(900));
    for (size_t i = 2; i < starts.size(); ++i) {
        ASSERT_EQ(starts[i] - starts[i - 1], kStep) << "frame " << i;
    }
    // 600 frames of 0.9 ms take ten seconds, not half a second: 60 frames per second.
    double seconds = std::chrono::duration<double>(starts.back() - starts[1]).count();
    EXPECT_NEAR(599 / seconds, 60, 0.01);
}

TEST(FramePacerTest, ALateFrameIsMadeUpAndAStallRestartsTheSchedule) {
    struct Case {
        const char* what;
        microseconds late;
        bool rushed;  // whether the frames after it keep the old schedule
    };
    const Case cases[] = {
        {"a little late: the next frame is shorter", microseconds(20000), true},
        {"a stall of several intervals: no burst of frames after it", microseconds(200000), false},
    };
    for (const Case& c : cases) {
        FramePacer pacer(kInterval);
        std::vector<microseconds> work(20, microseconds(1000));
        work[10] = c.late;
        std::vector<Clock::duration> starts = schedule(pacer, work);
        EXPECT_EQ(starts[11] - starts[10], c.late) << c.what << ": the next frame starts at once";
        Clock::duration afterLate = starts[12] - starts[11];
        if (c.rushed) {
            // Back on the grid of the frames before it: the average rate stays the interval's.
            EXPECT_EQ((starts[12] - starts[1]) % kStep, Clock::duration::zero()) << c.what;
            EXPECT_LT(afterLate, kStep) << c.what;
        } else {
            EXPECT_EQ(afterLate, kStep) << c.what;
        }
        for (size_t i = 13; i < starts.size(); ++i) {
            EXPECT_EQ(starts[i] - starts[i - 1], kStep) << c.what << ", frame " << i;
        }
    }
}

TEST(FramePacerTest, RestartAndNoPacing) {
    FramePacer pacer(kInterval);
    Clock::time_point t{};
    t = pacer.next(t + microseconds(500));
    t = pacer.next(t + microseconds(500));
    // Back from a hidden window an hour later: the first frame is not held, the next one is.
    pacer.restart();
    Clock::time_point back = t + std::chrono::hours(1);
    EXPECT_EQ(pacer.next(back), back);
    EXPECT_EQ(pacer.next(back + microseconds(500)), back + kStep);

    FramePacer unpaced(0);
    EXPECT_FALSE(unpaced.isPacing());
    EXPECT_EQ(unpaced.next(back), back);
    EXPECT_EQ(unpaced.next(back), back);
}
