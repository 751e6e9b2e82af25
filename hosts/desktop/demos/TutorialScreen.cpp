// arcshot --screen tutorial: the scripted first battle, opened directly whatever the store says
// (the start screen opens it only on the first start of an installation).
#include <string>
#include <vector>

#include "DemoRegistry.h"
#include "game/tutorial/LeaderScene.h"

namespace {

ax::Scene* makeTutorial(const std::vector<std::string>& /*args*/) {
    return LeaderScene::createScene();
}

const arcshot_host::DemoRegistry::Entry kTutorial("screen:tutorial", makeTutorial);

}  // namespace
