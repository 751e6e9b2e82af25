#pragma once

#include "base/Vec2.h"
#include "base/Vector.h"

class GameObjectBase;

// What a battle map asks of the battle that holds it (the turn manager): to be told about every
// crater, and the objects whose surroundings need live ground physics.
class GameMapOwner {
public:
    virtual ~GameMapOwner() = default;

    // A crater of `radius` picture pixels was cut at the world point `position`.
    virtual void addDanKeng(const ax::Vec2& position, float radius) = 0;
    // Combatants and projectiles that ground tiles switch their physics on for.
    virtual const ax::Vector<GameObjectBase*>& getEnabledGroundNodesArr() = 0;
};
