#include "game/battle/BattleWorld.h"

#include <cmath>

#include "physics/PhysicsWorld.h"

float BattleWorld::computerSpeedInMapPixels(float onScreen) {
    // On the screen the path of speed v under gravity g is that of v / z under g / z in map
    // pixels; under the battle's g / MapPixels::kReferenceZoom the same path takes v / sqrt(z x
    // reference).
    static const float scale = 1 / std::sqrt(MapPixels::kReferenceZoom * kComputerTurnZoom);
    return onScreen * scale;
}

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
