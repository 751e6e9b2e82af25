/*
 * Does the compass arithmetic for walking between neighbouring pixels, with y pointing up.
 */
#include "game/terrain/GamePhysicsUtils.h"

ax::Vec2 GamePhysicsUtils::unitVectorForDirection(GamePhysicsDirection direction) {
    switch (direction) {
        case GamePhysicsDirection::West:
            return {-1, 0};
        case GamePhysicsDirection::NorthWest:
            return {-1, 1};
        case GamePhysicsDirection::North:
            return {0, 1};
        case GamePhysicsDirection::NorthEast:
            return {1, 1};
        case GamePhysicsDirection::East:
            return {1, 0};
        case GamePhysicsDirection::SouthEast:
            return {1, -1};
        case GamePhysicsDirection::South:
            return {0, -1};
        case GamePhysicsDirection::SouthWest:
            return {-1, -1};
    }
    // Reached only with a value outside the enum, which is treated as west.
    return {-1, 0};
}

// Gives the direction that leads from the neighbour at `to` back towards the one at `from`. From
// West (-1, 0) to NorthWest (-1, 1) gives South, and North to NorthEast gives West. When x
// differs, y is ignored; equal directions give North.
GamePhysicsDirection GamePhysicsUtils::relativeDirection(GamePhysicsDirection from,
                                                         GamePhysicsDirection to) {
    ax::Vec2 a = unitVectorForDirection(from);
    ax::Vec2 b = unitVectorForDirection(to);
    if (static_cast<int>(a.x) == static_cast<int>(b.x)) {
        return static_cast<int>(b.y) - static_cast<int>(a.y) > 0 ? GamePhysicsDirection::South
                                                                 : GamePhysicsDirection::North;
    }
    return b.x > a.x ? GamePhysicsDirection::West : GamePhysicsDirection::East;
}

GamePhysicsDirection GamePhysicsUtils::nextClockwise(GamePhysicsDirection direction) {
    // The enum runs clockwise, so one step is + 1, and SouthWest (7) wraps to West (0).
    int next = (static_cast<int>(direction) + 1) % 8;
    // The remainder of a negative number is not positive in C++: an input of -3 gives -2, which
    // becomes 6.
    if (next < 0) {
        next += 8;
    }
    return static_cast<GamePhysicsDirection>(next);
}
