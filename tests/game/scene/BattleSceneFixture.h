#pragma once

#include <functional>
#include <string>

#include "SceneFixture.h"
#include "game/battle/GameManager.h"
#include "game/battle/GameScene.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GlobalParameter.h"
#include "scene/EventDispatcher.h"
#include "scene/Layer.h"
#include "ui/Button.h"

// A real battle entered through its loading screen.
class BattleTest : public SceneTest {
protected:
    // Story level `level` (mode 0) or a free-for-all battle (mode 1); the battle is paused as
    // soon as it exists so that nobody moves while the test looks at it.
    GameScene* enterBattle(GameMode mode, int level = 1) {
        game()->setSelectedGameMode(mode);
        game()->setSelectedLevel(level);
        run(LoadingGame::createScene(*game()));
        // Created by the loading screen, the battle runs from the next frame's scene swap on.
        auto entered = [] {
            return GameScene::getInstance() && GameScene::getInstance()->isRunning();
        };
        for (int i = 0; i < 60 * 10 && !entered(); ++i) {
            frames(1);
        }
        GameScene* scene = entered() ? GameScene::getInstance() : nullptr;
        if (scene) {
            scene->setIsPause(true);
        }
        return scene;
    }

    static GamePlayer* mainPlayer(GameScene* scene) {
        return scene->getGameManager() ? scene->getGameManager()->getMainPlayer() : nullptr;
    }

    static void send(const char* event) {
        ax::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    }

    // Frames until `done` holds, at most `limit` seconds; whether it came.
    static bool until(const std::function<bool()>& done, float limit = 10) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) {
            frames(1);
        }
        return done();
    }

    // The battle over, until its result layer shows.
    static bool endWith(GameScene* scene, bool win) {
        scene->gameOver(win);
        return until([scene] { return scene->getResultLayer() != nullptr; });
    }

    static ax::Node* findTagged(ax::Node* root, int tag) {
        if (!root) {
            return nullptr;
        }
        for (ax::Node* child : root->getChildren()) {
            if (dynamic_cast<ax::ui::Button*>(child) && child->getTag() == tag) {
                return child;
            }
            if (ax::Node* found = findTagged(child, tag)) {
                return found;
            }
        }
        return nullptr;
    }

    static ax::Node* findNamed(ax::Node* root, const std::string& name) {
        if (!root) {
            return nullptr;
        }
        for (ax::Node* child : root->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
            if (ax::Node* found = findNamed(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    static bool runningHasLoadingScreen() {
        ax::Scene* running = ax::Director::getInstance()->getRunningScene();
        if (!running) {
            return false;
        }
        for (ax::Node* child : running->getChildren()) {
            if (dynamic_cast<LoadingGame*>(child)) {
                return true;
            }
        }
        return false;
    }
};
