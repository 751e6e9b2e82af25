#pragma once

#include <memory>

#include "base/Vec2.h"
#include "base/Vector.h"

class BombForceToPosition;
class GlobalParameter;
class GameBullet;
class GameMap;
class GameObjectBase;
class GamePlayer;

namespace ax {
class Node;
class Sprite;
}  // namespace ax

// What combatants and projectiles ask of the battle they fight in: the turn manager's lists and
// operations and the scene's used-skill badges. This is the only way combat code reaches the
// battle above it: the battle hands itself to every combatant and projectile it makes; tests
// make theirs with a small battle of their own.
class CombatBattle {
public:
    virtual ~CombatBattle() = default;

    // The run's state the battle was set up from (mode, map, tutorial, catalogue, art).
    virtual GlobalParameter& getGlobal() = 0;
    // Turn order; dead combatants stay in it.
    virtual const ax::Vector<GamePlayer*>& getPlayers() = 0;
    virtual const ax::Vector<GameMap*>& getAllMaps() = 0;
    virtual ax::Node* getMapLayer() = 0;
    virtual int getHuiHeNum() = 0;
    virtual bool getEnableSiDouMode() = 0;
    // The main map's lower-left corner in the map layer.
    virtual ax::Vec2 getMapBottom() = 0;

    virtual void playerDead(GamePlayer* player) = 0;
    // A flight landed: teleport `player` to the point of the map layer.
    virtual void movePlayerTo(GamePlayer* player, const ax::Vec2& mapLayerPosition) = 0;
    // A crater at a point of the map layer.
    virtual void beAttacked(const ax::Vec2& mapLayerPosition, float radius) = 0;
    virtual void shakeMap() = 0;
    virtual void removeEnabledGroundNode(GameObjectBase* object) = 0;
    virtual void removeBullet(GameBullet* bullet) = 0;
    // Hands a shot to the solver, which fires it once solved. The battle owns the request from
    // here on, and destroys it (releasing its projectiles) when it cannot take it.
    virtual void requestSolvedShot(std::unique_ptr<BombForceToPosition> request) = 0;

    // The scene's list of skills used this turn.
    virtual void addUsedSkills(ax::Sprite* icon) = 0;
    virtual void clearUsedSkills() = 0;
};
