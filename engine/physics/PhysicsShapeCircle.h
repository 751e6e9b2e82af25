#pragma once

#include "physics/PhysicsShape.h"

namespace ax {

// A circle of the given radius centred at `offset` in the body's node space.
class PhysicsShapeCircle : public PhysicsShape {
public:
    static PhysicsShapeCircle* create(
        float radius, const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
        const Vec2& offset = Vec2::ZERO);

    float getRadius() const { return radius_; }
    const Vec2& getOffset() const { return offset_; }
    float getArea() const override;
    float momentForMass(float mass) const override;

protected:
    cpShape* makeShape(cpBody* body) const override;
    void updateGeometry(float sx, float sy) override;

private:
    PhysicsShapeCircle(float radius, const PhysicsMaterial& material, const Vec2& offset);

    float radius_;
    Vec2 offset_;
};

}  // namespace ax
