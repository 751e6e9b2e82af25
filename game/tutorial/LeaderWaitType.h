#pragma once

#include <cstdint>

// What the current tutorial step waits for before the script moves on. Steps that ask for a shot
// have no wait type of their own: the projectile's retirement moves them on.
enum LeaderWaitType : int32_t {
    // The turn manager's camera stops following its current object.
    WaitCameraSettled = 1,
    // A tap anywhere, once no speech box is pending.
    WaitTap = 2,
    // The player's combatant has walked to the bell marker.
    WaitWalk = 3,
    // The skill button of the required type, or the special-attack button.
    WaitButton = 4,
};
