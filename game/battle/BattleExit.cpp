#include "game/battle/BattleExit.h"

namespace {

BattleExit::SceneFactory loadingSceneFactory = nullptr;

}  // namespace

void BattleExit::setLoadingSceneFactory(SceneFactory factory) {
    loadingSceneFactory = factory;
}

ax::Scene* BattleExit::createLoadingScene() {
    return loadingSceneFactory ? loadingSceneFactory() : nullptr;
}
