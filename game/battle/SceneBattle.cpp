#include "game/battle/SceneBattle.h"

#include "game/battle/GameScene.h"

void SceneBattle::addUsedSkills(ax::Sprite* icon) {
    if (GameScene* scene = GameScene::getInstance()) {
        scene->addUsedSkills(icon);
    }
}

void SceneBattle::clearUsedSkills() {
    if (GameScene* scene = GameScene::getInstance()) {
        scene->clearUsedSkills();
    }
}
