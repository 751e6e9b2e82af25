#include "game/shell/AppDelegate.h"

#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "game/battle/BattleExit.h"
#include "game/data/GlobalParameter.h"
#include "game/menu/MainScene.h"
#include "game/net/DengLuHelper.h"
#include "game/shell/LoadingGame.h"
#include "game/shell/LogoScene.h"
#include "game/tutorial/LeaderScene.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"

AppDelegate::GLContextAttrs AppDelegate::contextAttrs_;

void AppDelegate::initGLContextAttrs() {
    contextAttrs_ = GLContextAttrs{8, 8, 8, 8, 24, 8};
}

const AppDelegate::GLContextAttrs& AppDelegate::getGLContextAttrs() {
    return contextAttrs_;
}

std::string AppDelegate::resourceSearchPath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            std::filesystem::path candidate = dir / kResourceFolder;
            if (std::filesystem::is_directory(candidate, ec)) {
                return candidate.string();
            }
            if (dir == dir.parent_path()) {
                break;
            }
        }
    }
    return kResourceFolder;
}

bool AppDelegate::applicationDidFinishLaunching() {
    prepare();
    // Every later scene finds the game state ready, first-launch grant included (its catalogue
    // already draws from the resources).
    return start(*GlobalParameter::getInstance());
}

void AppDelegate::prepare() {
    initGLContextAttrs();
    ax::Director* director = ax::Director::getInstance();
    // The host owns the window; a director without one has no frame yet, and takes the desktop
    // window's size at zoom 1 until a host gives it a real one.
    if (!director->getRenderer()) {
        director->setFrameSize(kDesktopWindowWidth, kDesktopWindowHeight);
    }
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      ax::Director::ResolutionPolicy::SHOW_ALL);
    // No statistics overlay: the director draws none unless the host asks for it.
    director->setAnimationInterval(kAnimationInterval);
    ax::FileUtils::getInstance()->addSearchPath(resourceSearchPath());
}

bool AppDelegate::start(GlobalParameter& global) {
    installRoutes(global);
    ax::Director::getInstance()->runWithScene(LogoScene::createScene(global));
    return true;
}

void AppDelegate::installRoutes(GlobalParameter& global) {
    // Gold changes, purchases and strengthening reach the server from the first one on.
    DengLuHelper::install(global);
    // The menus sit beside the loading screen and reach it, as the battle does, through here.
    BattleExit::setLoadingSceneFactory(
        [](GlobalParameter& next) { return LoadingGame::createScene(next); });
    BattleExit::setHubSceneFactory(&MainScene::createScene);
    // A refused level leads home.
    LoadingGame::setDefaultBackRoute(&MainScene::createScene);
    // The first start of an installation plays the tutorial before the hub.
    LogoScene::setTutorialSceneFactory(&LeaderScene::createScene);
}

void AppDelegate::applicationDidEnterBackground() {
    ax::Director* director = ax::Director::getInstance();
    if (!director->isPaused()) {
        director->pause();
        pausedByBackground_ = true;
    }
}

void AppDelegate::applicationWillEnterForeground() {
    if (pausedByBackground_) {
        ax::Director::getInstance()->resume();
        pausedByBackground_ = false;
    }
}

ax::Application* ax::createApplication() {
    ax::logTagged("main", "creating the application");
    static AppDelegate app;
    return &app;
}
