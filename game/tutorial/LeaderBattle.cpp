#include "tutorial/LeaderBattle.h"

#include "tutorial/GameManagerLeader.h"
#include "tutorial/LeaderScene.h"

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
