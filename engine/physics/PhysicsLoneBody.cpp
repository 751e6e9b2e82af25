#include "physics/PhysicsLoneBody.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

namespace ax {

PhysicsLoneBody::PhysicsLoneBody(double px, double py, const Vec2& velocity)
    : px_(px), py_(py), vx_(velocity.x), vy_(velocity.y) {}

void PhysicsLoneBody::step(float t, int substeps, const Vec2& gravity, bool gravityEnabled,
                           float velocityLimit) {
    if (!(t > 0)) {
        return;
    }
    substeps = substeps < 1 ? 1 : substeps;
    const double dt = static_cast<double>(t) / substeps;
    const cpVect g = gravityEnabled ? cpv(gravity.x, gravity.y) : cpvzero;
    cpVect p = cpv(px_, py_);
    cpVect v = cpv(vx_, vy_);
    for (int i = 0; i < substeps; ++i) {
        // Chipmunk's step: the position moves with the velocity of the step's start (plus a bias
        // velocity, zero without contacts), then the velocity takes damping (1 in our worlds),
        // gravity and the force over the mass (zero here); then the world's velocity limit.
        p = cpvadd(p, cpvmult(cpvadd(v, cpvzero), dt));
        v = cpvadd(cpvmult(v, 1.0), cpvmult(cpvadd(g, cpvzero), dt));
        if (!std::isinf(velocityLimit) &&
            cpvlengthsq(v) > static_cast<double>(velocityLimit) * velocityLimit) {
            v = cpvclamp(v, velocityLimit);
        }
    }
    px_ = p.x;
    py_ = p.y;
    vx_ = v.x;
    vy_ = v.y;
}

}  // namespace ax
