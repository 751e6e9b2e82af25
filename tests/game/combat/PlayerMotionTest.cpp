/*
 * Steps the timing and posture rules of a figure by hand, without a scene. The timed walk, the aim
 * sweep and the idle delay keep state in a PlayerMotion, so those tests start or restart it and
 * feed it frames of a sixtieth of a second. The slope functions are static and are checked against
 * worked angles.
 */
#include <gtest/gtest.h>

#include "game/combat/PlayerMotion.h"

namespace {

constexpr float kDt = 1.0f / 60;

TEST(PlayerMotion, ATimedWalkCountsOnlyTheFramesItWalks) {
    PlayerMotion motion;
    motion.startTimedWalk({0, 0});
    float x = 0;
    // Each loop has a frame limit, so a walk that never ends fails the test instead of hanging it.
    int frames = 0;
    // Half of the frames drop down steps; those do not count, so the walk takes twice as long.
    while (motion.getAutoMoving() && frames < 1000) {
        bool dropping = frames % 2 == 1;
        // 2 points a frame is far above the 4 points a second that count as stuck, so only the
        // time limit can end this walk.
        x += 2;
        bool ended = motion.stepTimedWalk(kDt, dropping ? -30.0f : 0.0f, {x, 0});
        EXPECT_EQ(ended, !motion.getAutoMoving());
        ++frames;
    }
    EXPECT_NEAR(frames, 2 * PlayerMotion::kAutoMoveSeconds * 60, 3);
    // Compared exactly: the time left ends at zero and does not dip below it on the last frame.
    EXPECT_EQ(motion.getAutoMoveTimeLeft(), 0);
}

TEST(PlayerMotion, AWalkThatGainsLessThanFourPointsInASecondIsStuck) {
    for (auto [perFrame, stuck] : {std::pair{0.05f, true}, std::pair{0.1f, false}}) {
        PlayerMotion motion;
        motion.startTimedWalk({100, 50});
        float x = 100;
        int frames = 0;
        while (motion.getAutoMoving() && frames < 400) {
            x += perFrame;
            motion.stepTimedWalk(kDt, 0, {x, 50});
            ++frames;
        }
        // 0.05 a frame is 3 points a second: stopped at the first check; 6 a second walks on.
        if (stuck) {
            // The check comes after one second, which is 60 frames; the extra frame allows for
            // rounding in the summed time steps.
            EXPECT_LE(frames, 61) << perFrame;
        } else {
            EXPECT_GE(frames, 299) << perFrame;
        }
    }
}

TEST(PlayerMotion, TheAimSweepRunsUpAndDownThePoseAndRestartsFromItsStart) {
    PlayerMotion motion;
    const float duration = 0.6f;
    // Each bound starts at the opposite end, so the first frame replaces both.
    float lowest = duration;
    float highest = 0;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        float t = motion.stepAimSweep(kDt, duration);
        ASSERT_GE(t, 0);
        ASSERT_LE(t, duration);
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
    }
    EXPECT_FLOAT_EQ(highest, duration);
    EXPECT_LT(lowest, 0.02f);
    motion.restartAimSweep();
    // One frame after a restart the sweep stands one step from the start. The step scales with the
    // pose's length, so a pass takes kAimSweepSeconds whatever the duration.
    EXPECT_NEAR(motion.stepAimSweep(kDt, duration), kDt / PlayerMotion::kAimSweepSeconds * duration,
                1e-6f);
}

TEST(PlayerMotion, TheFigureLeansWithTheSlopeAndSinksWhereTheGroundFallsAwayInFront) {
    struct Row {
        GameDirection facing;
        float slope;
        float rotation;
        float x;
        bool sinks;
    };
    for (Row r : {Row{GameDirection::Right, 0, 12, -10, false},
                  Row{GameDirection::Right, 30, 42, -10, false},
                  Row{GameDirection::Right, 330, 342, -10, true},
                  Row{GameDirection::Left, 30, 18, 10, true},
                  Row{GameDirection::Left, 330, 318, 10, false}}) {
        // Facing right adds the figure's own 12 degrees to the slope, 30 + 12 = 42; facing left
        // subtracts them, 330 - 12 = 318. The sideways offset of 10 changes sign with the facing.
        PlayerMotion::Pose pose = PlayerMotion::poseOnSlope(r.facing, r.slope, 12);
        SCOPED_TRACE(r.slope);
        EXPECT_FLOAT_EQ(pose.rotation, r.rotation);
        EXPECT_FLOAT_EQ(pose.position.x, r.x);
        if (r.sinks) {
            EXPECT_NEAR(pose.position.y, -18 - 10, 1e-4f);  // |sin 30 or 330| x 20 = 10
        } else {
            EXPECT_FLOAT_EQ(pose.position.y, -18);
        }
    }
    EXPECT_NEAR(PlayerMotion::slopeBetween({-10, 0}, {10, 0}), 0, 1e-4f);
    // Ground higher on the left by half the probes' spacing: atan(1/2).
    EXPECT_NEAR(PlayerMotion::slopeBetween({-10, 10}, {10, 0}), 26.565f, 1e-2f);
    // The opposite tilt is not reported as -26.565 but wrapped to 333.435, matching slopes such as
    // 330 above.
    EXPECT_NEAR(PlayerMotion::slopeBetween({-10, 0}, {10, 10}), 360 - 26.565f, 1e-2f);
}

TEST(PlayerMotion, OnlyALongerWaitReplacesThePendingOne) {
    PlayerMotion motion;
    EXPECT_TRUE(motion.extendIdleDelay(1.5f));
    EXPECT_FALSE(motion.extendIdleDelay(1.0f));
    // An equal wait is refused as well, so repeating a request changes nothing.
    EXPECT_FALSE(motion.extendIdleDelay(1.5f));
    EXPECT_TRUE(motion.extendIdleDelay(2));
    EXPECT_FLOAT_EQ(motion.getIdleDelay(), 2);
    motion.clearIdleDelay();
    // Clearing forgets the old length: 0.5 is accepted although 2 was pending before.
    EXPECT_TRUE(motion.extendIdleDelay(0.5f));
}

}  // namespace
