#pragma once

#include <cstdint>

// The eight neighbour directions of the ground tracer, clockwise from west.
enum class GamePhysicsDirection : int32_t {
    West = 0,
    NorthWest = 1,
    North = 2,
    NorthEast = 3,
    East = 4,
    SouthEast = 5,
    South = 6,
    SouthWest = 7,
};
