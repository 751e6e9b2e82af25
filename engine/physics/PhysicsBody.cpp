/*
 * Ties a Chipmunk rigid body to a scene node and keeps the two in step. syncFromNode() carries the
 * node's placement and scale to the body, writeToNode() carries the simulated placement back, and
 * lastWorld_ with synced_ keeps one from mistaking the other's result for a new move. Changes to
 * shapes, kind or enabled state go through deferIfLocked(): their "Now" half runs at once, or is
 * queued while the world is locked. Mass and moment are rebuilt whenever shapes, kind, mass or the
 * rotation setting change. init() has to run first, as nearly everything works on body_.
 */
#include "physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "base/Angles.h"
#include "physics/PhysicsShapeCircle.h"
#include "physics/PhysicsShapeEdgeSegment.h"
#include "physics/PhysicsWorld.h"
#include "scene/Node.h"

namespace ax {

namespace {

// Stands in for Chipmunk's own velocity update and passes zero gravity; damping, forces and torque
// still act.
void updateVelocityWithoutGravity(cpBody* body, cpVect, cpFloat damping, cpFloat dt) {
    cpBodyUpdateVelocity(body, cpvzero, damping, dt);
}

}  // namespace

PhysicsBody::PhysicsBody() = default;

PhysicsBody::~PhysicsBody() {
    // A shape may outlive the body if something else retains it, so each one is told to let go
    // first.
    for (PhysicsShape* shape : shapes_) {
        shape->detachFromBody();
    }
    shapes_.clear();
    if (body_) {
        // cpBodyFree() does not take a body out of a space; it must have left by now.
        cpBodyFree(body_);
    }
}

bool PhysicsBody::init() {
    // Without shapes the moment is that of a solid circle of radius 1, half the mass, because a
    // dynamic body needs a positive one.
    body_ = cpBodyNew(mass_, cpMomentForCircle(mass_, 0, 1, cpvzero));
    cpBodySetUserData(body_, this);
    return true;
}

PhysicsBody* PhysicsBody::create() {
    return createAutoreleased<PhysicsBody>();
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material,
                                       const Vec2& offset) {
    PhysicsBody* body = create();
    body->addShape(PhysicsShapeCircle::create(radius, material, offset));
    return body;
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b,
                                            const PhysicsMaterial& material, float border) {
    PhysicsBody* body = create();
    body->addShape(PhysicsShapeEdgeSegment::create(a, b, material, border));
    body->setDynamic(false);
    return body;
}

// ---- deferral ----------------------------------------------------------------------------------

bool PhysicsBody::deferIfLocked(Ref* keep, void (PhysicsBody::*op)(Ref*)) {
    // Chipmunk does not allow shapes or bodies to be added or removed during a step. True means
    // the operation is queued and the caller must not run it too.
    if (!world_ || !world_->isLocked()) {
        return false;
    }
    world_->defer(this, keep, [this, keep, op] { (this->*op)(keep); });
    return true;
}

// ---- shapes ------------------------------------------------------------------------------------

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape) {
    if (!shape) {
        return nullptr;
    }
    // The shape is returned even when attaching is put off; until then getShape() does not find
    // it.
    if (!deferIfLocked(shape, &PhysicsBody::addShapeNow)) {
        addShapeNow(shape);
    }
    return shape;
}

void PhysicsBody::addShapeNow(Ref* ref) {
    auto* shape = static_cast<PhysicsShape*>(ref);
    // Checked here and not in addShape(), because a queued call sees the state at the time it
    // runs. Adding the same shape twice does nothing.
    if (shape->getBody() == this) {
        return;
    }
    if (PhysicsBody* other = shape->getBody()) {
        other->removeShapeNow(shape);
    }
    shapes_.pushBack(shape);
    shape->attachTo(this, body_);
    // The body may already be scaled, and its own applyScale() returns early when the scale has
    // not changed, so the new shape would miss it.
    shape->applyScale(scaleX_, scaleY_);
    updateMassFromShapes();
    if (inSpace_) {
        cpSpaceAddShape(world_->getCPSpace(), shape->getCPShape());
    }
}

void PhysicsBody::removeShape(PhysicsShape* shape) {
    if (!shape || shape->getBody() != this) {
        return;
    }
    if (!deferIfLocked(shape, &PhysicsBody::removeShapeNow)) {
        removeShapeNow(shape);
    }
}

void PhysicsBody::removeShape(int tag) {
    removeShape(getShape(tag));
}

void PhysicsBody::removeShapeNow(Ref* ref) {
    auto* shape = static_cast<PhysicsShape*>(ref);
    // Two removals queued in one step both arrive here; the second finds the shape already
    // detached.
    if (shape->getBody() != this) {
        return;
    }
    // Keeps the shape alive to the end of the removal, even if eraseObject() drops the last other
    // reference.
    shape->retain();
    if (inSpace_) {
        // Leaves the space while it still has its body.
        cpSpaceRemoveShape(world_->getCPSpace(), shape->getCPShape());
    }
    shape->detachFromBody();
    shapes_.eraseObject(shape);
    shape->release();
    updateMassFromShapes();
}

void PhysicsBody::removeAllShapes() {
    if (!deferIfLocked(nullptr, &PhysicsBody::removeAllShapesNow)) {
        removeAllShapesNow(nullptr);
    }
}

void PhysicsBody::removeAllShapesNow(Ref*) {
    for (PhysicsShape* shape : shapes_) {
        if (inSpace_) {
            cpSpaceRemoveShape(world_->getCPSpace(), shape->getCPShape());
        }
        shape->detachFromBody();
    }
    // Emptied after the loop, as erasing inside it would upset the iteration. The mass is then
    // worked out once instead of per shape.
    shapes_.clear();
    updateMassFromShapes();
}

PhysicsShape* PhysicsBody::getShape(int tag) const {
    // The first match in the list wins. Null for an unknown tag is harmless to removeShape(),
    // which ignores it.
    for (PhysicsShape* shape : shapes_) {
        if (shape->getTag() == tag) {
            return shape;
        }
    }
    return nullptr;
}

// ---- kind --------------------------------------------------------------------------------------

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic == dynamic_) {
        return;
    }
    // The flag changes at once, the Chipmunk type perhaps later. applyKindNow() reads the flag
    // when it runs, so switching off and on again within one step changes nothing.
    dynamic_ = dynamic;
    if (!deferIfLocked(nullptr, &PhysicsBody::applyKindNow)) {
        applyKindNow(nullptr);
    }
}

void PhysicsBody::applyKindNow(Ref*) {
    cpBodyType type = dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC;
    if (cpBodyGetType(body_) == type) {
        return;
    }
    if (!dynamic_) {
        // The body keeps no old speed, so it starts from rest if it becomes dynamic again.
        cpBodySetVelocity(body_, cpvzero);
        cpBodySetAngularVelocity(body_, 0);
    }
    cpBodySetType(body_, type);
    // Chipmunk resets mass and moment when the type changes, so a body turned dynamic needs them
    // again.
    applyMassAndMoment();
}

void PhysicsBody::setGravityEnable(bool enable) {
    gravityEnabled_ = enable;
    cpBodySetVelocityUpdateFunc(body_,
                                enable ? cpBodyUpdateVelocity : updateVelocityWithoutGravity);
}

void PhysicsBody::setRotationEnable(bool enable) {
    if (enable == rotationEnabled_) {
        return;
    }
    rotationEnabled_ = enable;
    if (!enable) {
        // An infinite moment only stops new spin from building up; spin already there has to be
        // cleared.
        cpBodySetAngularVelocity(body_, 0);
    }
    applyMassAndMoment();
}

void PhysicsBody::setEnabled(bool enable) {
    if (enable == enabled_) {
        return;
    }
    enabled_ = enable;
    if (!deferIfLocked(nullptr, &PhysicsBody::applyEnabledNow)) {
        applyEnabledNow(nullptr);
    }
}

void PhysicsBody::applyEnabledNow(Ref*) {
    // Without a world only the flag changes.
    if (!world_) {
        return;
    }
    if (enabled_ && !inSpace_) {
        // The node may have moved while the body was out of the space, so the body is placed
        // afresh before it can touch anything there.
        syncFromNode(true);
        world_->insertIntoSpace(this);
    } else if (!enabled_ && inSpace_) {
        world_->takeOutOfSpace(this);
    }
}

// ---- mass --------------------------------------------------------------------------------------

void PhysicsBody::updateMassFromShapes() {
    // Once setMass() has been called, adding or removing shapes changes the moment but no longer
    // the mass. Otherwise shapes of 2 and 3 give 5, and no shapes give 1.
    if (!massSet_) {
        float total = 0;
        for (PhysicsShape* shape : shapes_) {
            total += shape->getMass();
        }
        // A dynamic body needs a positive mass even when its shapes have no area.
        mass_ = total > 0 ? total : 1;
    }
    applyMassAndMoment();
}

void PhysicsBody::setMass(float mass) {
    massSet_ = true;
    // Zero, negative and NaN masses all become 1, since none of them is greater than 0.
    mass_ = mass > 0 ? mass : 1;
    applyMassAndMoment();
}

void PhysicsBody::applyMassAndMoment() {
    // Chipmunk refuses to set the mass of a body that is not dynamic. mass_ keeps the value until
    // applyKindNow() comes back here.
    if (cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC) {
        return;
    }
    cpBodySetMass(body_, mass_);
    if (!rotationEnabled_) {
        // With an infinite moment no torque or off-centre hit can turn the body.
        cpBodySetMoment(body_, INFINITY);
        return;
    }
    float shapeMass = 0;
    for (PhysicsShape* shape : shapes_) {
        shapeMass += shape->getMass();
    }
    // Spreads the body's mass over the shapes in proportion to their own: shapes of 1 and 3 in a
    // body of mass 8 give a factor of 2, so they count as 2 and 6.
    double factor = shapeMass > 0 ? mass_ / shapeMass : 0;
    double moment = 0;
    for (PhysicsShape* shape : shapes_) {
        moment += shape->momentForMass(static_cast<float>(shape->getMass() * factor));
    }
    // Shapes without mass or extent give no moment, so the circle value from init() is used.
    cpBodySetMoment(body_, moment > 0 ? moment : cpMomentForCircle(mass_, 0, 1, cpvzero));
}

float PhysicsBody::getMoment() const {
    return static_cast<float>(cpBodyGetMoment(body_));
}

// ---- motion ------------------------------------------------------------------------------------

namespace {

// Written so that NaN fails too; the square is taken in double, where it cannot overflow.
bool usableSpeed(double x, double y) {
    return std::isfinite(x) && std::isfinite(y) &&
           x * x + y * y <= PhysicsBody::kMaxSpeed * PhysicsBody::kMaxSpeed;
}

}  // namespace

bool PhysicsBody::isUsableVelocity(const Vec2& v) {
    return usableSpeed(v.x, v.y);
}

bool PhysicsBody::isUsablePosition(double x, double y) {
    // The limit itself is allowed. NaN and infinity fail the comparison and are refused.
    return std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate;
}

bool PhysicsBody::setVelocity(const Vec2& velocity) {
    // False means refused, with the old velocity kept. A body that is not dynamic ignores a usable
    // velocity and still answers true.
    if (!isUsableVelocity(velocity)) {
        return false;
    }
    if (cpBodyGetType(body_) == CP_BODY_TYPE_DYNAMIC) {
        cpBodySetVelocity(body_, cpv(velocity.x, velocity.y));
    }
    return true;
}

Vec2 PhysicsBody::getVelocity() const {
    cpVect v = cpBodyGetVelocity(body_);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void PhysicsBody::setAngularVelocity(float radiansPerSecond) {
    // Ignored without a report when the body is not dynamic or its rotation is locked.
    if (cpBodyGetType(body_) == CP_BODY_TYPE_DYNAMIC && rotationEnabled_) {
        cpBodySetAngularVelocity(body_, radiansPerSecond);
    }
}

float PhysicsBody::getAngularVelocity() const {
    return static_cast<float>(cpBodyGetAngularVelocity(body_));
}

bool PhysicsBody::applyImpulse(const Vec2& impulse) {
    return applyImpulse(impulse, Vec2::ZERO);
}

bool PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset) {
    // There is nothing to push, which does not count as failure; false is kept for an impulse that
    // would make the body too fast.
    if (cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC) {
        return true;
    }
    // The scale is applied to the shapes, not to the Chipmunk body, so the offset is scaled here:
    // 10 units at scale 2 is a point 20 from the centre, turned with the body.
    cpVect point = cpBodyLocalToWorld(body_, cpv(offset.x * scaleX_, offset.y * scaleY_));
    // Given in the node's units, like the offset: the body's mass is that of its unscaled
    // shapes, so the world impulse grows with the node's world scale and the velocity change
    // seen in the node's parent stays the same however far a map is zoomed.
    double scale = (std::fabs(scaleX_) + std::fabs(scaleY_)) / 2;
    // At scale 2, an impulse of 10 on mass 5 becomes 20 and adds 4 to the world speed, which is 2
    // in a parent zoomed by 2, the same as 10 / 5 unscaled. Mirrored axes count by their size.
    cpVect j = cpv(impulse.x * scale, impulse.y * scale);
    double mass = cpBodyGetMass(body_);
    // The resulting linear velocity is worked out beforehand, so a refused impulse leaves the body
    // untouched.
    cpVect v = cpvadd(cpBodyGetVelocity(body_), cpvmult(j, mass > 0 ? 1 / mass : 0));
    if (!usableSpeed(v.x, v.y)) {
        return false;
    }
    cpBodyApplyImpulseAtWorldPoint(body_, j, point);
    pushed_ = true;
    return true;
}

// ---- filters -----------------------------------------------------------------------------------

void PhysicsBody::setCategoryBitmask(uint32_t mask) {
    // Filters are kept per shape, so this reaches the shapes attached now; one added later keeps
    // its own mask. The three setters below work the same way.
    for (PhysicsShape* shape : shapes_) {
        shape->setCategoryBitmask(mask);
    }
}

void PhysicsBody::setCollisionBitmask(uint32_t mask) {
    for (PhysicsShape* shape : shapes_) {
        shape->setCollisionBitmask(mask);
    }
}

void PhysicsBody::setContactTestBitmask(uint32_t mask) {
    for (PhysicsShape* shape : shapes_) {
        shape->setContactTestBitmask(mask);
    }
}

void PhysicsBody::setGroup(int group) {
    for (PhysicsShape* shape : shapes_) {
        shape->setGroup(group);
    }
}

// ---- placement ---------------------------------------------------------------------------------

Vec2 PhysicsBody::getPosition() const {
    // World coordinates of the centre of the node's content box, which is not the node's own
    // position unless its anchor is there.
    cpVect p = cpBodyGetPosition(body_);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

AffineTransform PhysicsBody::parentTransform() const {
    // Needs a node; both sync directions check for one first.
    Node* parent = node_->getParent();
    if (world_) {
        return world_->simulationTransformOf(parent);
    }
    return parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY;
}

float PhysicsBody::getRotation() const {
    // Nodes turn clockwise in degrees, Chipmunk counterclockwise in radians: an angle of pi / 2
    // reads as -90.
    return static_cast<float>(-cpBodyGetAngle(body_) * kRadToDegDouble);
}

void PhysicsBody::setNode(Node* node) {
    node_ = node;
    // Makes the next syncFromNode() place the body even if the new node's transform equals the
    // remembered one.
    synced_ = false;
}

void PhysicsBody::setWorld(PhysicsWorld* world) {
    world_ = world;
    // The parent transform may come from the world, so the remembered placement no longer counts.
    synced_ = false;
}

void PhysicsBody::applyScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) {
        return;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    for (PhysicsShape* shape : shapes_) {
        shape->applyScale(sx, sy);
    }
}

bool PhysicsBody::syncFromNode(bool force) {
    if (!node_) {
        return false;
    }
    AffineTransform world =
        AffineTransform::concat(node_->getNodeToParentTransform(), parentTransform());
    // An unmoved node must not overwrite the body: that would replace the solver's double values
    // with rounded floats and wake a sleeping body.
    if (!force && synced_ && world == lastWorld_) {
        return false;
    }
    synced_ = true;
    // Remembered before the checks below, so an unusable placement is not tried again until the
    // node changes or the sync is forced.
    lastWorld_ = world;
    const Size& size = node_->getContentSize();
    Vec2 centre = world.apply(Vec2(size.width * 0.5f, size.height * 0.5f));
    // Each scale is the length of a transformed unit axis: a = 0 and b = 2 give sx = 2, with an
    // angle of 90 degrees.
    float sx = std::hypot(world.a, world.b);
    float sy = std::hypot(world.c, world.d);
    // A horizontal flip (a = -1, d = 1) has determinant -1 and becomes sx = 1, sy = -1 and an
    // angle of 180 degrees, which together make the same flip.
    if (world.a * world.d - world.b * world.c < 0) {
        sy = -sy;  // mirrored: keep the shapes' handedness
    }
    if (!isUsablePosition(centre.x, centre.y) || !std::isfinite(world.a) ||
        !std::isfinite(world.b)) {
        // A node moved to where the solver cannot follow keeps its body where it last was.
        return false;
    }
    cpBodySetPosition(body_, cpv(centre.x, centre.y));
    cpBodySetAngle(body_, std::atan2(world.b, world.a));
    applyScale(sx, sy);
    // Chipmunk refreshes the collision index of dynamic bodies in each step but not that of static
    // ones, so without this a moved wall would still be hit at its old place.
    if (inSpace_ && cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC) {
        cpSpaceReindexShapesForBody(world_->getCPSpace(), body_);
    }
    return true;
}

void PhysicsBody::writeToNode() {
    if (!node_) {
        return;
    }
    // The frame holds the parent's transform, its inverse and its angle, taken from the world when
    // there is one.
    PhysicsWorld::ParentFrame parent = world_ ? world_->parentFrameOf(node_->getParent())
                                              : PhysicsWorld::ParentFrame::of(parentTransform());
    const AffineTransform& parentWorld = parent.transform;
    Vec2 positionBefore = node_->getPosition();
    float rotationBefore = node_->getRotation();
    // With rotation locked, the node's own rotation is left as it is.
    if (rotationEnabled_) {
        // The node's rotation is relative to its parent: a body at 90 degrees under a parent at
        // 30, both counterclockwise, gives the node -60.
        double parentAngle = parent.angle;
        auto rotation =
            static_cast<float>(-(cpBodyGetAngle(body_) - parentAngle) * kRadToDegDouble);
        // Differences this small come from rounding and do not count as a turn.
        if (std::fabs(rotation - node_->getRotation()) > 1e-4f) {
            node_->setRotation(rotation);
        }
    }
    cpVect p = cpBodyGetPosition(body_);
    Vec2 target = parent.inverse.apply(Vec2(static_cast<float>(p.x), static_cast<float>(p.y)));
    const Size& size = node_->getContentSize();
    // Read after the rotation has been set, because turning about an anchor that is not the centre
    // moves the centre.
    Vec2 centreNow =
        node_->getNodeToParentTransform().apply(Vec2(size.width * 0.5f, size.height * 0.5f));
    // Moving the position moves the centre by the same amount, whatever the anchor.
    Vec2 position = node_->getPosition() + (target - centreNow);
    // With the target at (10, 5), the centre at (8, 5) and the position at (3, 0), the node goes
    // to (5, 0).
    if (position != node_->getPosition()) {
        node_->setPosition(position);
    }
    // Remembers what was just written, so the next syncFromNode() does not take it for a move made
    // by the game.
    lastWorld_ = AffineTransform::concat(node_->getNodeToParentTransform(), parentWorld);
    synced_ = true;
    // Compared with the values from the start, so a body at rest does not make the world drop its
    // remembered transforms.
    bool moved = node_->getPosition() != positionBefore || node_->getRotation() != rotationBefore;
    if (moved && world_ && world_->remembersAncestor(node_)) {
        world_->forgetAncestorTransforms();  // bodies below this node see where it is now
    }
}

}  // namespace ax
