/*
 * Computes a circle's area, moment and Chipmunk geometry from the radius and offset it was
 * declared with. Scaling starts again from those values each time, so repeated scales do not build
 * up.
 */
#include "physics/PhysicsShapeCircle.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>
#include <cmath>

namespace ax {

PhysicsShapeCircle::PhysicsShapeCircle(float radius, const PhysicsMaterial& material,
                                       const Vec2& offset)
    : PhysicsShape(Type::CIRCLE, material), radius_(radius), offset_(offset) {}

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material,
                                               const Vec2& offset) {
    auto* shape = new PhysicsShapeCircle(radius, material, offset);
    shape->autorelease();
    return shape;
}

float PhysicsShapeCircle::getArea() const {
    return static_cast<float>(cpAreaForCircle(0, radius_));
}

float PhysicsShapeCircle::momentForMass(float mass) const {
    // The zero is the inner radius, which makes a solid disc. Mass 2, radius 3 and offset (4, 0)
    // give 2 x (4.5 + 16) = 41.
    return static_cast<float>(cpMomentForCircle(mass, 0, radius_, cpv(offset_.x, offset_.y)));
}

cpShape* PhysicsShapeCircle::makeShape(cpBody* body) const {
    return cpCircleShapeNew(body, radius_, cpv(offset_.x, offset_.y));
}

void PhysicsShapeCircle::updateGeometry(float sx, float sy) {
    // A circle stays a circle: a non-uniform scale uses the mean of the two axes.
    cpCircleShapeSetRadius(shape_, radius_ * (std::fabs(sx) + std::fabs(sy)) * 0.5);
    // The offset keeps the sign of the scale, so mirroring moves the centre across: (5, 1) at
    // scale (-2, 4) becomes (-10, 4).
    cpCircleShapeSetOffset(shape_, cpv(offset_.x * sx, offset_.y * sy));
}

}  // namespace ax
