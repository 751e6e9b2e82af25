#pragma once

#include "physics/PhysicsShape.h"

namespace ax {

// A segment from `a` to `b` in the body's node space; `border` is its radius (its half thickness).
class PhysicsShapeEdgeSegment : public PhysicsShape {
public:
    static PhysicsShapeEdgeSegment* create(
        const Vec2& a, const Vec2& b,
        const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT, float border = 1);

    const Vec2& getPointA() const { return a_; }
    const Vec2& getPointB() const { return b_; }
    float getBorder() const { return border_; }
    float getArea() const override;
    float momentForMass(float mass) const override;

protected:
    cpShape* makeShape(cpBody* body) const override;
    void updateGeometry(float sx, float sy) override;

private:
    PhysicsShapeEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                            float border);

    Vec2 a_, b_;
    float border_;
};

}  // namespace ax
