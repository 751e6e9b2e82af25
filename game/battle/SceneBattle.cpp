/*
 * Gives combat code the battle scene through one shared object, which running hands out only while
 * the scene has a turn manager; install must run before CombatBattle can find it.
 */
#include "game/battle/SceneBattle.h"

#include "game/battle/GameScene.h"

namespace {

GameManager* sceneManager() {
    GameScene* scene = GameScene::getInstance();
    return scene ? scene->getGameManager() : nullptr;
}

// Holds no state of its own, so the same object serves one battle after another.
SceneBattle sceneBattle;

}  // namespace

void SceneBattle::install() {
    CombatBattle::setRunningBattleSource(&SceneBattle::running);
}

CombatBattle* SceneBattle::running() {
    return sceneManager() ? &sceneBattle : nullptr;
}

GameManager* SceneBattle::manager() {
    return sceneManager();
}

void SceneBattle::addUsedSkills(ax::Sprite* icon) {
    GameScene::getInstance()->addUsedSkills(icon);
}

void SceneBattle::clearUsedSkills() {
    GameScene::getInstance()->clearUsedSkills();
}
