/*
 * Lets combat code reach the tutorial's turn manager and skill icons through one shared object
 * that keeps no state of its own. When the tutorial layer is gone, lookups give null and the icon
 * calls do nothing.
 */
#include "game/tutorial/LeaderBattle.h"

#include "game/data/GlobalParameter.h"
#include "game/tutorial/GameManagerLeader.h"
#include "game/tutorial/LeaderScene.h"

namespace {

LeaderBattle leaderBattle;

}  // namespace

void LeaderBattle::install() {
    CombatBattle::setRunningBattleSource(&LeaderBattle::running);
}

CombatBattle* LeaderBattle::running() {
    LeaderScene* scene = LeaderScene::getInstance();
    bool tutorial = GlobalParameter::getInstance()->getIsLeaderScene();
    // The layer publishes itself before its manager exists, so both are checked.
    return tutorial && scene && scene->getManager() ? &leaderBattle : nullptr;
}

GameManager* LeaderBattle::manager() {
    LeaderScene* scene = LeaderScene::getInstance();
    return scene ? scene->getManager() : nullptr;
}

void LeaderBattle::addUsedSkills(ax::Sprite* icon) {
    if (LeaderScene* scene = LeaderScene::getInstance()) {
        scene->addUsedSkills(icon);
    }
}

void LeaderBattle::clearUsedSkills() {
    if (LeaderScene* scene = LeaderScene::getInstance()) {
        scene->clearUsedSkills();
    }
}
