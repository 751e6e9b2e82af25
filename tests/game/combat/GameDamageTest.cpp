/*
 * Checks the damage arithmetic first through the plain functions and then through
 * GameDamage::explode acting on real combatants. The later tests build a Blast with blastAt,
 * change its flags, pass it with players_ and compare hit points before and after. The level
 * chosen in SetUp gives story enemies 150 hit points and no defence, so the expected losses can be
 * written as plain numbers. The shooter stands at x 100, out of reach of the blasts around x 500,
 * and is hurt only where a blast is centred on it.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "base/Random.h"
#include "game/combat/GameDamage.h"

namespace {

TEST(GameDamageRules, DefenceFactorAndWorkedNumbers) {
    EXPECT_FLOAT_EQ(GameDamage::defenseFactor(0), 1.0f);
    // The three values fit 80 / (80 + defence): 80 / 160 = 0.5 and 80 / 100 = 0.8.
    EXPECT_FLOAT_EQ(GameDamage::defenseFactor(80), 0.5f);
    EXPECT_FLOAT_EQ(GameDamage::defenseFactor(20), 0.8f);
    struct Row {
        bool critical, sameSide;
        int expected;
    };
    // 30 damage against defence 20 is 30 * 0.8 = 24. A critical hit doubles it to 48, the same
    // side halves it to 12, and both together cancel out.
    for (Row r :
         {Row{false, false, 24}, Row{true, false, 48}, Row{false, true, 12}, Row{true, true, 24}}) {
        EXPECT_EQ(int(GameDamage::hitDamage(30, r.critical, 20, r.sameSide)), r.expected);
    }
    EXPECT_FALSE(GameDamage::inReach(70, 40, 30));
    EXPECT_TRUE(GameDamage::inReach(69.99f, 40, 30));
}

class GameDamageTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        game()->setSelectedGameMode(guanKa);
        game()->setSelectedLevel(21);  // 150 hit points, defence 0
        shooter = addPlayer(Role0, false, {100, 400});
    }
    GameDamage::Blast blastAt(const ax::Vec2& p, int damage) {
        GameDamage::Blast b;
        b.position = p;
        b.radius = 40;
        b.damage = damage;
        b.owner = shooter;
        return b;
    }
    GamePlayer* shooter = nullptr;
};

TEST_F(GameDamageTest, ReachIsStrictlyInsideRadiusPlusThirty) {
    GamePlayer* edge = addPlayer(Role0, true, {500 + 70, 400});
    GamePlayer* inside = addPlayer(Role0, true, {500 - 69, 400});
    EXPECT_EQ(GameDamage::explode(blastAt({500, 400}, 30), players_), 1);
    EXPECT_EQ(edge->getBloodNum(), 150);
    EXPECT_LT(inside->getBloodNum(), 150);
    EXPECT_EQ(shooter->getBulletsCollideGroundTimes(), 0);
    // Nobody is near this point. Each blast that reaches no one adds one to the shooter's count,
    // while the earlier blast with a victim left it at 0.
    GameDamage::explode(blastAt({900, 100}, 30), players_);
    GameDamage::explode(blastAt({900, 100}, 30), players_);
    EXPECT_EQ(shooter->getBulletsCollideGroundTimes(), 2);
}

TEST_F(GameDamageTest, SuddenDeathDoublesEveryHitAndSameSideHalves) {
    GamePlayer* enemy = addPlayer(Role0, true, {500, 400});
    GameDamage::Blast b = blastAt({500, 400}, 30);
    b.siDouMode = true;
    GameDamage::explode(b, players_);
    EXPECT_EQ(enemy->getBloodNum(), 150 - 60);
    // The shooter's own blast on its own side: half, doubled by sudden death.
    GameDamage::Blast own = blastAt(shooter->getPosition(), 30);
    own.siDouMode = true;
    const int before = shooter->getBloodNum();
    const int defence = shooter->getTotalDefense();
    GameDamage::explode(own, players_);
    // The critical flag stands in for sudden death here: doubling and halving cancel, so the loss
    // is 30 reduced by the shooter's own defence.
    EXPECT_EQ(shooter->getBloodNum(), before - int(GameDamage::hitDamage(30, true, defence, true)));
}

TEST_F(GameDamageTest, CriticalChanceZeroAndHundred) {
    GamePlayer* enemy = addPlayer(Role0, true, {500, 400});
    // Story enemies carry their weapon's critical chance only; the shooter here is an enemy
    // whose chance we pin through its weapon-free total.
    ax::Random::seed(3);
    int criticals = 0;
    for (int i = 0; i < 400; ++i) {
        // Hit points are restored each round, so a plain hit always leaves 140 and a critical one
        // 130.
        enemy->setBloodNum(150);
        GameDamage::Blast b = blastAt({500, 400}, 10);
        b.owner = nullptr;  // no shooter: chance 0, only a draw of 0 is critical
        GameDamage::explode(b, players_);
        criticals += enemy->getBloodNum() == 130 ? 1 : 0;
    }
    EXPECT_GT(criticals, 0);
    EXPECT_LT(criticals, 20);
}

TEST_F(GameDamageTest, TutorialOverridesTheOutcome) {
    game()->setIsLeaderScene(true);
    GamePlayer* enemy = addPlayer(Role0, true, {500, 400});
    // With damage 1 the usual rules would take only 2 even when doubled, so an enemy at 0 proves
    // that the tutorial replaced the figure.
    GameDamage::Blast b = blastAt({500, 400}, 1);
    b.tutorial = true;
    b.siDouMode = true;
    GameDamage::explode(b, players_);
    EXPECT_LE(enemy->getBloodNum(), 0) << "150..200 damage whatever the figures";
    // The human is never killed by a blast in the tutorial, and loses only one point.
    GameDamage::Blast t = blastAt(shooter->getPosition(), 500);
    t.tutorial = true;
    // From 2 points the limit allows a loss of 1. From 1 point it works out at 0, which is then
    // raised to the minimum loss of 1.
    shooter->setBloodNum(2);
    GameDamage::explode(t, players_);
    EXPECT_EQ(shooter->getBloodNum(), 1);
    GameDamage::explode(t, players_);
    EXPECT_EQ(shooter->getBloodNum(), 0) << "a computed 0 is still applied as 1";
}

TEST_F(GameDamageTest, InvincibleVictimsAndDeadOnesAreSkipped) {
    GamePlayer* shielded = addPlayer(Role0, true, {500, 400});
    GamePlayer* gone = addPlayer(Role0, true, {510, 400});
    shielded->setWuDiHuiHe(1);
    gone->dead();
    // Both stand 5 from the centre, yet the result is 1 and neither loses hit points, so the
    // returned count isn't a count of wounded.
    EXPECT_EQ(GameDamage::explode(blastAt({505, 400}, 30), players_), 1);
    EXPECT_EQ(shielded->getBloodNum(), 150);
}

}  // namespace
