#pragma once

#include "base/Vec2.h"
#include "game/terrain/GamePhysicsDirection.h"

// Direction arithmetic of the ground tracer.
class GamePhysicsUtils {
public:
    // The (unnormalised) unit step of a direction, y up; anything out of range walks west.
    static ax::Vec2 unitVectorForDirection(GamePhysicsDirection direction);
    // The direction that points back from a neighbour probed along `to` after `from`.
    static GamePhysicsDirection relativeDirection(GamePhysicsDirection from,
                                                  GamePhysicsDirection to);
    // One step clockwise.
    static GamePhysicsDirection nextClockwise(GamePhysicsDirection direction);
};
