/*
 * Keeps one process-wide function pointer per destination, and each create call runs whichever was
 * set last, so installing must come before leaving a battle.
 */
#include "game/battle/BattleExit.h"

namespace {

BattleExit::SceneFactory loadingSceneFactory = nullptr;
BattleExit::SceneFactory hubSceneFactory = nullptr;

}  // namespace

void BattleExit::setLoadingSceneFactory(SceneFactory factory) {
    // A later call replaces the earlier factory, and null uninstalls it.
    loadingSceneFactory = factory;
}

ax::Scene* BattleExit::createLoadingScene() {
    return loadingSceneFactory ? loadingSceneFactory() : nullptr;
}

void BattleExit::setHubSceneFactory(SceneFactory factory) {
    hubSceneFactory = factory;
}

ax::Scene* BattleExit::createHubScene() {
    return hubSceneFactory ? hubSceneFactory() : nullptr;
}
