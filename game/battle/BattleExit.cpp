/*
 * Keeps one function pointer per destination, null until set, so each create call answers null
 * before its setter has run; setting again replaces the earlier factory, and passing null removes
 * it.
 */
#include "game/battle/BattleExit.h"

namespace {

BattleExit::SceneFactory loadingSceneFactory = nullptr;
BattleExit::SceneFactory hubSceneFactory = nullptr;

}  // namespace

void BattleExit::setLoadingSceneFactory(SceneFactory factory) {
    loadingSceneFactory = factory;
}

ax::Scene* BattleExit::createLoadingScene(GlobalParameter& global) {
    return loadingSceneFactory ? loadingSceneFactory(global) : nullptr;
}

void BattleExit::setHubSceneFactory(SceneFactory factory) {
    hubSceneFactory = factory;
}

ax::Scene* BattleExit::createHubScene(GlobalParameter& global) {
    return hubSceneFactory ? hubSceneFactory(global) : nullptr;
}
