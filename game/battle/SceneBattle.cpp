/*
 * Passes the used-skill badges on to the manager's scene, and does nothing when there is no
 * manager or no scene.
 */
#include "game/battle/SceneBattle.h"

#include "game/battle/GameManager.h"
#include "game/battle/GameScene.h"

void SceneBattle::addUsedSkills(ax::Sprite* icon) {
    if (GameScene* scene = manager() ? manager()->getScene() : nullptr) {
        scene->addUsedSkills(icon);
    }
}

void SceneBattle::clearUsedSkills() {
    if (GameScene* scene = manager() ? manager()->getScene() : nullptr) {
        scene->clearUsedSkills();
    }
}
