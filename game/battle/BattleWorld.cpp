/*
 * Writes one shared set of values into the physics worlds passed in, so that they agree.
 */
#include "game/battle/BattleWorld.h"

#include "physics/PhysicsWorld.h"

const BattleWorld& BattleWorld::standard() {
    static const BattleWorld world;
    return world;
}

void BattleWorld::configure(ax::PhysicsWorld& world, bool withGravity) const {
    // Zero is set explicitly, replacing whatever gravity the world had.
    world.setGravity(withGravity ? gravity : ax::Vec2(0, 0));
    world.setSubsteps(substeps);
}

void BattleWorld::configureHandStepped(ax::PhysicsWorld& world) const {
    configure(world, true);
    world.setAutoStep(false);
}
