/*
 * Lets a contour point probe its neighbours in clockwise order, keeping the last direction tried
 * between calls.
 */
#include "game/terrain/GamePoint.h"

#include "game/terrain/GamePhysicsUtils.h"

GamePoint* GamePoint::create(const ax::Vec2& point, GamePhysicsDirection direction) {
    return ax::createAutoreleased<GamePoint>(point, direction);
}

bool GamePoint::init(const ax::Vec2& point, GamePhysicsDirection direction) {
    point_ = point;
    direction_ = direction;
    return true;
}

ax::Vec2 GamePoint::nextNeighbor() {
    GamePhysicsDirection previous = direction_;
    // The turn comes before the probe, so the direction given to `init` is not the first one
    // tried.
    direction_ = GamePhysicsUtils::nextClockwise(previous);
    relativeDirection_ = GamePhysicsUtils::relativeDirection(previous, direction_);
    return point_ + GamePhysicsUtils::unitVectorForDirection(direction_) * kNeighborStride;
}
