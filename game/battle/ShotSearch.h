#pragma once

#include <map>
#include <vector>

#include "base/Vec2.h"
#include "game/battle/BallisticFlight.h"

class BombForceToPosition;

// One search for a launch velocity, as values. What it needs is copied from the request, the
// projectile and the world it flies in when the search is asked for, so that it can run on the
// solver's thread without reading anything the main thread writes; what it finds is written back
// into the request when it is done.
struct ShotSearch {
    // ---- what the search reads ----
    BallisticFlight::Setup flight;
    // The search leaves here the launch point of the angle it settled on.
    ax::Vec2 firePoint;
    float minAngle = 10;
    float maxAngle = 85;
    std::vector<ax::Vec2> targets;
    std::map<int, ax::Vec2> angleFirePoints;

    // ---- what it finds (see BombForceToPosition) ----
    std::vector<bool> targetHit;
    std::vector<ax::Vec2> forces;
    int direction = 1;
    bool searched = false;
    int worldSteps = 0;
    int hitSteps = 0;

    static ShotSearch of(const BombForceToPosition& request, const BallisticFlight::Setup& flight);
    void writeInto(BombForceToPosition& request) const;
};
