#pragma once

#include <cstdint>

// What kind of battle object a physics body belongs to; contact handling reads it to tell what
// touched what.
enum class GameObjectType : int32_t {
    PlayerSide = 0,
    EnemySide = 1,
    Projectile = 2,
    Ground = 3,
};
