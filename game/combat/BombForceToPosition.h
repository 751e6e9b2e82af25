#pragma once

#include <map>
#include <vector>

#include "base/Vec2.h"
#include "base/Vector.h"

class GameBullet;

// One shot-solver request and, once solved, its result. The asking combatant builds it; the turn
// manager owns it from the moment it is handed over until its shots are fired.
class BombForceToPosition {
public:
    BombForceToPosition(const ax::Vector<GameBullet*>& bullets, const ax::Vec2& firePoint,
                        const std::vector<ax::Vec2>& targets, float minAngle, float maxAngle,
                        const std::map<int, ax::Vec2>& angleFirePoints, bool splitShot);
    ~BombForceToPosition();
    BombForceToPosition(const BombForceToPosition&) = delete;
    BombForceToPosition& operator=(const BombForceToPosition&) = delete;

    // The projectiles to fire; the first is also the one flown in the simulation.
    ax::Vector<GameBullet*> bullets;
    // Launch point in map-layer coordinates; the search leaves the one of the angle it settled on.
    ax::Vec2 firePoint;
    float minAngle = 10;
    float maxAngle = 85;
    // Only the first target is aimed at.
    std::vector<ax::Vec2> targets;
    std::vector<bool> targetHit;
    // Launch velocities found, one per projectile to fire.
    std::vector<ax::Vec2> forces;
    // The muzzle moves with the aim: launch point per whole degree of elevation.
    std::map<int, ax::Vec2> angleFirePoints;
    // One found velocity is widened into three.
    bool splitShot = false;

    // Set by the search: the horizontal direction it flew in (+1 right, -1 left) and that the
    // result still needs its finishing touches (random fallback, split widening).
    int direction = 1;
    bool searched = false;
    // Refused by the solver while it was busy: never solved, dispatched as a shot that fires
    // nothing, which ends the asking combatant's attack like any other.
    bool refused = false;
    // How many flight steps the search took in all, and how many the flight that hit took
    // (0 when none did): for measurements and for comparing two ways of flying.
    int worldSteps = 0;
    int hitSteps = 0;
};
