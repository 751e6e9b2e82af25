#pragma once

#include <cstdint>

#include "base/Vec2.h"
#include "game/terrain/GameTypeBase.h"
#include "scene/Sprite.h"

namespace ax {
class Node;
class PhysicsBody;
class PhysicsContact;
class PhysicsShape;
}  // namespace ax

// The common sprite base of combatants and projectiles: a sprite with a physics body that carries
// its battle type and knows whether it moved since the previous frame.
class GameObjectBase : public ax::Sprite, public GameTypeBase {
public:
    // The filter values every battle shape carries. Combatants rest on the ground, projectiles
    // report contacts with combatants and ground, and two projectiles never meet (same group).
    struct CollisionFilter {
        uint32_t category;
        uint32_t collisionMask;
        uint32_t contactTestMask;
        int group;
    };
    static constexpr CollisionFilter kCombatantFilter{0x100, 0x011, 0x011, 0};
    static constexpr CollisionFilter kProjectileFilter{0x010, 0x101, 0x101, 1};
    static constexpr CollisionFilter kGroundFilter{0x001, 0x110, 0x110, 0};

    static void applyCollisionFilter(ax::PhysicsShape* shape, const CollisionFilter& filter);
    static void applyCollisionFilter(ax::PhysicsBody* body, const CollisionFilter& filter);

    // The battle's contact-begin rule for the nodes of two touching shapes. Contacts that involve
    // an untagged node, or no projectile, proceed normally (true). A projectile is told what it
    // touched, with the contact normal, and the contact is refused (false): projectiles pass
    // through everything and only record their hits.
    static bool dispatchContact(ax::Node* a, ax::Node* b, const ax::Vec2& normal);
    // The same rule as a contact-begin listener callback.
    static bool onContactBegin(ax::PhysicsContact& contact);

    static GameObjectBase* create(GameObjectType type);

    bool getIsPosChanged() const { return isPosChanged_; }
    void setIsPosChanged(bool changed) { isPosChanged_ = changed; }
    // Initialises the sprite part without a texture and tags the object.
    virtual bool init(GameObjectType type);
    // Called when this object's shape begins touching another tagged object; the base ignores it.
    virtual void collideWithObject(GameTypeBase* other, const ax::Vec2& contact);

    using ax::Sprite::init;

protected:
    bool isPosChanged_ = true;
};
