#pragma once

#include "game/combat/CombatBattle.h"

class GameManager;

// What combatants and projectiles ask of the battle, answered by a turn manager. The battle scene
// looks its manager up on every call; tests and benchmarks give one directly.
class GameManagerBattle : public CombatBattle {
public:
    explicit GameManagerBattle(GameManager* manager = nullptr) : manager_(manager) {}

    void setManager(GameManager* manager) { manager_ = manager; }
    GameManager* manager() { return manager_; }

    GlobalParameter& getGlobal() override;
    const ax::Vector<GamePlayer*>& getPlayers() override;
    const ax::Vector<GameMap*>& getAllMaps() override;
    ax::Node* getMapLayer() override;
    int getHuiHeNum() override;
    bool getEnableSiDouMode() override;
    ax::Vec2 getMapBottom() override;
    void playerDead(GamePlayer* player) override;
    void movePlayerTo(GamePlayer* player, const ax::Vec2& mapLayerPosition) override;
    void beAttacked(const ax::Vec2& mapLayerPosition, float radius) override;
    void shakeMap() override;
    void removeEnabledGroundNode(GameObjectBase* object) override;
    void removeBullet(GameBullet* bullet) override;
    void requestSolvedShot(std::unique_ptr<BombForceToPosition> request) override;
    // Without a scene there is no HUD to show used skills on.
    void addUsedSkills(ax::Sprite*) override {}
    void clearUsedSkills() override {}

private:
    GameManager* manager_;
};
