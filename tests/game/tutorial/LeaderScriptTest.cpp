#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../engine/platform/KillAtSync.h"
#include "TutorialFixture.h"
#include "game/battle/GameBattleEvents.h"
#include "game/combat/GameSkillBase.h"
#include "game/data/GameWeapon.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/SavedKeys.h"
#include "game/terrain/GameMap.h"
#include "scene/EventDispatcher.h"

// The script's rules that a hurried build gets wrong, each checked on the running tutorial.
class LeaderScript : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        openTutorial();
    }

    // Runs `step` as the script would after the one before it.
    static void jumpTo(int step) {
        // nextStep goes on from the stored number, so jumpTo(7) stores 6 and then enters 7. The
        // steps in between are not run, and a test that needs something they set up must run them
        // itself.
        script()->setLeadStep(step - 1);
        script()->nextStep();
    }

    // Sends the attack-over event directly, so a shot step can be ended without aiming or waiting
    // for a flight.
    static void retireProjectile() {
        ax::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            GameBattleEvents::kPlayerAttackOver);
    }
};

TEST_F(LeaderScript, TapsDuringASpeechBoxDelayAreIgnored) {
    // Before the camera has settled there is no speech box and nothing to tap on.
    tap(openGround());
    EXPECT_EQ(script()->getLeadStep(), 0);
    ASSERT_TRUE(reachStep(1));
    ASSERT_TRUE(runUntil(speechShown, 1));
    EXPECT_EQ(script()->getDialogText(), LocalizedStrings::getStringByKey("LeaderString_1"));

    tap(openGround());
    ASSERT_EQ(script()->getLeadStep(), 2);
    EXPECT_TRUE(script()->getDialogPending());
    EXPECT_EQ(script()->getDialogLayer()->getChildrenCount(), 0u) << "the old box stays up";
    // Within the 0.4 s delay of "LeaderString_2" taps do nothing.
    tap(openGround());
    // Half of the delay passes, so the next tap falls in the middle of the wait and not just at
    // its start.
    seconds(0.2f);
    tap(openGround());
    EXPECT_EQ(script()->getLeadStep(), 2);
    ASSERT_TRUE(runUntil(speechShown, 1));
    EXPECT_EQ(script()->getDialogText(), LocalizedStrings::getStringByKey("LeaderString_2"));
    // The same tap that was ignored during the delay counts now that the box is up.
    tap(openGround());
    EXPECT_EQ(script()->getLeadStep(), 3);
    // The walk step waits for the walk, not for taps.
    tap(openGround());
    seconds(0.5f);
    EXPECT_EQ(script()->getLeadStep(), 3);
}

TEST_F(LeaderScript, OnlyTheRequiredSkillButtonAdvances) {
    // A second skill in the bar, to have a wrong button to press.
    player()->addHaveSkills(HuiXue);
    jumpTo(7);
    ax::ui::Menu* bar = script()->getSkillMenu();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->getChildrenCount(), 5u) << "five slots, filled from the player's skills";
    EXPECT_EQ(bar->getChildren().at(0)->getTag(), SanShe);
    EXPECT_EQ(bar->getChildren().at(1)->getTag(), HuiXue);
    // Noted before the wrong button is pressed, because the drop in power shows that the skill was
    // really used and not merely marked active.
    int power = player()->getBodyPower();

    tap(skillSlot(1));
    EXPECT_EQ(script()->getLeadStep(), 7) << "a wrong skill moved the script on";
    EXPECT_TRUE(player()->getIsActiveSkill(HuiXue)) << "the wrong skill is still used";
    EXPECT_LT(player()->getBodyPower(), power);
    // The empty frames react to nothing.
    tap(skillSlot(4));
    EXPECT_EQ(script()->getLeadStep(), 7);

    // Slot 0 holds SanShe, the skill this step waits for. Pressing it ends the step, hides the bar
    // and hands control to the player for the shot.
    tap(skillSlot(0));
    EXPECT_EQ(script()->getLeadStep(), 8);
    EXPECT_TRUE(player()->getIsActiveSkill(SanShe));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(manager()->getEnablePlayerControl());
}

TEST_F(LeaderScript, FlyingStepOffersOnlyTheFlyingSkill) {
    jumpTo(10);
    ax::ui::Menu* bar = script()->getSkillMenu();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(player()->getAllHaveSkills().size(), 1u);
    EXPECT_EQ(bar->getChildren().at(0)->getTag(), ZhuQingTing);
    EXPECT_NE(manager()->getFlyToMarker(), nullptr);
    // Control is still off at this point, as the step waits for the skill button and not for an
    // aim.
    EXPECT_FALSE(manager()->getEnablePlayerControl());
    tap(skillSlot(0));
    EXPECT_EQ(script()->getLeadStep(), 11);
    EXPECT_FALSE(manager()->getEnableShootDotChangeColor())
        << "the flight's dots keep their colour";
}

TEST_F(LeaderScript, SpecialAttackButtonAdvancesOnlyAtItsStep) {
    jumpTo(14);
    ax::ui::Button* button = script()->getDaZhaoButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(player()->getNuQi(), 100);
    // Pressed while the script is elsewhere, it arms the big move and nothing else.
    script()->setLeadStep(13);
    tapNode(button);
    EXPECT_EQ(script()->getLeadStep(), 13);
    EXPECT_TRUE(player()->getEnableDaZhao());
    // Only the number is put back and nextStep is not called, so the second press meets the same
    // button with the big move already armed.
    script()->setLeadStep(14);
    tapNode(button);
    EXPECT_EQ(script()->getLeadStep(), 15);
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(manager()->getEnablePlayerControl());
}

TEST_F(LeaderScript, ShotStepsEndOnTheRetiredProjectileAndKillOnlyAfterTheirShots) {
    struct Case {
        int step;
        bool kills;
    };
    for (Case c : {Case{4, true}, Case{8, true}, Case{11, false}, Case{15, true}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        // Each round needs a living monster, and a killing step leaves none behind. Step 11 spares
        // its monster, so the count is read afresh each time and not assumed.
        manager()->createEnemy2();
        int alive = livingMonsters();
        ASSERT_GT(alive, 0);
        script()->setLeadStep(c.step);
        retireProjectile();
        EXPECT_EQ(script()->getLeadStep(), c.step + 1);
        EXPECT_EQ(livingMonsters(), c.kills ? 0 : alive);
    }
    // Projectiles retired at any other step change nothing.
    manager()->createEnemy2();
    script()->setLeadStep(9);
    retireProjectile();
    EXPECT_EQ(script()->getLeadStep(), 9);
    // The round for step 15 left no monster alive, so this one is the monster just created, and a
    // wrong kill would show as 0.
    EXPECT_EQ(livingMonsters(), 1);
}

TEST_F(LeaderScript, MoveButtonsWalkOnlyWhileTheScriptAsksForTheWalk) {
    ASSERT_TRUE(reachStep(1));
    float x = player()->getPositionX();
    // The stop condition never holds, so the button stays down for the full half second.
    holdMoveButton(
        2, [] { return false; }, 0.5f);
    EXPECT_NEAR(player()->getPositionX(), x, 2) << "walked before the walking step";

    // Step 2 is really run because it puts up the bell that the walk leads to. The nextStep below
    // then enters step 3, where moving is allowed.
    jumpTo(2);
    ASSERT_NE(manager()->getLingDang(), nullptr);
    script()->nextStep();
    ASSERT_TRUE(manager()->getEnablePlayerMove());
    ASSERT_NE(script()->getHand(), nullptr);
    EXPECT_TRUE(script()->getHand()->isVisible());
    // The hold ends as soon as the script reaches step 4; the 10 seconds are only a limit for a
    // walk that never arrives.
    ASSERT_TRUE(holdMoveButton(
        2, [] { return script()->getLeadStep() == 4; }, 10));
    EXPECT_GT(player()->getPositionX(), x + 10);
    EXPECT_EQ(player()->getPlayerStatus(), PlayerStatus::Idle) << "stops at the bell";
    EXPECT_FALSE(manager()->getEnablePlayerMove());
}

TEST_F(LeaderScript, ScriptedShotsFlyWithTheirFixedStrengthWhateverTheDrag) {
    jumpTo(7);
    tap(skillSlot(0));
    ASSERT_EQ(script()->getLeadStep(), 8);
    ASSERT_TRUE(runUntil(readyToAim, 5));
    ax::Vec2 down = player()->getPlayerAtWorldPositon() + ax::Vec2(100, 300);
    input()->touchBegan(kFinger, down);
    ASSERT_TRUE(runUntil([] { return player()->getPlayerStatus() == PlayerStatus::Aiming; }, 2));
    // A short, steep pull that on its own would make a weak shot.
    input()->touchMoved(kFinger, down + ax::Vec2(-20, -90));
    frames(1);
    EXPECT_TRUE(manager()->aim().isValid());
    EXPECT_EQ(manager()->aim().shots().main, GameManagerLeader::fixedShotVelocity());
    EXPECT_EQ(manager()->aim().shots().split2, GameManagerLeader::fixedSplitVelocity2());
    EXPECT_EQ(manager()->aim().shots().split3, GameManagerLeader::fixedSplitVelocity3());
    input()->touchEnded(kFinger, down + ax::Vec2(-20, -90));
    frames(1);
    EXPECT_EQ(manager()->getBullets().size(), 3u) << "the split shot fires three projectiles";
}

TEST_F(LeaderScript, RewardDialogGivesTheGoldOnceWhicheverPartIsTapped) {
    int gold = game()->getGoldNum();
    jumpTo(16);
    ASSERT_TRUE(reachStep(17, 2)) << "the pause before the reward";
    ASSERT_NE(script()->getGiftLayer(), nullptr);
    EXPECT_TRUE(script()->getLeadOver());
    // Stored with the gold, on the tap.
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::firstLoadGiftWeapon), 0);
    // Once over, the script runs no further step.
    script()->nextStep();
    EXPECT_EQ(script()->getLeadStep(), 17);

    tapNode(script()->getGiftCloseButton());
    EXPECT_EQ(game()->getGoldNum(), gold + LeaderScene::kRewardGold);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::firstLoadGiftWeapon), 1);
    EXPECT_TRUE(script()->getLeaving());
    // A second tap before the hub replaces the tutorial gives nothing more.
    script()->menuCallbackGift(script()->getGiftConfirmButton(),
                               ax::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(game()->getGoldNum(), gold + LeaderScene::kRewardGold);
    frames(2);
    EXPECT_EQ(LeaderScene::getInstance(), nullptr) << "the tutorial did not leave";
}

TEST_F(LeaderScript, BellFigureGoesBackToTheWeaponCatalogueAsItWas) {
    ax::Node* figure = game()->getWeapon(TieLingDang)->getWeaponArmatureDisplay();
    ASSERT_NE(figure, nullptr);
    // Keeps the figure alive while the tutorial is torn down, so that its parent and scale can
    // still be read. The release at the end balances this.
    figure->retain();
    float scale = figure->getScale();
    jumpTo(2);
    ASSERT_NE(manager()->getLingDang(), nullptr);
    EXPECT_EQ(figure->getParent(), manager()->getLingDang());
    EXPECT_LT(figure->getScale(), scale) << "drawn at a marker's size on the battlefield";
    // The tutorial ends while the bell is still up.
    run(ax::Scene::create());
    // The director swaps scenes while running a frame, so the old tutorial is gone only after some
    // have passed.
    frames(2);
    EXPECT_EQ(LeaderScene::getInstance(), nullptr);
    // A node can have only one parent, so the figure must be detached before it can be shown
    // elsewhere.
    EXPECT_EQ(figure->getParent(), nullptr);
    EXPECT_FLOAT_EQ(figure->getScale(), scale);
    figure->release();
}

TEST_F(LeaderScript, ATutorialLeftAtAnyStepIsOfferedAgainAndItsRewardIsBookedWhole) {
    int gold = game()->getGoldNum();
    // What a run ended at each step leaves: the tutorial not played, its reward not given.
    for (int step = 1; step <= 17; ++step) {
        jumpTo(step);
        frames(1);
        EXPECT_EQ(store()->getIntegerForKey(SavedKeys::leaderShow), 0) << "step " << step;
        EXPECT_EQ(store()->getIntegerForKey(SavedKeys::firstLoadGiftWeapon), 0) << "step " << step;
        EXPECT_EQ(store()->getIntegerForKey(SavedKeys::goldNum), gold) << "step " << step;
    }
    ASSERT_TRUE(runUntil(
        [] { return script()->getGiftLayer() != nullptr && !script()->getDialogPending(); }, 2));
    ax::Node* confirm = script()->getGiftConfirmButton();
    ASSERT_NE(confirm, nullptr);
    // Killed at each sync of the reward's tap: played, shown and paid together or not at all.
    int kills = 0;
    for (int sync = 1; sync < 40; ++sync) {
        ax::UserDefault::destroyInstance();
        SyncKill outcome = runKilledAtSync(sync, [confirm] {
            script()->menuCallbackGift(confirm, ax::ui::Widget::TouchEventType::ENDED);
        });
        ASSERT_NE(outcome, SyncKill::Failed) << "sync " << sync;
        bool played = store()->getIntegerForKey(SavedKeys::leaderShow) == 1;
        EXPECT_EQ(store()->getIntegerForKey(SavedKeys::firstLoadGiftWeapon), played ? 1 : 0)
            << "sync " << sync;
        EXPECT_EQ(store()->getIntegerForKey(SavedKeys::goldNum),
                  played ? gold + LeaderScene::kRewardGold : gold)
            << "sync " << sync;
        if (outcome == SyncKill::Finished) {
            EXPECT_TRUE(played);
            break;
        }
        // Kills after the commit (the hub being built) find it booked.
        kills += played ? 0 : 1;
    }
    EXPECT_GE(kills, 1) << "no kill came before the booking's commit";
}

// The fight a new player first sees: at every step each living combatant stands on the ground,
// neither buried in it nor hanging over it, and the group the script announces at step 6 is on
// the screen while its speech box is up.
TEST_F(LeaderScript, EveryCombatantStandsOnTheGroundAndTheNewGroupIsShownWhenAnnounced) {
    constexpr float kOutlineSlack = 3;
    openTutorial();
    GameMap* map = manager()->getAllMaps().front();
    ax::Node* layer = manager()->getMapLayer();
    auto solid = [&](const ax::Vec2& p) {
        ax::Vec2 world = layer->convertToWorldSpace(p);
        return map->getIsInMapRange(world) && !map->getIsTransparent(world);
    };
    // How deep ground reaches into the body: the ground's outline is traced from the picture's
    // pixels and may cut a corner of them by a unit or two, not more.
    auto depthInGround = [&](const ax::Vec2& centre, float radius) {
        float deepest = 0;
        for (float dy = -radius; dy <= radius; dy += 1) {
            for (float dx = -radius; dx <= radius; dx += 1) {
                float d = std::sqrt(dx * dx + dy * dy);
                if (d < radius && solid(centre + ax::Vec2(dx, dy))) {
                    deepest = std::max(deepest, radius - d);
                }
            }
        }
        return deepest;
    };
    auto standing = [&](const ax::Vec2& centre, float radius) {
        for (float dy = 0; dy <= 6; dy += 1) {
            if (solid(centre - ax::Vec2(0, radius + dy))) {
                return true;
            }
        }
        return false;
    };
    auto checkStep = [&](int step) {
        // Spawned combatants land before they are judged; flights are judged once landed.
        runUntil(
            [] {
                for (GamePlayer* p : manager()->getAllPlayers()) {
                    ax::PhysicsBody* body = p->getPhysicsBody();
                    if (p->getPlayerStatus() != PlayerStatus::Dead && body && body->isEnabled() &&
                        body->getVelocity().length() >= 1) {
                        return false;
                    }
                }
                return true;
            },
            3);
        for (GamePlayer* p : manager()->getAllPlayers()) {
            if (p->getPlayerStatus() == PlayerStatus::Dead || !p->getPhysicsBody()) {
                continue;
            }
            ax::Vec2 centre = p->getPhysicsBody()->getPosition();  // the battle's map pixels
            float radius = GamePlayer::kBodyRadius * std::fabs(p->getScaleX());
            std::string who = (p == player() ? std::string("the player") : "a monster") +
                              " at step " + std::to_string(step) + ", at (" +
                              std::to_string(centre.x) + ", " + std::to_string(centre.y) + ")";
            EXPECT_LT(depthInGround(centre, radius), kOutlineSlack)
                << who << " stands in the ground";
            EXPECT_TRUE(standing(centre, radius)) << who << " stands on nothing";
        }
    };
    for (int step = 1; step < LeaderScene::kLastStep; ++step) {
        ASSERT_TRUE(reachStep(step, 30)) << "stuck before step " << step;
        if (step == 6) {
            ASSERT_TRUE(runUntil(speechShown, 2));
            // The speech is read while the camera brings the group in: on the screen within the
            // first second of it.
            seconds(1.0f);
            ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
            int onScreen = 0;
            for (GamePlayer* p : manager()->getPlayers()) {
                if (p->getGameObjType() == GameObjectType::EnemySide &&
                    p->getPlayerStatus() != PlayerStatus::Dead &&
                    visible.containsPoint(p->getPlayerAtWorldPositon())) {
                    ++onScreen;
                }
            }
            EXPECT_EQ(onScreen, 3) << "the announced group is not all on the screen";
            EXPECT_TRUE(visible.containsPoint(player()->getPlayerAtWorldPositon()));
        }
        if (step != 11) {
            checkStep(step);
        }
        playerActsAt(step);
    }
}
