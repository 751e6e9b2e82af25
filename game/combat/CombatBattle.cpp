#include "combat/CombatBattle.h"

#include "battle/GameManager.h"
#include "battle/GameManagerBattle.h"
#include "battle/GameScene.h"
#include "data/GlobalParameter.h"

namespace {

CombatBattle* testBattle = nullptr;
CombatBattle* tutorialBattle = nullptr;

// The battle scene's turn manager, looked up on every call so that nothing here outlives a
// battle.
class SceneBattle : public GameManagerBattle {
public:
    static GameManager* sceneManager() {
        GameScene* scene = GameScene::getInstance();
        return scene ? scene->getGameManager() : nullptr;
    }
    GameManager* manager() override { return sceneManager(); }
    void addUsedSkills(ax::Sprite* icon) override { GameScene::getInstance()->addUsedSkills(icon); }
    void clearUsedSkills() override { GameScene::getInstance()->clearUsedSkills(); }
};

SceneBattle sceneBattle;

}  // namespace

void CombatBattle::setCurrentOverride(CombatBattle* battle) {
    testBattle = battle;
}

void CombatBattle::setTutorialBattle(CombatBattle* battle) {
    tutorialBattle = battle;
}

CombatBattle* CombatBattle::current() {
    if (testBattle) {
        return testBattle;
    }
    if (tutorialBattle && GlobalParameter::getInstance()->getIsLeaderScene()) {
        return tutorialBattle;
    }
    return SceneBattle::sceneManager() ? &sceneBattle : nullptr;
}
