#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "base/Vec2.h"
#include "physics/PhysicsMaterial.h"

struct cpBody;
struct cpShape;

namespace ax {

class PhysicsBody;

// One collision shape of a body. Geometry is given in the body's node space; the world applies the
// node's world scale (see PhysicsWorld). Filtering, for shapes A and B: the same non-zero group
// never collides and never reports; otherwise they collide when (A.category & B.collision) and
// (B.category & A.collision) are both non-zero, and a contact begin is reported when
// (A.category & B.contactTest) and (B.category & A.contactTest) are both non-zero. Every mask
// defaults to all bits, so a shape nobody configured touches and reports everything.
class PhysicsShape : public Ref {
public:
    enum class Type { CIRCLE, EDGESEGMENT };

    static constexpr uint32_t ALL_BITS = 0xFFFFFFFFu;

    ~PhysicsShape() override;

    Type getType() const { return type_; }
    PhysicsBody* getBody() const { return body_; }

    const PhysicsMaterial& getMaterial() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);
    float getDensity() const { return material_.density; }
    void setDensity(float density);
    float getRestitution() const { return material_.restitution; }
    void setRestitution(float restitution);
    float getFriction() const { return material_.friction; }
    void setFriction(float friction);

    uint32_t getCategoryBitmask() const { return category_; }
    void setCategoryBitmask(uint32_t mask);
    uint32_t getCollisionBitmask() const { return collision_; }
    void setCollisionBitmask(uint32_t mask);
    uint32_t getContactTestBitmask() const { return contactTest_; }
    void setContactTestBitmask(uint32_t mask) { contactTest_ = mask; }
    int getGroup() const { return group_; }
    void setGroup(int group);

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // The declared (unscaled) area and the mass density gives it.
    virtual float getArea() const = 0;
    float getMass() const { return material_.density * getArea(); }
    // Moment of inertia about the body's origin for the given mass.
    virtual float momentForMass(float mass) const = 0;

    // The filter decisions above, for a pair of shapes.
    static bool sameGroup(const PhysicsShape& a, const PhysicsShape& b) {
        return a.group_ != 0 && a.group_ == b.group_;
    }
    static bool shouldCollide(const PhysicsShape& a, const PhysicsShape& b) {
        return !sameGroup(a, b) && (a.category_ & b.collision_) && (b.category_ & a.collision_);
    }
    static bool shouldReport(const PhysicsShape& a, const PhysicsShape& b) {
        return !sameGroup(a, b) && (a.category_ & b.contactTest_) && (b.category_ & a.contactTest_);
    }

    // Engine side: the body creates and owns the Chipmunk shape while the shape belongs to it.
    cpShape* getCPShape() const { return shape_; }
    void attachTo(PhysicsBody* body, cpBody* cpb);
    void detachFromBody();
    // Applies the node's world scale to the Chipmunk geometry.
    void applyScale(float sx, float sy);

protected:
    PhysicsShape(Type type, const PhysicsMaterial& material);
    virtual cpShape* makeShape(cpBody* body) const = 0;
    virtual void updateGeometry(float sx, float sy) = 0;
    void applyMaterial();
    void applyFilter();

    cpShape* shape_ = nullptr;

private:
    Type type_;
    PhysicsBody* body_ = nullptr;
    PhysicsMaterial material_;
    uint32_t category_ = ALL_BITS;
    uint32_t collision_ = ALL_BITS;
    uint32_t contactTest_ = ALL_BITS;
    int group_ = 0;
    int tag_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace ax
