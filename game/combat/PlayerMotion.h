#pragma once

#include "base/Vec2.h"
#include "game/combat/GameDirection.h"
#include "game/combat/MapPixels.h"

// How a combatant moves, over plain values: the timed walk of a computer combatant with its
// once-a-second stuck check, the sweep of its aim pose while it waits for the solver, the lean
// of the figure with the slope under its feet and the delay before it stands idle again. The
// combatant feeds in its body's state each frame and applies what comes back.
class PlayerMotion {
public:
    static constexpr float kAutoMoveSeconds = 5;
    static constexpr float kAimSweepSeconds = 1.5f;
    // Less than this in a second of walking is stuck.
    static constexpr float kStuckDistance = 4;
    // Falling faster than this (map pixels per second), a timed walk does not count the time.
    static constexpr float kDropSpeed = MapPixels::fromScreen(-20);

    // ---- the timed walk ----
    void startTimedWalk(const ax::Vec2& at);
    // One frame of the walk at `at`, the body falling at `velocityY`; true once it has run its
    // time or got stuck, and the walk is then over.
    bool stepTimedWalk(float dt, float velocityY, const ax::Vec2& at);
    void stopTimedWalk();
    bool getAutoMoving() const { return autoMoving_; }
    float getAutoMoveTimeLeft() const { return autoMoveTimeLeft_; }

    // ---- the aim sweep (a computer combatant's pose while it waits) ----
    void restartAimSweep();
    // Advances the sweep over a pose `duration` seconds long; the pose time to show.
    float stepAimSweep(float dt, float duration);
    float getAimProgress() const { return aimProgress_; }

    // ---- the lean ----
    // The slope in degrees between the ground found below the left and the right probe: flat
    // ground 0, higher on the left 0..90, higher on the right 270..360.
    static float slopeBetween(const ax::Vec2& groundLeft, const ax::Vec2& groundRight);
    // How far the figure sinks on a slope that falls away in front of it.
    static float liftOnSlope(GameDirection facing, float slopeDegree);
    struct Pose {
        float rotation;
        ax::Vec2 position;
    };
    // The figure's rotation and place on the combatant, facing `facing` on `slopeDegree`.
    static Pose poseOnSlope(GameDirection facing, float slopeDegree, float rotationOffset);
    void setSlopeDegree(float degree) { slopeDegree_ = degree; }
    float getSlopeDegree() const { return slopeDegree_; }

    // ---- returning to idle ----
    // Whether a wait of `seconds` outlasts the one pending, which it then replaces.
    bool extendIdleDelay(float seconds);
    void clearIdleDelay() { idleDelay_ = 0; }
    float getIdleDelay() const { return idleDelay_; }

private:
    bool autoMoving_ = false;
    float autoMoveTimeLeft_ = 0;
    float stuckTimer_ = 0;
    float stuckMoved_ = 0;
    ax::Vec2 stuckReference_;
    float aimProgress_ = 0;
    bool aimSweepDown_ = false;
    float slopeDegree_ = 0;
    float idleDelay_ = 0;
};
