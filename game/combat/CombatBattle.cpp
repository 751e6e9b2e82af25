#include "combat/CombatBattle.h"

#include "battle/GameManager.h"
#include "battle/GameScene.h"

namespace {

CombatBattle* testBattle = nullptr;

// The battle scene's turn manager, looked up on every call so that nothing here outlives a
// battle.
class SceneBattle : public CombatBattle {
public:
    static GameManager* manager() {
        GameScene* scene = GameScene::getInstance();
        return scene ? scene->getGameManager() : nullptr;
    }

    const ax::Vector<GamePlayer*>& getPlayers() override { return manager()->getPlayers(); }
    const ax::Vector<GameMap*>& getAllMaps() override { return manager()->getAllMaps(); }
    ax::Node* getMapLayer() override { return manager()->getMapLayer(); }
    int getHuiHeNum() override { return manager()->getHuiHeNum(); }
    bool getEnableSiDouMode() override { return manager()->getEnableSiDouMode(); }
    ax::Vec2 getMapBottom() override { return manager()->getMapBottom(); }
    void playerDead(GamePlayer* player) override { manager()->playerDead(player); }
    void movePlayerTo(GamePlayer* player, const ax::Vec2& worldPosition) override {
        manager()->movePlayerTo(player, worldPosition);
    }
    void beAttacked(const ax::Vec2& mapLayerPosition, float radius) override {
        manager()->beAttacked(mapLayerPosition, radius);
    }
    void shakeMap() override { manager()->shakeMap(); }
    void removeEnabledGroundNode(GameObjectBase* object) override {
        manager()->removeEnabledGroundNode(object);
    }
    void removeBullet(GameBullet* bullet) override { manager()->removeBullet(bullet); }
    void addUsedSkills(ax::Sprite* icon) override { GameScene::getInstance()->addUsedSkills(icon); }
    void clearUsedSkills() override { GameScene::getInstance()->clearUsedSkills(); }
};

SceneBattle sceneBattle;

}  // namespace

void CombatBattle::setCurrentOverride(CombatBattle* battle) {
    testBattle = battle;
}

CombatBattle* CombatBattle::current() {
    if (testBattle) {
        return testBattle;
    }
    return SceneBattle::manager() ? &sceneBattle : nullptr;
}
