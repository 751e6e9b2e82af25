#pragma once

#include "base/Vec2.h"
#include "game/combat/MapPixels.h"

// What a slingshot pull means. The finger goes down at an anchor and is pulled below it, away
// from where the shot should go. The shot flies along the pull's direction, turned forward: its
// elevation above the horizon is the pull's, as long as the weapon's range (held by a body that
// may stand tilted on a slope) allows it, else the nearest limit. Only the power comes from the
// pull's length, capped at kMaxPull.
struct SlingshotAim {
    // Pulls no longer than this aim nothing.
    static constexpr float kMinPull = 60;
    // Pulls longer than this shoot as hard as this one.
    static constexpr float kMaxPull = 450;
    // Launch speed per unit of pull of a plain shot, in map pixels per second (the split shot's
    // outer two use 0.9 and 1.1 of it).
    static constexpr float kSpeedPerPull = MapPixels::fromScreen(1000.0f / 300);

    // Reads the pull from `anchor` to `finger` (screen points) for a combatant whose body is
    // tilted by `tilt` degrees (its truncated rotation, clockwise) and whose weapon raises from
    // `minElevation` to `maxElevation` degrees above the body's forward direction. A finger not
    // below the anchor is no pull (`below` false); the rest is filled either way.
    static SlingshotAim read(const ax::Vec2& anchor, const ax::Vec2& finger, int tilt,
                             float minElevation, float maxElevation);

    // The launch velocity at `speedPerPull` (map pixels per second per unit of pull).
    ax::Vec2 velocity(float speedPerPull = kSpeedPerPull) const;
    // Degrees above the horizon the shot leaves at, in the direction it faces.
    float launchElevation() const;
    // The capped pull as a share of the strongest (0..1).
    float powerShare() const { return power / kMaxPull; }

    bool below = false;
    // The whole length of the pull, and the part of it that gives power.
    float length = 0;
    float power = 0;
    // The shot goes right (the finger was pulled to the left of the anchor, or straight down).
    bool facingRight = true;
    // The weapon's raise above the body's forward direction, within its limits.
    float elevation = 0;
    int tilt = 0;
};
