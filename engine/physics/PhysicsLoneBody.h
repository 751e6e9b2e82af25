#pragma once

#include "base/Vec2.h"

namespace ax {

// The motion of a dynamic body alone in a world: nothing touches it, no force or impulse acts on
// it, so what PhysicsWorld::step does to it is pure ballistics. This repeats that update exactly
// (the same per-step order, the same double precision, the same velocity limit after every
// step), without a world, for callers that fly many such bodies ahead of time.
class PhysicsLoneBody {
public:
    // Position and velocity in world units, as the world holds them.
    PhysicsLoneBody(double px, double py, const Vec2& velocity);

    // What PhysicsWorld::step(t) does to the body in a world with this gravity and these
    // substeps; `gravityEnabled` and `velocityLimit` are the body's.
    void step(float t, int substeps, const Vec2& gravity, bool gravityEnabled, float velocityLimit);

    double x() const { return px_; }
    double y() const { return py_; }
    double velocityX() const { return vx_; }
    double velocityY() const { return vy_; }

private:
    double px_, py_;
    double vx_, vy_;
};

}  // namespace ax
