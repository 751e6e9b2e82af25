#pragma once

#include "base/Vec2.h"
#include "game/combat/MapPixels.h"

namespace ax {
class PhysicsWorld;
}  // namespace ax

// The physics every battle world runs with. The shot solver flies its candidate shots in a world
// of its own and its answers hit only while that world agrees with the battle's, so the battle
// scene, the solver, the tutorial and the test fixtures all take these values from here.
// Every battle world simulates in map pixels (the map layer's own space, or the solver layer's),
// see MapPixels.
struct BattleWorld {
    // The computer's launch speeds (its search, its random shot, its split shot's spread) were
    // tuned on the screen at the zoom of its turns, where gravity was weaker in map pixels by
    // that zoom. This turns such a speed into the one that flies the same path in map pixels
    // under the battle's gravity, so that the computer reaches exactly as far as it did (its
    // shots only arrive a little sooner).
    static constexpr float kComputerTurnZoom = 2.3f;
    static float computerSpeedInMapPixels(float onScreen);

    ax::Vec2 gravity{0, MapPixels::fromScreen(-800)};
    int substeps = 3;
    // Battle time before gravity switches on: the combatants first settle where they were put.
    float gravityDelay = 0.1f;

    static const BattleWorld& standard();

    // A battle world as the scene creates it: the substeps, and gravity only if `withGravity`
    // (the turn manager switches it on after gravityDelay).
    void configure(ax::PhysicsWorld& world, bool withGravity) const;
    // The solver's world: gravity on from the start and stepped only by hand.
    void configureHandStepped(ax::PhysicsWorld& world) const;
};
