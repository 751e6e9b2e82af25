#include "game/tutorial/LeaderBattle.h"

#include "game/tutorial/LeaderScene.h"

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
