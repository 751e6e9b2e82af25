#pragma once

#include "base/Ref.h"
#include "base/Vec2.h"
#include "game/terrain/GamePhysicsDirection.h"

// A contour point of the ground tracer (tile-local pixel coordinates, y up) together with the
// direction of the last neighbour probed from it.
class GamePoint : public ax::Ref {
public:
    // Pixels between a point and the neighbours it probes: tracing every fourth pixel keeps tile
    // rebuilds inside a frame.
    static constexpr float kNeighborStride = 4;

    static GamePoint* create(const ax::Vec2& point, GamePhysicsDirection direction);
    bool init(const ax::Vec2& point, GamePhysicsDirection direction);

    const ax::Vec2& getPoint() const { return point_; }
    void setPoint(const ax::Vec2& point) { point_ = point; }
    GamePhysicsDirection getrelativeDirection() const { return relativeDirection_; }
    void setrelativeDirection(GamePhysicsDirection d) { relativeDirection_ = d; }

    GamePhysicsDirection getDirection() const { return direction_; }
    void setDirection(GamePhysicsDirection d) { direction_ = d; }

    // Turns one step clockwise, remembers the direction pointing back, and answers the
    // neighbour one stride away in the new direction.
    ax::Vec2 nextNeighbor();

    // Public so that the tracer can keep its walking point on the stack.
    GamePoint() = default;

private:
    ax::Vec2 point_;
    GamePhysicsDirection direction_ = GamePhysicsDirection::West;
    GamePhysicsDirection relativeDirection_ = GamePhysicsDirection::West;
};
