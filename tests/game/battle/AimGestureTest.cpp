// The aiming gesture without a scene: what a drag does to the aim, which finger it belongs to,
// and the reach a finger may go down in.
#include <gtest/gtest.h>

#include "game/battle/AimGesture.h"

namespace {

// Fingers are placed relative to this point; y points up, so a negative y offset is a pull below
// the anchor.
const ax::Vec2 kAnchor(1000, 600);
// Only the addresses of these two matter: the gesture tells fingers apart by pointer, and the
// values are never used.
int fingerA = 0;
int fingerB = 0;

}  // namespace

TEST(AimGestureTest, ADragAimsOnlyBelowTheAnchorAndLongerThanTheShortestPull) {
    AimGesture gesture;
    gesture.begin(&fingerA, kAnchor);
    struct Case {
        const char* what;
        ax::Vec2 finger;
        // Ignored and Kept leave the aim as it was, Cleared drops it and Aimed replaces it.
        AimGesture::Step step;
        // Depends on the case before as well: a pull of exactly 60 is still valid here because a
        // valid one preceded it. After a cleared aim it would stay invalid, as AimTest shows.
        bool validAfter;
    };
    // One drag, in order: each case starts where the last one left the aim.
    const Case drag[] = {
        {"above the anchor", kAnchor + ax::Vec2(0, 100), AimGesture::Step::Ignored, false},
        {"too short", kAnchor + ax::Vec2(0, -59), AimGesture::Step::Cleared, false},
        {"long enough", kAnchor + ax::Vec2(200, -150), AimGesture::Step::Aimed, true},
        {"exactly the shortest pull", kAnchor + ax::Vec2(0, -60), AimGesture::Step::Kept, true},
        {"back above", kAnchor + ax::Vec2(-10, 5), AimGesture::Step::Ignored, true},
        {"too short again", kAnchor + ax::Vec2(-20, -20), AimGesture::Step::Cleared, false},
    };
    for (const Case& c : drag) {
        AimGesture::Reading r = gesture.aim(c.finger, 0, 10, 80, false);
        EXPECT_EQ(r.step, c.step) << c.what;
        EXPECT_EQ(gesture.isValid(), c.validAfter) << c.what;
    }
}

TEST(AimGestureTest, TheSplitShotsFollowTheDragOnlyWithTheSplitSkill) {
    AimGesture gesture;
    gesture.begin(&fingerA, kAnchor);
    // A default-made set of shots, which is what a gesture holds before its first drag.
    const AimedShots resting;
    gesture.aim(kAnchor + ax::Vec2(-200, -150), 0, 10, 80, false);
    EXPECT_NE(gesture.shots().main, resting.main);
    EXPECT_EQ(gesture.shots().split2, resting.split2);
    EXPECT_EQ(gesture.shots().split3, resting.split3);
    // The same drag again with only the last argument changed, so the flag alone accounts for the
    // split shots moving.
    gesture.aim(kAnchor + ax::Vec2(-200, -150), 0, 10, 80, true);
    const AimedShots& s = gesture.shots();
    EXPECT_NEAR(s.split2.length() / s.main.length(), 0.9, 1e-4);
    EXPECT_NEAR(s.split3.length() / s.main.length(), 1.1, 1e-4);
    // A new aim starts from the resting shots.
    gesture.release();
    gesture.begin(&fingerA, kAnchor);
    EXPECT_EQ(gesture.shots().main, resting.main);
    EXPECT_EQ(gesture.shots().split3, resting.split3);
}

TEST(AimGestureTest, OneFingerAimsAtATimeWithinAReachThatFollowsTheZoomUnlessFixed) {
    AimGesture gesture;
    const ax::Vec2 circle(500, 500);
    struct Case {
        bool followsZoom;
        float scale;
        float distance;
        bool reaches;
    };
    // Following the zoom, the reach is 500 * scale / 1.5, edge included: 500 at 1.5, about 766.7
    // at 2.3 and 366.7 at 1.1, so 766 is inside and 367 outside. When fixed it is 500 at any
    // scale.
    const Case cases[] = {
        {true, 1.5f, 500, true},  {true, 1.5f, 501, false},  {true, 2.3f, 766, true},
        {true, 1.1f, 367, false}, {false, 2.3f, 501, false}, {false, 1.1f, 500, true},
    };
    for (const Case& c : cases) {
        gesture.setReachFollowsZoom(c.followsZoom);
        EXPECT_EQ(gesture.reaches(circle + ax::Vec2(c.distance, 0), circle, c.scale), c.reaches)
            << c.distance << " at " << c.scale << (c.followsZoom ? "" : " fixed");
    }
    gesture.begin(&fingerA, circle);
    // Even a touch right on the centre is refused while another finger holds the aim.
    EXPECT_FALSE(gesture.reaches(circle, circle, 1.5f)) << "a second finger took the aim";
    EXPECT_TRUE(gesture.isAimedBy(&fingerA));
    EXPECT_FALSE(gesture.isAimedBy(&fingerB));
    EXPECT_FALSE(gesture.isAimedBy(nullptr));
    // Moves re-aim past the threshold, or on every move once so set.
    EXPECT_FALSE(gesture.movedEnough(circle + ax::Vec2(5, 0)));
    // Measured from where the finger went down, as nothing has been aimed yet: a move of 5 is not
    // enough, 5.1 is.
    EXPECT_TRUE(gesture.movedEnough(circle + ax::Vec2(5.1f, 0)));
    gesture.setReaimOnEveryMove(true);
    // With the setting on, even a finger that has not moved at all counts.
    EXPECT_TRUE(gesture.movedEnough(circle));
}

TEST(AimGestureTest, ReleasingShootsOnlyAValidDragAndEndsTheAim) {
    AimGesture gesture;
    gesture.begin(&fingerA, kAnchor);
    gesture.aim(kAnchor + ax::Vec2(0, -59), 0, 10, 80, false);
    // The answer tells the caller whether to shoot. The aim ends either way, so a new finger can
    // then take it.
    EXPECT_FALSE(gesture.release());
    EXPECT_FALSE(gesture.isAiming());
    gesture.begin(&fingerA, kAnchor);
    gesture.aim(kAnchor + ax::Vec2(150, -150), 0, 10, 80, false);
    EXPECT_TRUE(gesture.release());
    EXPECT_FALSE(gesture.isAiming());
    EXPECT_FALSE(gesture.isValid());
    gesture.begin(&fingerB, kAnchor);
    gesture.aim(kAnchor + ax::Vec2(150, -150), 0, 10, 80, false);
    // Ends the aim as release does, but without asking for a shot, even though the drag was valid.
    gesture.forget();
    EXPECT_FALSE(gesture.isAiming());
    EXPECT_FALSE(gesture.isValid());
    // A finger that takes the aim has aimed nothing yet, whatever the last aim was.
    gesture.begin(&fingerA, kAnchor);
    gesture.aim(kAnchor + ax::Vec2(150, -150), 0, 10, 80, false);
    // The second finger begins while the first one's valid aim is still held. Beginning must clear
    // that aim, or the release below would fire a shot this finger never aimed.
    gesture.begin(&fingerB, kAnchor);
    EXPECT_FALSE(gesture.isValid());
    EXPECT_FALSE(gesture.release());
}
