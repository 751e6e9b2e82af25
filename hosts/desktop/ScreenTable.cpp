#include "ScreenTable.h"

#include "game/data/GlobalParameter.h"
#include "game/menu/LevelSelectScene.h"
#include "game/menu/MainScene.h"
#include "game/shell/LoadingMainScene.h"
#include "game/shell/LogoScene.h"

namespace arcshot_host {

namespace {

struct Screen {
    const char* name;
    ax::Scene* (*make)();
};

// The level select is entered in story mode, as the hub's level button leaves for it.
ax::Scene* levels() {
    GlobalParameter::getInstance()->setSelectedGameMode(guanKa);
    return LevelSelectScene::createScene();
}

const Screen kScreens[] = {
    {"start", [] { return LogoScene::createScene(); }},
    {"menuloading", [] { return LoadingMainScene::createScene(); }},
    {"hub", [] { return MainScene::createScene(); }},
    {"levels", levels},
};

}  // namespace

ax::Scene* ScreenTable::make(const std::string& name) {
    for (const Screen& screen : kScreens) {
        if (name == screen.name)
            return screen.make();
    }
    return nullptr;
}

std::vector<std::string> ScreenTable::names() {
    std::vector<std::string> all;
    for (const Screen& screen : kScreens)
        all.emplace_back(screen.name);
    return all;
}

}  // namespace arcshot_host
