/*
 * Launches projectiles from one shooter over flat ground and checks how each flight ends: by
 * hitting something, by the owner's death, by falling below the map, or by landing the shooter
 * elsewhere. Results are read from the lists and counters of CombatTest (craters_, shakes_,
 * moves_, bullets_) and from a local count of "playerAttackOver" events, which must reach exactly
 * one per finished attack. Most tests launch, step the simulation and then compare. The contact
 * and copter tests call collideWithObject themselves, so the order and kind of contact are fixed
 * instead of left to the physics.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "CombatFixture.h"
#include "base/Angles.h"
#include "events/EventListenerCustom.h"
#include "game/combat/MapPixels.h"
#include "game/terrain/GameGround.h"
#include "scene/EventDispatcher.h"

namespace {

class GameBulletTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        game()->setSelectedGameMode(guanKa);
        addMap([](int) { return 400.0f; });  // flat ground at y 200
        shooter = addPlayer(Role0, false, {300, groundY(400) + 15});
        auto* l = ax::EventListenerCustom::create("playerAttackOver",
                                                  [this](ax::EventCustom*) { ++attackOver; });
        // The fixed priority must not be 0, which the dispatcher reserves for listeners tied to a
        // node.
        ax::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
        // The shooter is created 15 above the surface, so these steps let it settle before a test
        // launches from it.
        run(30);
    }
    GamePlayer* shooter = nullptr;
    int attackOver = 0;
};

TEST_F(GameBulletTest, ExplodesOnTheGroundWithCraterBlastAndOneEvent) {
    GamePlayer* enemy = addPlayer(Role0, true, {900, groundY(400) + 15});
    run(30);
    const int blood = enemy->getBloodNum();
    // The bullet comes down at x 880, 20 to the left of the enemy, so the blast on the ground is
    // near enough to hurt it.
    GameBullet* b = keep(launch(shooter, BulletType::TieLingDang, {880, 400}, {0, -200}));
    b->setDamage(30);
    ASSERT_TRUE(runUntil([&] { return b->getWasted(); }, 120));
    EXPECT_EQ(craters_.size(), 1u);
    EXPECT_EQ(shakes_, 1);
    EXPECT_EQ(attackOver, 1);
    EXPECT_LT(enemy->getBloodNum(), blood);
    // The crater has a limited depth: 80 below the surface the ground must still be solid, while
    // the crater's own centre is cut out.
    EXPECT_FALSE(maps_.at(0)->getIsTransparent(ax::Vec2(880, groundY(400) - 80)));
    EXPECT_TRUE(maps_.at(0)->getIsTransparent(craters_[0]));
    // Further steps show that the wasted bullet leaves the list and doesn't report the end of the
    // attack a second time.
    run(2);
    EXPECT_TRUE(bullets_.empty());
    EXPECT_EQ(attackOver, 1);
}

TEST_F(GameBulletTest, DeadOwnerBeforeTheDelayedLaunchNeverFlies) {
    GameBullet* b = keep(launch(shooter, BulletType::GongJian, {300, 400}, {100, 100}, 1.0f));
    shooter->dead();
    // Runs past the one-second launch delay. The attack is still reported over once, although
    // nothing flew.
    runSeconds(1.2f);
    EXPECT_TRUE(b->getWasted());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(attackOver, 1);
    EXPECT_TRUE(craters_.empty());
}

TEST_F(GameBulletTest, ContactRules) {
    GamePlayer* friendly = addPlayer(Role1, false, {600, 300});
    GamePlayer* enemy = addPlayer(Role1, true, {700, 300});
    GameBullet* b = launch(shooter, BulletType::CanHongJian, {500, 400}, {0, 0});
    run(1);
    b->collideWithObject(friendly, {});
    EXPECT_FALSE(b->getCollided()) << "own side passes through";
    b->collideWithObject(enemy, {1, 0});
    // The ground contact comes second and must not replace the enemy as the recorded type.
    b->collideWithObject(maps_.at(0)->getGrounds().at(0), {0, 1});
    EXPECT_TRUE(b->getCollided());
    EXPECT_EQ(b->getCollidedObjectType(), GameObjectType::EnemySide) << "the first contact counts";
    GameBullet* copter = launch(shooter, BulletType::ZhuQingTing, {500, 400}, {0, 0});
    run(1);
    copter->collideWithObject(enemy, {});
    EXPECT_FALSE(copter->getCollided()) << "the copter ignores combatants";
    GameBullet* other = launch(shooter, BulletType::CanHongJian, {500, 400}, {0, 0});
    run(1);
    copter->collideWithObject(other, {});
    EXPECT_FALSE(copter->getCollided()) << "projectiles ignore projectiles";
}

TEST_F(GameBulletTest, CopterLandsItsShooterLowerWhenStillRising) {
    GameBullet* b = launch(shooter, BulletType::ZhuQingTing, {300, 300}, {0, 0});
    run(1);
    b->setPosition(500, 300);
    // The upward speed is what makes this the rising case: the landing spot is then put 40 screen
    // units, converted to map units, below the copter.
    b->getPhysicsBody()->setVelocity({0, 400});
    b->collideWithObject(maps_.at(0)->getGrounds().at(0), {});
    b->checkUpdate(kDt);
    ASSERT_EQ(moves_.size(), 1u);
    EXPECT_NEAR(moves_[0].y, b->getPosition().y - MapPixels::fromScreen(40), 1.0f);
    EXPECT_TRUE(craters_.empty());
    EXPECT_EQ(attackOver, 0);
    runSeconds(0.6f);
    EXPECT_EQ(attackOver, 1) << "retired half a second after landing";
    EXPECT_NEAR(shooter->getPositionX(), 500, 1.0f);
}

TEST_F(GameBulletTest, LeavingSidewaysFliesOnUntilBelowTheMap) {
    // At 600 per second the arrow covers about 300 in half a second, from 1900 to about 2200, well
    // past the right edge at 1920.
    GameBullet* b = keep(launch(shooter, BulletType::PoYueJian, {1900, 500}, {600, 300}));
    runSeconds(0.5f);
    EXPECT_FALSE(b->getWasted());
    EXPECT_GT(b->getPositionX(), 1920);
    ASSERT_TRUE(runUntil([&] { return b->getWasted(); }, 600));
    EXPECT_TRUE(craters_.empty());
    EXPECT_EQ(attackOver, 1);
}

TEST_F(GameBulletTest, NothingHappensWithTheWasteCheckOff) {
    GameBullet* b = launch(shooter, BulletType::TieLingDang, {600, 400}, {0, -300});
    b->setIsWasteCheck(false);
    // Falling 200 at 300 or more per second takes under a second, so the contact has surely
    // happened; without the waste check it's recorded but has no effect.
    runSeconds(1.5f);
    EXPECT_TRUE(b->getCollided());
    EXPECT_FALSE(b->getWasted());
    EXPECT_TRUE(craters_.empty());
    EXPECT_EQ(attackOver, 0);
}

TEST_F(GameBulletTest, ArrowsPointAlongTheirFlight) {
    GameBullet* arrow = launch(shooter, BulletType::GongJian, {600, 500}, {300, 300});
    run(3);
    const ax::Vec2 v = arrow->getPhysicsBody()->getVelocity();
    // Node rotation grows clockwise while atan2 grows anticlockwise, hence the minus sign: a
    // velocity of (300, 300) gives about -45.
    EXPECT_NEAR(arrow->getRotation(), -std::atan2(v.y, v.x) * ax::kRadToDeg, 3.0f);
    GameBullet* bell = launch(shooter, BulletType::TieLingDang, {600, 500}, {300, 300});
    run(3);
    EXPECT_FLOAT_EQ(bell->getRotation(), 0) << "spinning projectiles turn their image instead";
}

}  // namespace
