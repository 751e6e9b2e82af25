#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "../scene/SceneFixture.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "game/battle/BattleExit.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GlobalParameter.h"
#include "game/menu/MainScene.h"
#include "game/tutorial/GameManagerLeader.h"
#include "game/tutorial/LeaderScene.h"
#include "physics/PhysicsBody.h"
#include "scene/Director.h"
#include "scene/InputQueue.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Menu.h"

// The tutorial on the generated resources and a fresh store, played at a fixed frame time only
// through the engine's input queue: taps, held move buttons and aiming drags, as a player makes
// them.
class TutorialTest : public SceneTest {
protected:
    static constexpr int kFinger = 0;

    void SetUp() override {
        SceneTest::SetUp();
        ax::Director::getInstance()->setDesignResolutionSize(
            1920, 1080, ax::Director::ResolutionPolicy::SHOW_ALL);
        ax::Random::seed(11);
        ax::AudioEngine::setPreferredOutput(ax::AudioEngine::Output::Silent);
        // Where the reward leads, as the application installs it.
        BattleExit::setHubSceneFactory(&MainScene::createScene);
    }

    void TearDown() override {
        BattleExit::setHubSceneFactory(nullptr);
        SceneTest::TearDown();
    }

    static LeaderScene* script() { return LeaderScene::getInstance(); }
    static GameManagerLeader* manager() { return script() ? script()->getManager() : nullptr; }
    static GamePlayer* player() { return manager() ? manager()->getMainPlayer() : nullptr; }
    static ax::InputQueue* input() { return ax::Director::getInstance()->getInputQueue(); }

    // The tutorial opened directly, as `--screen tutorial` does.
    void openTutorial() {
        run(LeaderScene::createScene(*game()));
        frames(1);
        ASSERT_NE(script(), nullptr);
        ASSERT_NE(player(), nullptr);
    }

    // Frames until `done` holds, at most `seconds` of game time; answers whether it held.
    static bool runUntil(const std::function<bool()>& done, float seconds) {
        int budget = static_cast<int>(seconds / kDt);
        for (int i = 0; i < budget; ++i) {
            if (done()) {
                return true;
            }
            frames(1);
        }
        return done();
    }

    static bool reachStep(int step, float seconds = 20) {
        return runUntil([step] { return script() && script()->getLeadStep() >= step; }, seconds);
    }

    static bool speechShown() {
        return script() && !script()->getDialogPending() &&
               script()->getDialogLayer()->getChildrenCount() > 0;
    }

    // Somewhere on the battlefield away from every control.
    static ax::Vec2 openGround() { return {960, 760}; }

    // Reads the speech box, then taps on.
    static void tapWhenSpoken() {
        ASSERT_TRUE(runUntil(speechShown, 5))
            << "no speech box at step " << script()->getLeadStep();
        tap(openGround());
    }

    static ax::Vec2 worldOf(ax::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    // The centre of a move button (tag 1 left, 2 right) on the screen.
    static ax::Vec2 moveButton(int tag) {
        ax::Node* button = nullptr;
        for (ax::Node* child : manager()->getChildren()) {
            if (child->getChildByTag(tag) && child->getChildByTag(tag == 1 ? 2 : 1)) {
                button = child->getChildByTag(tag);
            }
        }
        EXPECT_NE(button, nullptr);
        return button ? worldOf(button) : ax::Vec2();
    }

    // Holds a move button until `done` or the time runs out, then lets go.
    static bool holdMoveButton(int tag, const std::function<bool()>& done, float seconds) {
        ax::Vec2 at = moveButton(tag);
        input()->touchBegan(kFinger, at);
        bool reached = runUntil(done, seconds);
        input()->touchEnded(kFinger, at);
        frames(1);
        return reached;
    }

    // The player may aim: his turn waits for the touch, he stands still and the range circle
    // shows.
    static bool readyToAim() {
        GamePlayer* p = player();
        ax::PhysicsBody* body = p ? p->getPhysicsBody() : nullptr;
        return p && manager()->isEnablePlayerAttack() && manager()->isAttackHintShown() &&
               (!body || body->getVelocity().length() < 1);
    }

    // Finger down at `start` (relative to the player on the screen), pulled by `offset` over
    // `steps` frames, released.
    static void aimDrag(const ax::Vec2& start, const ax::Vec2& offset, int steps = 20) {
        ASSERT_TRUE(runUntil(readyToAim, 20))
            << "no turn to aim in at step " << script()->getLeadStep();
        ax::Vec2 down = player()->getPlayerAtWorldPositon() + start;
        input()->touchBegan(kFinger, down);
        frames(1);
        // The weapon comes up before the pull counts, as the player sees it.
        EXPECT_TRUE(
            runUntil([] { return player()->getPlayerStatus() == PlayerStatus::Aiming; }, 2));
        for (int i = 1; i <= steps; ++i) {
            input()->touchMoved(kFinger, down + offset * (static_cast<float>(i) / steps));
            frames(1);
        }
        input()->touchEnded(kFinger, down + offset);
        frames(1);
    }

    // The drag the hand pictures for a shot to the right.
    static void aimRightLikeTheHand() { aimDrag({100, 300}, {-400, -300}); }

    // The visible centre of the skill bar's item in `slot`.
    static ax::Vec2 skillSlot(int slot) {
        ax::ui::Menu* menu = script()->getSkillMenu();
        EXPECT_NE(menu, nullptr);
        if (!menu || static_cast<int>(menu->getChildrenCount()) <= slot) {
            return {};
        }
        return menu->getChildren().at(static_cast<size_t>(slot))->convertToWorldSpace(ax::Vec2());
    }

    // What a player does to end `step`, the way the step's text and hand ask for it. Steps that
    // wait for the camera or a timer need nothing.
    static void playerActsAt(int step) {
        switch (step) {
            case 1:
            case 2:
            case 6:
            case 13:
                tapWhenSpoken();
                break;
            case 3:
                holdMoveButton(
                    2, [] { return script()->getLeadStep() >= 4; }, 10);
                break;
            case 4:
            case 8:
                aimRightLikeTheHand();
                break;
            case 7:
            case 10:
                tap(skillSlot(0));
                break;
            case 11:
                // A short pull: the flight lands near the marker, not off the map.
                aimDrag({100, 300}, {-160, -160});
                break;
            case 14:
                tapNode(script()->getDaZhaoButton());
                break;
            case 15:
                // Aimed left, at the monster that came close.
                aimDrag({-100, 300}, {300, -200});
                break;
            case LeaderScene::kLastStep:
                tapNode(script()->getGiftConfirmButton());
                break;
            default:
                break;
        }
    }

    static int livingMonsters() {
        int alive = 0;
        for (GamePlayer* p : manager()->getPlayers()) {
            if (p->getGameObjType() == GameObjectType::EnemySide &&
                p->getPlayerStatus() != PlayerStatus::Dead) {
                ++alive;
            }
        }
        return alive;
    }
};
