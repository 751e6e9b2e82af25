/*
 * Passes used-skill icons from the fight on to the tutorial scene, and does nothing once the
 * script has left.
 */
#include "game/tutorial/LeaderBattle.h"

#include "game/tutorial/GameManagerLeader.h"
#include "game/tutorial/LeaderScene.h"

void LeaderBattle::addUsedSkills(ax::Sprite* icon) {
    if (LeaderScene* scene = leader_->script()) {
        scene->addUsedSkills(icon);
    }
}

void LeaderBattle::clearUsedSkills() {
    if (LeaderScene* scene = leader_->script()) {
        scene->clearUsedSkills();
    }
}
