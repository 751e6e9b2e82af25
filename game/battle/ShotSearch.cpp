/*
 * Copies a request's fields into a self-contained search and copies the outcome back. The two
 * functions mirror each other, so a field the search changes must appear in both.
 */
#include "game/battle/ShotSearch.h"

#include "game/combat/BombForceToPosition.h"

ShotSearch ShotSearch::of(const BombForceToPosition& request,
                          const BallisticFlight::Setup& flight) {
    ShotSearch s;
    s.flight = flight;
    s.firePoint = request.firePoint;
    s.minAngle = request.minAngle;
    s.maxAngle = request.maxAngle;
    s.targets = request.targets;
    s.angleFirePoints = request.angleFirePoints;
    s.targetHit = request.targetHit;
    s.forces = request.forces;
    s.direction = request.direction;
    s.searched = request.searched;
    s.worldSteps = request.worldSteps;
    s.hitSteps = request.hitSteps;
    return s;
}

// The maximum angle, the targets and the launch points per angle are left out: the request still
// holds its own.
void ShotSearch::writeInto(BombForceToPosition& request) const {
    request.firePoint = firePoint;
    request.minAngle = minAngle;
    request.targetHit = targetHit;
    request.forces = forces;
    request.direction = direction;
    request.searched = searched;
    request.worldSteps = worldSteps;
    request.hitSteps = hitSteps;
}
