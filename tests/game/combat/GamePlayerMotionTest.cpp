#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CombatFixture.h"
#include "skeleton/ArmatureDisplay.h"

namespace {

class MotionTest : public CombatTest {};

TEST_F(MotionTest, SlopeSignsOnDrawnGround) {
    struct Row {
        float rowsPerPixel;  // the surface row grows (ground falls) to the right when positive
        float low, high;
    };
    for (Row r : {Row{0, -0.5f, 0.5f}, Row{0.5f, 10, 60}, Row{-0.5f, 300, 350}}) {
        SCOPED_TRACE(r.rowsPerPixel);
        maps_.clear();
        addMap([&](int x) { return 300 + r.rowsPerPixel * float(x - 800); });
        GamePlayer* p = addPlayer(Role0, false, {800, groundY(300) + 40});
        run(60);
        float s = p->getMotion().getSlopeDegree();
        EXPECT_GE(s, r.low);
        EXPECT_LE(s, r.high);
        EXPECT_FLOAT_EQ(p->getPlayerMoveDegree(), s);
        p->removeFromParent();
        players_.clear();
        objects_.clear();
    }
}

TEST_F(MotionTest, StandingStillDoesNotRemeasure) {
    addMap([](int) { return 300.0f; });
    GamePlayer* p = addPlayer(Role0, false, {800, groundY(300) + 15});
    run(60);
    EXPECT_FALSE(p->getIsPosChanged());
    p->setPosition(p->getPosition() + ax::Vec2(0.2f, 0));
    run(1);
    EXPECT_FALSE(p->getIsPosChanged()) << "less than a whole pixel";
}

TEST_F(MotionTest, TimedWalkEndsAgainstAWallWithinAboutASecond) {
    addMap([](int x) { return x > 860 ? 0.0f : 300.0f; });  // a wall right of the walker
    GamePlayer* p = addPlayer(Role0, true, {845, groundY(300) + 15});
    run(30);
    p->autoMove(GameDirection::Right);
    // Stuck: it moved less than 4 points in the first second, so the walk ends then.
    EXPECT_TRUE(runUntil([&] { return !p->getMotion().getAutoMoving(); }, 70))
        << p->getPositionX() << "," << p->getPositionY() << " "
        << p->getMotion().getAutoMoveTimeLeft();
    EXPECT_EQ(p->getPlayerStatus(), PlayerStatus::Attacking);
}

TEST_F(MotionTest, TimedWalkStopsAfterFiveSeconds) {
    addMap([](int) { return 300.0f; });
    GamePlayer* p = addPlayer(Role0, true, {200, groundY(300) + 15});
    run(30);
    p->autoMove(GameDirection::Right);
    runSeconds(4.8f);
    EXPECT_TRUE(p->getMotion().getAutoMoving());
    EXPECT_GT(p->getPositionX(), 260);
    runSeconds(0.4f);
    EXPECT_FALSE(p->getMotion().getAutoMoving());
    EXPECT_FALSE(p->getIsHoldMoving());
}

// Holding a move button for three seconds, up and down generated slopes of about 17 degrees (the
// story maps' usual hillsides; level 1's start lies on one) and up and down a 31-degree one,
// carries the fighter a real distance, and releasing it stops him there.
TEST_F(MotionTest, HeldWalkClimbsAndDescendsSlopes) {
    struct Row {
        float rowsPerPixel;  // the surface row grows (ground falls) to the right when positive
        GameDirection way;
    };
    const Row rows[] = {{0, GameDirection::Right},    {0.3f, GameDirection::Left},
                        {0.3f, GameDirection::Right}, {-0.3f, GameDirection::Right},
                        {-0.6f, GameDirection::Left}, {-0.6f, GameDirection::Right}};
    for (Row r : rows) {
        SCOPED_TRACE(testing::Message() << "slope " << r.rowsPerPixel << " walking "
                                        << (r.way == GameDirection::Left ? "left" : "right"));
        auto surface = [&](int x) { return 300 + r.rowsPerPixel * float(x - 960); };
        addMap(surface);
        GamePlayer* p = addPlayer(Role0, false, {960, groundY(surface(960)) + 30});
        run(90);
        ax::Vec2 start = p->getPosition();
        p->move(r.way);
        runSeconds(3);
        p->idle();
        float walked = p->getPosition().distance(start);
        EXPECT_GE(walked, 100) << "from " << start.x << "," << start.y << " to "
                               << p->getPositionX() << "," << p->getPositionY();
        float dx = p->getPositionX() - start.x;
        EXPECT_EQ(dx > 0, r.way == GameDirection::Right) << dx;
        // On the ground still, not thrown off it.
        EXPECT_LT(std::fabs(p->getPositionY() - groundY(surface(int(p->getPositionX())))), 40);
        // Let go, he stops (friction is back) rather than sliding down the hill.
        run(30);
        ax::Vec2 stopped = p->getPosition();
        runSeconds(1);
        EXPECT_LT(p->getPosition().distance(stopped), 3);
        p->removeFromParent();
        players_.clear();
        objects_.clear();
        for (GameMap* m : maps_) {
            m->removeFromParent();
        }
        maps_.clear();
    }
}

// The battle zooms its map layer (1.5 on the human's turn, 2.3 while following a shot): a held
// walk covers the same ground in the map's units at any zoom.
TEST_F(MotionTest, HeldWalkIgnoresTheMapZoom) {
    std::vector<float> walked;
    for (float zoom : {1.0f, 1.5f, 2.3f}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        layer_->setScale(zoom);
        addMap([](int) { return 300.0f; });
        GamePlayer* p = addPlayer(Role0, false, {700, groundY(300) + 30});
        run(90);
        float start = p->getPositionX();
        p->move(GameDirection::Right);
        runSeconds(3);
        p->idle();
        walked.push_back(p->getPositionX() - start);
        EXPECT_GE(walked.back(), 100);
        p->removeFromParent();
        players_.clear();
        objects_.clear();
        for (GameMap* m : maps_) {
            m->removeFromParent();
        }
        maps_.clear();
    }
    EXPECT_NEAR(walked[1] / walked[0], 1, 0.15);
    EXPECT_NEAR(walked[2] / walked[0], 1, 0.15);
}

TEST_F(MotionTest, FallingBelowTheScreenKills) {
    GamePlayer* p = addPlayer(Role0, false, {800, 100});
    ASSERT_TRUE(runUntil([&] { return p->getPlayerStatus() == PlayerStatus::Dead; }, 120));
    EXPECT_LT(p->getPositionY(), -50 + 1);
    EXPECT_EQ(dead_.size(), 1u);
}

TEST_F(MotionTest, RaisingAimingAndTheFirePoint) {
    addMap([](int) { return 300.0f; });
    GamePlayer* p = addPlayer(Role1, false, {800, groundY(300) + 15}, GameDirection::Right);
    run(30);
    p->startAttackAni();
    ASSERT_TRUE(runUntil([&] { return p->getPlayerStatus() == PlayerStatus::Aiming; }, 180));
    ax::Animation* anim = p->getArmatureDisplay()->getAnimation();
    const float d = anim->getDuration(p->getAimAni());
    ASSERT_GT(d, 0);
    p->aimToAngle(120);
    EXPECT_NEAR(anim->getCurrentTime(), d, 1e-3);
    const ax::Vec2 high = p->getFirePoint();
    p->aimToAngle(-5);
    EXPECT_NEAR(anim->getCurrentTime(), 0, 1e-3);
    const ax::Vec2 level = p->getFirePoint();
    EXPECT_GT(high.y, level.y);
    const ax::Vec2 body = p->getPlayerAtWorldPositon();
    EXPECT_GT(level.x, body.x) << "facing right, the muzzle is on the right";
    p->turnToDirection(GameDirection::Left);
    EXPECT_LT(p->getFirePoint().x, body.x);
}

TEST_F(MotionTest, TheLongestIdleDelayWins) {
    addMap([](int) { return 300.0f; });
    GamePlayer* p = addPlayer(Role0, false, {800, groundY(300) + 15});
    p->setPlayerStatus(PlayerStatus::Fired);
    p->delayToIdle(1);
    p->delayToIdle(0.5f);
    runSeconds(0.8f);
    EXPECT_EQ(p->getPlayerStatus(), PlayerStatus::Fired);
    runSeconds(0.3f);
    EXPECT_EQ(p->getPlayerStatus(), PlayerStatus::Idle);
}

}  // namespace
