#pragma once

#include <cstdint>

// What a combatant is doing. Dead is final for the battle: a dead combatant stays in every list
// and is skipped.
enum class PlayerStatus : int32_t {
    Idle = 0,
    // walking
    Moving = 1,
    // the raise-weapon animation is playing, or a flight was started
    Attacking = 2,
    // weapon raised; the angle can be set
    Aiming = 3,
    // the shot left; waiting to return to idle
    Fired = 4,
    Dead = 5,
};
