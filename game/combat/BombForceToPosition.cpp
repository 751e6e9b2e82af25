/*
 * Copies the asking combatant's parameters into a request and leaves the result fields at their
 * defaults for the search to fill.
 */
#include "game/combat/BombForceToPosition.h"

#include "game/combat/GameBullet.h"

BombForceToPosition::BombForceToPosition(const ax::Vector<GameBullet*>& bulletList,
                                         const ax::Vec2& point,
                                         const std::vector<ax::Vec2>& targetList, float minA,
                                         float maxA, const std::map<int, ax::Vec2>& firePoints,
                                         bool split)
    : bullets(bulletList),
      firePoint(point),
      minAngle(minA),
      maxAngle(maxA),
      targets(targetList),
      angleFirePoints(firePoints),
      splitShot(split) {}

// Defined here, where GameBullet is a complete type, because destroying the list releases its
// projectiles.
BombForceToPosition::~BombForceToPosition() = default;
