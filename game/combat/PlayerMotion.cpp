/*
 * Keeps the small timers and angles behind a combatant's movement and hands back results for the
 * caller to apply; it moves no body itself. The timed walk and the aim sweep are each started or
 * reset once and then stepped with the frame time. The slope functions are pure: the angle from
 * the two ground probes feeds the pose, which includes the lift.
 */
#include "game/combat/PlayerMotion.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"

void PlayerMotion::startTimedWalk(const ax::Vec2& at) {
    autoMoveTimeLeft_ = kAutoMoveSeconds;
    stuckTimer_ = 0;
    stuckMoved_ = 0;
    stuckReference_ = at;
    autoMoving_ = true;
}

bool PlayerMotion::stepTimedWalk(float dt, float velocityY, const ax::Vec2& at) {
    // Dropping down a step does not count against the walk's time.
    if (velocityY <= kDropSpeed) {
        return false;
    }
    autoMoveTimeLeft_ -= dt;
    stuckTimer_ += dt;
    if (stuckTimer_ >= 1) {
        // Net distance since the last check, not path length, so pacing back and forth within 4
        // units also counts as stuck. Zeroing the time left ends the walk through the same exit as
        // running out of time.
        stuckMoved_ = stuckReference_.distance(at);
        if (stuckMoved_ < kStuckDistance) {
            autoMoveTimeLeft_ = 0;
        }
        stuckTimer_ = 0;
        stuckMoved_ = 0;
        stuckReference_ = at;
    }
    if (autoMoveTimeLeft_ <= 0) {
        stopTimedWalk();
        return true;
    }
    return false;
}

void PlayerMotion::stopTimedWalk() {
    autoMoveTimeLeft_ = 0;
    autoMoving_ = false;
}

void PlayerMotion::restartAimSweep() {
    aimProgress_ = 0;
    aimSweepDown_ = false;
}

float PlayerMotion::stepAimSweep(float dt, float duration) {
    // Scaled so that one pass takes 1.5 seconds whatever the pose length: for a 3 second pose, a
    // frame of 0.1 advances 0.2.
    const float step = dt / kAimSweepSeconds * duration;
    if (aimSweepDown_) {
        aimProgress_ -= step;
        if (aimProgress_ <= 0) {
            aimSweepDown_ = false;
        }
    } else {
        aimProgress_ += step;
        if (aimProgress_ >= duration) {
            aimSweepDown_ = true;
        }
    }
    // The stored progress may overshoot an end by part of a step before the direction turns; only
    // the returned pose time is clamped.
    return std::clamp(aimProgress_, 0.0f, duration);
}

float PlayerMotion::slopeBetween(const ax::Vec2& groundLeft, const ax::Vec2& groundRight) {
    // Left probe at (0, 10) and right at (10, 0): atan2(10, -10) is 135 degrees, so the slope is
    // 45. With the heights swapped it is -135, giving 315.
    return 180 -
           std::atan2(groundLeft.y - groundRight.y, groundLeft.x - groundRight.x) * ax::kRadToDeg;
}

float PlayerMotion::liftOnSlope(GameDirection facing, float slopeDegree) {
    const float lift = -std::fabs(std::sin(slopeDegree * ax::kDegToRad)) * 20;
    if (facing == GameDirection::Right && slopeDegree > 180 && slopeDegree < 360) {
        return lift;
    }
    if (facing == GameDirection::Left && slopeDegree > 0 && slopeDegree < 90) {
        return lift;
    }
    return 0;
}

PlayerMotion::Pose PlayerMotion::poseOnSlope(GameDirection facing, float slopeDegree,
                                             float rotationOffset) {
    const float offY = liftOnSlope(facing, slopeDegree);
    if (facing == GameDirection::Right) {
        // Facing right at 330 degrees, the lift is -10, so the figure sits at y -28.
        return {rotationOffset + slopeDegree, ax::Vec2(-10, offY - 18)};
    }
    return {slopeDegree - rotationOffset, ax::Vec2(10, offY - 18)};
}

bool PlayerMotion::extendIdleDelay(float seconds) {
    if (seconds <= idleDelay_) {
        return false;
    }
    idleDelay_ = seconds;
    return true;
}
