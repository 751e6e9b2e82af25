/*
 * Takes a snapshot of Chipmunk's arbiter when the event is built, so a listener reads plain values
 * in simulation space. Bodies and nodes are not stored but looked up through the shapes at each
 * call, giving null as soon as one link is missing.
 */
#include "physics/PhysicsContact.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>

#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"

namespace ax {

PhysicsContact::PhysicsContact(PhysicsWorld* world, PhysicsShape* a, PhysicsShape* b,
                               cpArbiter* arbiter)
    : Event(Type::PHYSICS_CONTACT), world_(world), shapeA_(a), shapeB_(b) {
    if (!arbiter) {
        return;
    }
    cpContactPointSet set = cpArbiterGetContactPointSet(arbiter);
    data_.normal = Vec2(static_cast<float>(set.normal.x), static_cast<float>(set.normal.y));
    // Keeps the loop below inside points: a set of 3 would be read as 2.
    data_.count = std::min(set.count, PhysicsContactData::POINT_MAX);
    for (int i = 0; i < data_.count; ++i) {
        // pointA lies on the surface of shape A; B's own surface point is not kept.
        Vec2 point(static_cast<float>(set.points[i].pointA.x),
                   static_cast<float>(set.points[i].pointA.y));
        data_.points[i] = point;
    }
}

PhysicsBody* PhysicsContact::getBodyA() const {
    return shapeA_ ? shapeA_->getBody() : nullptr;
}

PhysicsBody* PhysicsContact::getBodyB() const {
    return shapeB_ ? shapeB_->getBody() : nullptr;
}

Node* PhysicsContact::getNodeA() const {
    PhysicsBody* body = getBodyA();
    return body ? body->getNode() : nullptr;
}

Node* PhysicsContact::getNodeB() const {
    PhysicsBody* body = getBodyB();
    return body ? body->getNode() : nullptr;
}

}  // namespace ax
