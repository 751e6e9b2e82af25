/*
 * Keeps a shape's material, filter and scale, and mirrors them into a Chipmunk shape that exists
 * while the shape is attached to a body. Setters store the value first and pass it on only when
 * there is a Chipmunk shape, so what is set earlier takes effect when attachTo replays it.
 */
#include "physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>

#include "physics/PhysicsBody.h"

namespace ax {

PhysicsShape::PhysicsShape(Type type, const PhysicsMaterial& material)
    : type_(type), material_(material) {}

PhysicsShape::~PhysicsShape() {
    // Freeing does not take a shape out of a space, so it must have left the space by now.
    if (shape_) {
        cpShapeFree(shape_);
    }
}

void PhysicsShape::attachTo(PhysicsBody* body, cpBody* cpb) {
    body_ = body;
    shape_ = makeShape(cpb);
    cpShapeSetUserData(shape_, this);
    applyMaterial();
    applyFilter();
    // makeShape builds the declared, unscaled geometry, so a scale remembered from before has to
    // be applied again.
    if (scaleX_ != 1 || scaleY_ != 1) {
        updateGeometry(scaleX_, scaleY_);
    }
}

void PhysicsShape::detachFromBody() {
    if (shape_) {
        cpShapeFree(shape_);
        shape_ = nullptr;
    }
    body_ = nullptr;
}

void PhysicsShape::applyScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) {
        return;
    }
    // Stored even with no Chipmunk shape, for attachTo to use. Factors are absolute: 2 and then 3
    // gives three times the declared size, not six.
    scaleX_ = sx;
    scaleY_ = sy;
    if (shape_) {
        updateGeometry(sx, sy);
    }
}

void PhysicsShape::applyMaterial() {
    if (shape_) {
        cpShapeSetElasticity(shape_, material_.restitution);
        cpShapeSetFriction(shape_, material_.friction);
    }
}

void PhysicsShape::applyFilter() {
    if (shape_) {
        // Chipmunk only finds pairs its filter lets through; let through every pair that either
        // collides or reports, and let the world's begin callback tell the two apart.
        cpShapeFilter filter = cpShapeFilterNew(static_cast<cpGroup>(static_cast<intptr_t>(group_)),
                                                category_, collision_ | contactTest_);
        cpShapeSetFilter(shape_, filter);
    }
}

void PhysicsShape::setMaterial(const PhysicsMaterial& material) {
    // Compared before the assignment overwrites the old value. Only density feeds the mass, so
    // other changes skip the recomputation.
    bool densityChanged = material.density != material_.density;
    material_ = material;
    applyMaterial();
    if (densityChanged && body_) {
        body_->updateMassFromShapes();
    }
}

void PhysicsShape::setDensity(float density) {
    PhysicsMaterial m = material_;
    m.density = density;
    setMaterial(m);
}

void PhysicsShape::setRestitution(float restitution) {
    material_.restitution = restitution;
    applyMaterial();
}

void PhysicsShape::setFriction(float friction) {
    material_.friction = friction;
    applyMaterial();
}

void PhysicsShape::setCategoryBitmask(uint32_t mask) {
    category_ = mask;
    applyFilter();
}

void PhysicsShape::setCollisionBitmask(uint32_t mask) {
    collision_ = mask;
    applyFilter();
}

void PhysicsShape::setGroup(int group) {
    group_ = group;
    applyFilter();
}

}  // namespace ax
