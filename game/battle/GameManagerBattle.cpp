/*
 * Hands what combatants and projectiles ask of the battle to the GameManager that manager()
 * returns, and keeps no state of its own here. The forwarders dereference that pointer unchecked,
 * so a manager has to be set before they are called. requestSolvedShot is the exception: it does
 * two steps and accepts having no manager.
 */
#include "game/battle/GameManagerBattle.h"

#include <utility>
#include "game/battle/GameManager.h"

#include "game/combat/BombForceToPosition.h"

GlobalParameter& GameManagerBattle::getGlobal() {
    return manager()->getGlobal();
}

const ax::Vector<GamePlayer*>& GameManagerBattle::getPlayers() {
    return manager()->getPlayers();
}

const ax::Vector<GameMap*>& GameManagerBattle::getAllMaps() {
    return manager()->getAllMaps();
}

ax::Node* GameManagerBattle::getMapLayer() {
    return manager()->getMapLayer();
}

int GameManagerBattle::getHuiHeNum() {
    return manager()->getHuiHeNum();
}

bool GameManagerBattle::getEnableSiDouMode() {
    return manager()->getEnableSiDouMode();
}

ax::Vec2 GameManagerBattle::getMapBottom() {
    return manager()->getMapBottom();
}

void GameManagerBattle::playerDead(GamePlayer* player) {
    manager()->playerDead(player);
}

void GameManagerBattle::movePlayerTo(GamePlayer* player, const ax::Vec2& mapLayerPosition) {
    manager()->movePlayerTo(player, mapLayerPosition);
}

void GameManagerBattle::beAttacked(const ax::Vec2& mapLayerPosition, float radius) {
    manager()->beAttacked(mapLayerPosition, radius);
}

void GameManagerBattle::shakeMap() {
    manager()->shakeMap();
}

void GameManagerBattle::removeEnabledGroundNode(GameObjectBase* object) {
    manager()->removeEnabledGroundNode(object);
}

void GameManagerBattle::removeBullet(GameBullet* bullet) {
    manager()->removeBullet(bullet);
}

// Queues the request before starting the solver, so it is already waiting when
// startCaculateBombForce runs. Ownership moves to the manager; without one the request is
// destroyed on return and nothing is solved.
void GameManagerBattle::requestSolvedShot(std::unique_ptr<BombForceToPosition> request) {
    GameManager* m = manager();
    if (!m) {
        return;
    }
    m->pushWaitCaculateBomb(std::move(request));
    m->startCaculateBombForce();
}
