/*
 * Computes a thick segment's area, moment and Chipmunk geometry from its declared end points and
 * border. These stay unscaled; updateGeometry derives the scaled shape from them afresh.
 */
#include "physics/PhysicsShapeEdgeSegment.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>
#include <cmath>

namespace ax {

PhysicsShapeEdgeSegment::PhysicsShapeEdgeSegment(const Vec2& a, const Vec2& b,
                                                 const PhysicsMaterial& material, float border)
    : PhysicsShape(Type::EDGESEGMENT, material), a_(a), b_(b), border_(border) {}

PhysicsShapeEdgeSegment* PhysicsShapeEdgeSegment::create(const Vec2& a, const Vec2& b,
                                                         const PhysicsMaterial& material,
                                                         float border) {
    auto* shape = new PhysicsShapeEdgeSegment(a, b, material, border);
    shape->autorelease();
    return shape;
}

float PhysicsShapeEdgeSegment::getArea() const {
    // Counts the rounded ends too: length 10 with border 1 gives 20 + pi, about 23.14. A border of
    // 0 gives no area, and so no mass.
    return static_cast<float>(cpAreaForSegment(cpv(a_.x, a_.y), cpv(b_.x, b_.y), border_));
}

float PhysicsShapeEdgeSegment::momentForMass(float mass) const {
    return static_cast<float>(cpMomentForSegment(mass, cpv(a_.x, a_.y), cpv(b_.x, b_.y), border_));
}

cpShape* PhysicsShapeEdgeSegment::makeShape(cpBody* body) const {
    return cpSegmentShapeNew(body, cpv(a_.x, a_.y), cpv(b_.x, b_.y), border_);
}

void PhysicsShapeEdgeSegment::updateGeometry(float sx, float sy) {
    // End points scale per axis with their sign, while the border takes the mean of the absolute
    // factors: at scale (3, 1), the point (10, 0) moves to (30, 0) and a border of 2 becomes 4.
    cpSegmentShapeSetEndpoints(shape_, cpv(a_.x * sx, a_.y * sy), cpv(b_.x * sx, b_.y * sy));
    cpSegmentShapeSetRadius(shape_, border_ * (std::fabs(sx) + std::fabs(sy)) * 0.5);
}

}  // namespace ax
