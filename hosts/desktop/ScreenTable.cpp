#include "ScreenTable.h"

#include "game/data/GlobalParameter.h"
#include "game/data/SavedKeys.h"
#include "game/menu/LevelSelectScene.h"
#include "game/menu/MainScene.h"
#include "game/shell/LoadingMainScene.h"
#include "game/shell/LogoScene.h"
#include "game/tutorial/LeaderScene.h"
#include "platform/UserDefault.h"
#include "scene/Scene.h"

namespace arcshot_host {

namespace {

struct Screen {
    const char* name;
    ax::Scene* (*make)();
};

// The level select is entered in story mode, as the hub's level button leaves for it.
ax::Scene* levels() {
    GlobalParameter::getInstance()->setSelectedGameMode(guanKa);
    return LevelSelectScene::createScene(*GlobalParameter::getInstance());
}

// The hub is reached only through the start screen, which names a guest from the name list: a
// fresh store gets such a name, so the player panel shows what it shows in play.
ax::Scene* hub() {
    GlobalParameter* gp = GlobalParameter::getInstance();
    if (gp->getName().empty()) {
        gp->setName(gp->getRandomUserName());
    }
    return MainScene::createScene(*GlobalParameter::getInstance());
}

// A hub opened on one of its pages through that page's own button. In play the hub's first hint
// (which points at the role button) has always been shown before any page is reached, so it is
// booked as shown; the page's own first-visit hint still appears on a fresh store.
ax::Scene* hubPage(void (MainScene::*button)(ax::Ref*, MainScene::TouchType)) {
    ax::UserDefault::getInstance()->setIntegerForKey(SavedKeys::leaderMainScene(1).c_str(), 1);
    ax::Scene* scene = hub();
    if (!scene) {
        return nullptr;
    }
    for (ax::Node* child : scene->getChildren()) {
        if (auto* hub = dynamic_cast<MainScene*>(child)) {
            (hub->*button)(nullptr, MainScene::TouchType::ENDED);
        }
    }
    return scene;
}

const Screen kScreens[] = {
    {"start", [] { return LogoScene::createScene(*GlobalParameter::getInstance()); }},
    {"menuloading", [] { return LoadingMainScene::createScene(*GlobalParameter::getInstance()); }},
    {"hub", hub},
    {"levels", levels},
    {"roles", [] { return hubPage(&MainScene::menuCallbackjuese); }},
    {"weapons", [] { return hubPage(&MainScene::menuCallbackweapon); }},
    {"leaderboard", [] { return hubPage(&MainScene::menuCallbackPaiHang); }},
    {"tutorial", [] { return LeaderScene::createScene(*GlobalParameter::getInstance()); }},
};

}  // namespace

ax::Scene* ScreenTable::make(const std::string& name) {
    for (const Screen& screen : kScreens) {
        if (name == screen.name) {
            return screen.make();
        }
    }
    return nullptr;
}

std::vector<std::string> ScreenTable::names() {
    std::vector<std::string> all;
    for (const Screen& screen : kScreens) {
        all.emplace_back(screen.name);
    }
    return all;
}

}  // namespace arcshot_host
