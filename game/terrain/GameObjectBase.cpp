/*
 * Gives battle sprites their type and collision filters, and passes contacts on to the projectiles
 * involved. The listener callback only unpacks the contact; the decision is made on plain nodes,
 * so it can be run without a physics contact. Hits reach an object through its collideWithObject
 * override, and the returned flag says whether the contact goes ahead.
 */
#include "game/terrain/GameObjectBase.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsShape.h"
#include "scene/Node.h"

GameObjectBase* GameObjectBase::create(GameObjectType type) {
    return ax::createAutoreleased<GameObjectBase>(type);
}

bool GameObjectBase::init(GameObjectType type) {
    if (!ax::Sprite::init()) {
        return false;
    }
    // A new object counts as moved, so the map's next ground check looks for tiles near it.
    isPosChanged_ = true;
    setGameObjType(type);
    return true;
}

void GameObjectBase::collideWithObject(GameTypeBase*, const ax::Vec2&) {}

void GameObjectBase::applyCollisionFilter(ax::PhysicsShape* shape, const CollisionFilter& filter) {
    if (!shape) {
        return;
    }
    shape->setCategoryBitmask(filter.category);
    shape->setCollisionBitmask(filter.collisionMask);
    shape->setContactTestBitmask(filter.contactTestMask);
    shape->setGroup(filter.group);
}

void GameObjectBase::applyCollisionFilter(ax::PhysicsBody* body, const CollisionFilter& filter) {
    if (!body) {
        return;
    }
    // Only shapes already on the body get the filter; one added later needs its own call.
    for (ax::PhysicsShape* shape : body->getShapes()) {
        applyCollisionFilter(shape, filter);
    }
}

namespace {

bool isProjectile(const GameTypeBase* object) {
    return object->getGameObjType() == GameObjectType::Projectile;
}

void reportHit(GameTypeBase* projectile, GameTypeBase* other, const ax::Vec2& normal) {
    // Only sprites with bodies (GameObjectBase) are projectiles; a tag on anything else has
    // nobody to tell.
    if (auto* object = dynamic_cast<GameObjectBase*>(projectile)) {
        object->collideWithObject(other, normal);
    }
}

}  // namespace

bool GameObjectBase::dispatchContact(ax::Node* a, ax::Node* b, const ax::Vec2& normal) {
    // The cast goes sideways from the node to its type tag, and gives null for a null node as well
    // as an untagged one.
    auto* typeA = dynamic_cast<GameTypeBase*>(a);
    auto* typeB = dynamic_cast<GameTypeBase*>(b);
    if (!typeA || !typeB) {
        return true;
    }
    bool projectileA = isProjectile(typeA);
    bool projectileB = isProjectile(typeB);
    if (!projectileA && !projectileB) {
        return true;
    }
    if (projectileA) {
        reportHit(typeA, typeB, normal);
    }
    // This is not an else branch: when two projectiles meet, each is told of the other, with the
    // same normal.
    if (projectileB) {
        reportHit(typeB, typeA, normal);
    }
    return false;
}

bool GameObjectBase::onContactBegin(ax::PhysicsContact& contact) {
    return dispatchContact(contact.getNodeA(), contact.getNodeB(), contact.getNormal());
}
