#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/platform/TempDir.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/MySoundManager.h"
#include "game/data/PasswordVault.h"
#include "game/net/DengLuHelper.h"
#include "game/shell/LoadingGame.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"

// Screens against the generated resources, a fresh store per test and the headless Director
// driven at a fixed frame time.
class SceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        savedPaths_ = ax::FileUtils::getInstance()->getSearchPaths();
        ax::FileUtils::getInstance()->setSearchPaths({std::string(ARCSHOT_RES_DIR) + "/"});
        ax::Director::getInstance()->reset();
        // Loading screens decode on a worker thread; a loaded machine must not change what a
        // fixed number of frames shows.
        ax::Director::getInstance()->setFramesWaitForLoads(true);
        useFreshStore();
    }

    void TearDown() override {
        ax::Director::getInstance()->reset();
        endRun();
        ax::UserDefault::destroyInstance();
        ax::FileUtils::getInstance()->setSearchPaths(savedPaths_);
    }

    // A new run of the game on the same store (as after the process was killed).
    void restartRun() {
        ax::Director::getInstance()->reset();
        endRun();
        ax::UserDefault::destroyInstance();
    }

    void useFreshStore() {
        endRun();
        ax::UserDefault::destroyInstance();
        ax::FileUtils::getInstance()->createDirectory(dir_.path() + "data/");
        ax::FileUtils::getInstance()->setWritablePath(dir_.path() + "data/");
    }

    // The run ends as when the process is killed: the next game() reads the store again.
    void endRun() {
        if (game_) {
            DengLuHelper::uninstall(*game_);
            game_.reset();
        }
    }

    // This run's game state, made on first use from the store as the test left it; remembered
    // passwords go to the platform's storage, as in the game.
    GlobalParameter* game() {
        if (!game_) {
            game_ = std::make_unique<GlobalParameter>(PasswordVault::platform());
        }
        return game_.get();
    }
    static ax::UserDefault* store() { return ax::UserDefault::getInstance(); }

    static void run(ax::Scene* scene) { ax::Director::getInstance()->runWithScene(scene); }
    static void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) {
            ax::Director::getInstance()->mainLoop(dt);
        }
    }
    static void seconds(float s, float dt = kDt) { frames(static_cast<int>(s / dt + 0.5f), dt); }

    static void press(const ax::Vec2& at) {
        ax::Director::getInstance()->getInputQueue()->touchBegan(0, at);
        frames(1);
    }
    static void release(const ax::Vec2& at) {
        ax::Director::getInstance()->getInputQueue()->touchEnded(0, at);
        frames(1);
    }
    static void tap(const ax::Vec2& at) {
        press(at);
        release(at);
    }

    // A tap on the centre of a node, wherever it sits in the scene.
    static void tapNode(ax::Node* node) {
        ax::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(ax::Vec2(size.width / 2, size.height / 2)));
    }

    TempDir dir_;
    std::vector<std::string> savedPaths_;
    // The sound of this test's run, as the application keeps one for its own.
    MySoundManager::Run sound_;
    std::unique_ptr<GlobalParameter> game_;
};
