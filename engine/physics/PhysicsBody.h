#pragma once

#include <cstdint>
#include <limits>

#include "base/AffineTransform.h"
#include "base/Ref.h"
#include "base/Vec2.h"
#include "base/Vector.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsShape.h"

struct cpBody;

namespace ax {

class Node;
class PhysicsWorld;

// A rigid body carried by a node. It lives in its world's simulation space (world, i.e. scene,
// coordinates, or the space of the world's frame, see PhysicsWorld::setSimulationFrame): its
// origin is the centre of the node's content rectangle (the node's position when the anchor is
// the middle or the node has no size), and its shapes are declared in the node's space and take
// the node's scale in simulation space.
// Mass comes from the shapes' density times their declared (unscaled) area, so a camera zoom on an
// ancestor does not change how hard a body is to push.
//
// Structural changes (enable/disable, dynamic/static, adding or removing shapes) requested while
// the world is stepping, for example from a contact listener, are applied right after the step.
class PhysicsBody : public Ref {
public:
    static constexpr float INFINITE_LIMIT = std::numeric_limits<float>::infinity();

    static PhysicsBody* create();
    static PhysicsBody* createCircle(
        float radius, const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
        const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgeSegment(
        const Vec2& a, const Vec2& b,
        const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT, float border = 1);
    ~PhysicsBody() override;

    // Shapes
    PhysicsShape* addShape(PhysicsShape* shape);
    void removeShape(PhysicsShape* shape);
    void removeShape(int tag);
    void removeAllShapes();
    const Vector<PhysicsShape*>& getShapes() const { return shapes_; }
    PhysicsShape* getFirstShape() const { return shapes_.empty() ? nullptr : shapes_.front(); }
    PhysicsShape* getShape(int tag) const;

    // Kind
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return gravityEnabled_; }
    // Disabled rotation is an infinite moment of inertia.
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotationEnabled_; }
    // A disabled body leaves its world's simulation and rejoins it, where its node then is, when
    // enabled again.
    void setEnabled(bool enable);
    bool isEnabled() const { return enabled_; }

    // Largest speed and coordinate a body takes, in simulation units: far beyond anything a battle
    // holds, short of where the solver's arithmetic overflows to infinity and stops the process.
    static constexpr double kMaxSpeed = 1e6;
    static constexpr double kMaxCoordinate = 1e7;
    // Finite and within kMaxSpeed (speeds) or kMaxCoordinate (each coordinate).
    static bool isUsableVelocity(const Vec2& velocity);
    static bool isUsablePosition(double x, double y);

    // Motion, in simulation units per second. A velocity that is not usable is refused: false, and
    // the body keeps the one it had.
    bool setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    void setAngularVelocity(float radiansPerSecond);
    float getAngularVelocity() const;
    // The speed is clamped to this after every step.
    void setVelocityLimit(float limit) { velocityLimit_ = limit; }
    float getVelocityLimit() const { return velocityLimit_; }
    // An impulse (mass x velocity) at the centre, or at `offset` from it in the node's space.
    // Both are in the node's units: under a node scaled by s in simulation space the impulse
    // applied is s times larger, as the mass stays that of the unscaled shapes.
    // An impulse that would leave an unusable velocity is refused (false).
    bool applyImpulse(const Vec2& impulse);
    bool applyImpulse(const Vec2& impulse, const Vec2& offset);
    // A walker is driven by its impulses as by feet (off by default; see "Walkers" in
    // PhysicsWorld): after an impulse, for one step, its contacts exert no friction and the
    // ground under it bears it straight up.
    void setWalker(bool walker) { walker_ = walker; }
    bool isWalker() const { return walker_; }

    // Mass: the sum of the shapes' masses unless set explicitly.
    float getMass() const { return mass_; }
    void setMass(float mass);
    float getMoment() const;

    // Filters applied to every shape of the body.
    void setCategoryBitmask(uint32_t mask);
    void setCollisionBitmask(uint32_t mask);
    void setContactTestBitmask(uint32_t mask);
    void setGroup(int group);

    // Where the simulation has the body, in simulation coordinates.
    Vec2 getPosition() const;
    // Clockwise degrees in simulation space, like node rotations.
    float getRotation() const;

    Node* getNode() const { return node_; }
    PhysicsWorld* getWorld() const { return world_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // ---- engine side (the scene-graph hooks and the world) ----
    cpBody* getCPBody() const { return body_; }
    void setNode(Node* node);
    void setWorld(PhysicsWorld* world);
    bool isInSpace() const { return inSpace_; }
    void setInSpace(bool inSpace) { inSpace_ = inSpace; }
    // Places the body where its node is, if the node's world transform changed since the body
    // last wrote it (or `force`). Returns true when it moved the body.
    bool syncFromNode(bool force);
    // Writes the simulated position (and rotation, when the body may rotate) into the node.
    void writeToNode();
    // Next sync places the body at its node whatever happened before.
    void invalidateSync() { synced_ = false; }
    void updateMassFromShapes();
    // A walker that received an impulse since the last step.
    bool isDriven() const { return walker_ && pushed_; }
    void clearPushed() { pushed_ = false; }

    PhysicsBody();
    bool init();

private:
    bool deferIfLocked(Ref* keep, void (PhysicsBody::*op)(Ref*));
    void addShapeNow(Ref* shape);
    void removeShapeNow(Ref* shape);
    void removeAllShapesNow(Ref*);
    void applyKind();
    void applyKindNow(Ref*);
    void applyEnabledNow(Ref*);
    void applyMassAndMoment();
    void applyScale(float sx, float sy);
    // The node's parent's space to simulation coordinates.
    AffineTransform parentTransform() const;

    cpBody* body_ = nullptr;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Vector<PhysicsShape*> shapes_;
    bool dynamic_ = true;
    bool gravityEnabled_ = true;
    bool rotationEnabled_ = true;
    bool enabled_ = true;
    bool inSpace_ = false;
    bool massSet_ = false;
    bool pushed_ = false;
    bool walker_ = false;
    float mass_ = 1;
    float velocityLimit_ = INFINITE_LIMIT;
    int tag_ = 0;

    // Node synchronisation
    bool synced_ = false;
    AffineTransform lastWorld_;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace ax
