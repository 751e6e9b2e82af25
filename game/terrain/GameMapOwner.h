#pragma once

#include "base/Vec2.h"
#include "base/Vector.h"

class GameObjectBase;

namespace ax {
class Node;
}

// What a battle map asks of the battle that holds it (the turn manager): the zoom of the layer the
// maps sit on, to be told about every crater, and the objects whose surroundings need live ground
// physics.
class GameMapOwner {
public:
    virtual ~GameMapOwner() = default;

    // The layer whose scale is the battle's current zoom; null counts as scale 1.
    virtual ax::Node* getMapLayer() = 0;
    // A crater of `radius` picture pixels was cut at the world point `position`.
    virtual void addDanKeng(const ax::Vec2& position, float radius) = 0;
    // Combatants and projectiles that ground tiles switch their physics on for.
    virtual const ax::Vector<GameObjectBase*>& getEnabledGroundNodesArr() = 0;
};
