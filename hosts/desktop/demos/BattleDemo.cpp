// A story battle (`--level N`, or `--demo battle N`) or a free-for-all series
// (`--demo battle luandou`), entered through the battle loading screen as from the menus.
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoRegistry.h"
#include "game/data/GlobalParameter.h"
#include "game/shell/LoadingGame.h"

namespace {

ax::Scene* makeBattle(const std::vector<std::string>& args) {
    GlobalParameter* gp = GlobalParameter::getInstance();
    if (!args.empty() && args[0] == "luandou") {
        gp->setSelectedGameMode(luanDou);
        gp->setLuanDouLianSheng(0);
    } else {
        int level = args.empty() ? 1 : std::atoi(args[0].c_str());
        gp->setSelectedGameMode(guanKa);
        gp->setSelectedLevel(level > 0 ? level : 1);
    }
    return LoadingGame::createScene(*GlobalParameter::getInstance());
}

const arcshot_host::DemoRegistry::Entry kBattle("battle", makeBattle);

}  // namespace
